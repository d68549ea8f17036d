// Narumo --timeline SCRIPT [--midi SONG]: every event of the script's
// timeline, one a line in time order, as
//   tick<TAB>seconds<TAB>line<TAB>text
// with seconds to three decimals, lines counted from 1, and text the text
// or lyric unit shown, the command as written, or a fade step as its
// command and "k/12". The song is the one named, else the one beside the
// script as players pair them, else a clock at 120 beats a minute in 4/4.
// A damaged song times the script as far as it reads, and where it breaks
// off is said once on standard error. A @wait that hangs players ends the
// list with its problem on standard error. Needs no display.
#pragma once

#include <QStringList>

class QTextStream;

namespace narumo {

enum TimelineExit : int {
    kTimelineListed = 0,
    kTimelineFailed = 1, // the script or the song could not be read, the listing not written, or the usage was wrong
};

// Runs --timeline with its options (what follows "--timeline"); `usage` is
// shown with a complaint about them.
int runTimeline(const QStringList &options, QTextStream &out, QTextStream &err, const QString &usage);

} // namespace narumo
