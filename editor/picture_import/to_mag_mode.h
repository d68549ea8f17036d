// Narumo --to-mag PICTURE -o OUT.mag|- [--x X] [--y Y] [--dither]: the
// converter without a window. The picture (any format Qt's readers know)
// is shrunk to fit the 640 × 400 screen when larger (said on standard
// error), reduced to 16 colours (dithered with --dither) and stored for the
// place x, y: by default centred, x on a multiple of 8. The MAG file is
// written whole or not at all, as --render writes its picture; "-o -"
// writes it to standard output. Needs no display.
#pragma once

#include <QStringList>

class QTextStream;

namespace narumo {

// Runs --to-mag with its options (what follows "--to-mag"); `usage` is
// shown with a complaint about them. Exits as --render does: 0 written, 2
// not (with the reason on err).
int runToMag(const QStringList &options, QTextStream &out, QTextStream &err, const QString &usage);

} // namespace narumo
