// The program's modes without a window, for scripts, build files and
// tests:
//   Narumo --check FILE...   every problem of each script, one line each,
//                            as compilers print them
//   Narumo --render FILE [--line N] [--page 0|1] -o OUT.png|-
//                            the screen as the preview pane shows it at 1:1
//   Narumo --timeline FILE [--midi SONG]
//                            every event of the script's timeline
//                            (timeline_mode.h)
//   Narumo --to-mag PICTURE -o OUT.mag|- [--x X] [--y Y] [--dither]
//                            the picture as a 16-colour MAG file
//                            (to_mag_mode.h)
//   Narumo --lyrics SONG [--step N] [--track T] -o OUT.wrd|-
//                            the song's lyrics as timed lyric lines
//                            (lyrics_mode.h)
// None needs a display.
#pragma once

#include <QStringList>
#include <optional>

class QTextStream;

namespace narumo {

enum HeadlessExit : int {
    kHeadlessClean = 0,    // --check: no problem; --render: written
    kHeadlessProblems = 1, // --check: at least one problem
    kHeadlessFailed = 2,   // a file could not be read or written, or the usage was wrong
};

// Whether the arguments (without the program name) ask for a mode without
// a window.
bool isHeadlessMode(const QStringList &arguments);

// Runs --check on the files: "FILE:LINE:COLUMN: error|note: message" for
// every problem, sorted (line and byte column counted from 1).
int runCheck(const QStringList &files, QTextStream &out, QTextStream &err);

// Runs --render with its options (what follows "--render"); "-o -" writes
// the picture to out.
int runRender(const QStringList &options, QTextStream &out, QTextStream &err);

// Runs the mode the arguments ask for; needs a QGuiApplication for
// --render.
int runHeadlessMode(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace narumo
