// Why a file could not be read or written, in the user's words: the
// system's error numbers become Japanese sentences, so that no message
// leaves the user with the system's English on its own.
#pragma once

#include <QString>

namespace narumo {

// The cause of a failed file operation on `path`. A full disk and a file
// system out of inodes both report ENOSPC; which of the two it is, is read
// from the file system that holds the path.
QString describeFileError(int systemError, const QString &path);

namespace messages {
inline const QString kNoSpace = QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません。");
inline const QString kNoInodes = QStringLiteral("ﾃﾞｨｽｸに新しいﾌｧｲﾙを作る余地がありません (iﾉｰﾄﾞの空きがありません)。");
inline const QString kQuotaExceeded = QStringLiteral("ﾃﾞｨｽｸの使用量の割り当て (ｸｫｰﾀ) を超えています。");
inline const QString kReadOnlyFileSystem = QStringLiteral("読み取り専用のﾌｧｲﾙ ｼｽﾃﾑです。");
inline const QString kNoPermission = QStringLiteral("ｱｸｾｽが拒否されました (権限がありません)。");
inline const QString kFileInUse = QStringLiteral("ﾌｧｲﾙはほかのﾌﾟﾛｸﾞﾗﾑで使用中です。");
inline const QString kFileTooBig = QStringLiteral("ﾌｧｲﾙが大きすぎます。");
inline const QString kFolderMissing = QStringLiteral("ﾌｫﾙﾀﾞが見つかりません。");
inline const QString kNameTooLong = QStringLiteral("ﾌｧｲﾙ名が長すぎます。");
inline const QString kDiskError = QStringLiteral("ﾃﾞｨｽｸの読み書きでｴﾗｰが発生しました。");
inline const QString kNotAFolder = QStringLiteral("ﾊﾟｽの途中にﾌｫﾙﾀﾞではないものがあります。");
inline const QString kNotRegularFile = QStringLiteral("通常のﾌｧｲﾙではありません。");
inline const QString kIsAFolder = QStringLiteral("ﾌｫﾙﾀﾞです。");
inline const QString kUnexpectedError = QStringLiteral("予期しないｴﾗｰが発生しました (ｴﾗｰ番号 %1: %2)。");
} // namespace messages

} // namespace narumo
