// Narumo --lyrics SONG [--step N] [--track T] [--encoding E] [--no-title]
//        -o OUT.wrd|-
// The lyrics a song carries (karaoke text events or lyric events) written
// as a script's lyric lines, a character at a time on display step N
// (@wmode's 95, 47, 23, 11, 5 or 3; 23, a quarter note, unless given),
// from track T (the one with the most lyric events unless given). Lyrics
// that do not read as Shift-JIS or ASCII are refused with the encodings
// they do read in, for --encoding. What could not be kept is said on
// standard error. Needs no display.
#pragma once

#include <QStringList>

class QTextStream;

namespace narumo {

// Runs --lyrics with its options (what follows "--lyrics"); `usage` is
// shown with a complaint about them. Exits as headless_modes.h says.
int runLyrics(const QStringList &options, QTextStream &out, QTextStream &err, const QString &usage);

} // namespace narumo
