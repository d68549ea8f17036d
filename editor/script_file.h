// Reading and writing a script file as raw bytes, with the size limit and
// the messages that go with a failure.
#pragma once

#include <QByteArray>
#include <QString>

namespace narumo {

// 1024 × 1024 − 1: the most bytes a script may hold.
inline constexpr qsizetype kScriptByteLimit = 1024 * 1024 - 1;

struct ScriptReadResult {
    bool ok = false;
    QByteArray bytes;
    QString error; // the message to show when !ok
};

// Reads the whole file; a file over kScriptByteLimit is refused before any
// of it is read, and so is anything but a regular file (a FIFO, a device,
// a folder), before it can block.
ScriptReadResult readScriptFile(const QString &path);

// Writes the bytes through a temporary file that replaces the target only
// when every byte is on the disk. Returns the message to show, empty on
// success; after a failure the target is as it was.
QString writeScriptFile(const QString &path, const QByteArray &bytes);

namespace messages {
inline const QString kFileTooLarge = QStringLiteral("ﾌｧｲﾙが大きすぎて開けません。");
inline const QString kOpenFailed = QStringLiteral("ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。");
inline const QString kSaveFailed = QStringLiteral("ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。");
inline const QString kFileNotFound = QStringLiteral("%1 が見つかりません。");
inline const QString kAccessDenied = QStringLiteral("%1 にｱｸｾｽできません。");
inline const QString kCommandDoesNotFit = QStringLiteral("ｽｸﾘﾌﾟﾄが上限の %1 ﾊﾞｲﾄを超えるので、ｺﾏﾝﾄﾞを挿入できません。");
inline const QString kReplacementDoesNotFit = QStringLiteral("ｽｸﾘﾌﾟﾄが上限の %1 ﾊﾞｲﾄを超えるので、置換できません。");
inline const QString kNotAFile = QStringLiteral("%1 は通常のﾌｧｲﾙではないので開けません。");
} // namespace messages

} // namespace narumo
