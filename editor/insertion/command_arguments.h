// The argument texts that the Input commands hand their entry points, as
// code page 932 bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace narumo {

// The line commands read the current line into a buffer of their own, one
// byte of which holds the terminating zero.
inline constexpr qsizetype kLyricLineBytes = 255;
inline constexpr qsizetype kPaletteLineBytes = 79;

// A line of the script, cut to at most maxBytes bytes by whole characters:
// a double-byte character that would not fit is left out entirely.
QByteArray lineArgument(QStringView lineText, qsizetype maxBytes);

// The folder of the script's file: its path up to the last "/", or "/"
// itself for a script in the root folder. The empty text for a script that
// has no file yet, for a path without a folder, and for a folder that code
// page 932 cannot hold: a library must not be sent to a different folder
// than the script's.
QByteArray documentFolderArgument(const QString &documentPath);

} // namespace narumo
