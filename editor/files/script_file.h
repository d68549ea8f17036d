// Reading and writing a script file as raw bytes, with the size limit and
// the messages that go with a failure.
#pragma once

#include "file_stamp.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace narumo {

// 1024 × 1024 − 1: the most bytes a script may hold.
inline constexpr qsizetype kScriptByteLimit = 1024 * 1024 - 1;

struct ScriptReadResult {
    bool ok = false;
    QByteArray bytes;
    FileStamp stamp; // the file that was read, as it was when opened
    QString error;   // the message to show when !ok
};

struct ScriptWriteResult {
    bool ok() const { return error.isEmpty(); }
    QString error;   // the message to show, empty on success
    FileStamp stamp; // the file as written
    // The file was written in place and the write broke off: it may hold
    // part of the new text.
    bool partlyWritten = false;
};

// Reads the whole file; a file over kScriptByteLimit is refused before any
// of it is read, and so is anything but a regular file (a FIFO, a device,
// a folder), before it can block.
ScriptReadResult readScriptFile(const QString &path);

// Writes the bytes so that a failure leaves the file as it was (see
// writeFileContents); the message of a failure names the path and the
// cause. `beforeWritingInPlace` is called just before a write in place
// begins, when a crash could leave the file torn.
ScriptWriteResult writeScriptFile(const QString &path, const QByteArray &bytes,
                                  const std::function<void()> &beforeWritingInPlace = {});

namespace messages {
inline const QString kFileTooLarge = QStringLiteral("ﾌｧｲﾙが大きすぎて開けません。");
inline const QString kOpenFailed = QStringLiteral("ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。");
inline const QString kSaveFailed = QStringLiteral("ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。");
inline const QString kPartlyWritten = QStringLiteral("ﾌｧｲﾙは途中まで書き換えられている可能性があります。編集中の内容は失われていないので、別の場所に保存してください。");
inline const QString kFileNotFound = QStringLiteral("%1 が見つかりません。");
inline const QString kAccessDenied = QStringLiteral("%1 にｱｸｾｽできません。");
inline const QString kCommandDoesNotFit = QStringLiteral("ｽｸﾘﾌﾟﾄが上限の %1 ﾊﾞｲﾄを超えるので、ｺﾏﾝﾄﾞを挿入できません。");
inline const QString kFixDoesNotFit = QStringLiteral("ｽｸﾘﾌﾟﾄが上限の %1 ﾊﾞｲﾄを超えるので、修正できません。");
inline const QString kReplacementDoesNotFit = QStringLiteral("ｽｸﾘﾌﾟﾄが上限の %1 ﾊﾞｲﾄを超えるので、置換できません。");
inline const QString kChangedOnDiskOverwrite = QStringLiteral("%1 はほかのﾌﾟﾛｸﾞﾗﾑで変更されています。上書きしますか?");
inline const QString kChangedOnDiskReload = QStringLiteral("%1 はほかのﾌﾟﾛｸﾞﾗﾑで変更されました。読み込み直しますか?");
inline const QString kChangedOnDiskReloadModified = QStringLiteral("%1 はほかのﾌﾟﾛｸﾞﾗﾑで変更されました。\n読み込み直すと、ここでの変更は失われます。読み込み直しますか?\n\n[いいえ] を選ぶと変更はそのまま残り、上書き保存の前にもう一度確認します。");
inline const QString kRemovedOnDisk = QStringLiteral("%1 はほかのﾌﾟﾛｸﾞﾗﾑで削除されたか、名前が変更されました。\n上書き保存すると、新しく作成されます。");
inline const QString kNotAFile = QStringLiteral("%1 は通常のﾌｧｲﾙではないので開けません。");
} // namespace messages

} // namespace narumo
