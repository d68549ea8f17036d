// The song of a script: the MIDI file that players pair with it, found
// beside the script, and read from disk with the reasons for a failure in
// the user's words.
#pragma once

#include "smf_reader.h"

#include <QString>

namespace midi {

// More than any song holds; a larger file is refused before it is read.
inline constexpr qint64 kSongByteLimit = 32 * 1024 * 1024;

// The song's timing, or a message naming the path and why it cannot be
// used; a damaged song is used as far as it reads, and its damage is said
// with the path. Only a regular file is opened, and read once: the bytes to
// play are handed out through `bytes` when it is given (for the
// synthesizer), the file's own or, for a damaged one, those mended so that
// a player takes them (SmfReadResult::mended).
SmfReadResult readSongFile(const QString &path, QByteArray *bytes = nullptr);

// The MIDI file players pair with the script: in the script's folder, of
// the same name but for the extension ".mid", letter case not counted
// ("song.wrd" finds "song.mid", "song.MID" or "SONG.MID"). Of several the
// one spelt most like the script is taken. Empty when there is none.
QString songBesideScript(const QString &scriptPath);

namespace messages {
inline const QString kSongUnreadable = QStringLiteral("%1 を曲として読み込めませんでした。\n%2");
inline const QString kSongTooLarge =
    QStringLiteral("%1 は大きすぎるため、曲として読み込めません。読み込めるのは %2 MiB までです。");
inline const QString kSongDamaged = QStringLiteral("%1 は壊れているため、読めたところまでを曲として使います。%2");
} // namespace messages

} // namespace midi
