// What the user needs to know to choose among recovery copies: which file a
// copy is for, when it was written, where its text first differs from the
// file on disk, whether the file changed since, and whether restoring it
// would write somewhere a script does not belong (a copy from an unknown
// source could name ~/.profile).
#pragma once

#include "recovery_copy.h"

#include <QString>

namespace narumo {

struct CopyDescription {
    QString path;        // in full, or "無題"
    QString writtenAt;   // yyyy/MM/dd HH:mm:ss
    QString size;        // "1,234 ﾊﾞｲﾄ"
    QString firstChange; // "12 行目「…」", or how the copy and the file compare
    // Said when the file on disk is no longer what the crashed editor read.
    QString changedSince;
    // Said when the path is a hidden file of the home folder or lies outside
    // the user's files; such a copy is not restored by Enter.
    QString warning;

    // All of it, one fact a line, for a message.
    QString text() const;
};

CopyDescription describeCopy(const RecoveryCopy &copy);

namespace messages {
inline const QString kCopyHiddenFile = QStringLiteral("注意: ﾎｰﾑﾌｫﾙﾀﾞの隠しﾌｧｲﾙ (設定ﾌｧｲﾙなど) です。心当たりがなければ復元しないでください。");
inline const QString kCopyOutsideHome = QStringLiteral("注意: ﾎｰﾑﾌｫﾙﾀﾞの外のﾌｧｲﾙです。心当たりがなければ復元しないでください。");
inline const QString kCopyChangedSince = QStringLiteral("ﾌｧｲﾙはその後ほかのﾌﾟﾛｸﾞﾗﾑで変更されています。");
} // namespace messages

} // namespace narumo
