// What a recovery copy holds, and its file format. The format is versioned
// and sealed with a checksum, so that a copy cut short by a dying disk, or
// written by a later version of the program, is refused rather than offered
// to the user as their text.
#pragma once

#include "file_stamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace narumo {

struct RecoveryCopy {
    QString scriptPath; // empty for a script that was never saved
    QByteArray bytes;   // the script's exact bytes
    FileStamp stamp;    // the file as the editor last read or saved it
    qint64 writtenNs = 0; // when the copy was written, nanoseconds since the epoch

    friend bool operator==(const RecoveryCopy &, const RecoveryCopy &) = default;
};

// Longer than any path the system takes, so that only a damaged length is
// refused.
inline constexpr qsizetype kRecoveryPathUnitLimit = 64 * 1024;

// The copy's file contents; nothing when the path or the bytes are over
// their limits (kRecoveryPathUnitLimit, kScriptByteLimit), as no reader
// would take them back.
std::optional<QByteArray> encodeRecoveryCopy(const RecoveryCopy &copy);

// The copy in the file contents; nothing when they are not a whole, intact
// copy of a version this program reads.
std::optional<RecoveryCopy> decodeRecoveryCopy(QByteArrayView contents);

// The most bytes a copy's file can take; anything larger is not one.
qsizetype recoveryCopyFileSizeLimit();

} // namespace narumo
