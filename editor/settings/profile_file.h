// Reading a settings file into its text, and the bytes that write the text
// back. Settings files are code page 932 text; one that starts with a
// UTF-8 or UTF-16 byte-order mark is read in that encoding and written back
// in it, mark included, as the platform's profile functions do.
#pragma once

#include "profile_text.h"

#include <QByteArray>
#include <QString>

namespace narumo {

enum class ProfileEncoding { Cp932, Utf8, Utf16LittleEndian, Utf16BigEndian };

struct ProfileFileContents {
    bool exists = false;
    // False when nothing could be read (the text is empty then).
    bool textRead = false;
    ProfileText text;
    ProfileEncoding encoding = ProfileEncoding::Cp932;
    QByteArray bytes; // the file as read
    // Why the file must not be written over, in the user's words; empty
    // when it may be. Set for a file that is not a regular file, is larger
    // than maximumBytes, cannot be read, or is not text in its encoding:
    // rewriting it would lose what it holds.
    QString unwritableReason;
};

ProfileFileContents readProfileFile(const QString &path, qint64 maximumBytes);

QByteArray profileFileBytes(const ProfileText &text, ProfileEncoding encoding);

namespace messages {
inline const QString kSettingsNotAFile = QStringLiteral("通常のﾌｧｲﾙではありません。");
inline const QString kSettingsTooLarge = QStringLiteral("ﾌｧｲﾙが大きすぎます。");
inline const QString kSettingsUnreadable = QStringLiteral("読み込めませんでした。");
inline const QString kSettingsNotText = QStringLiteral("ﾃｷｽﾄﾌｧｲﾙではありません。");
inline const QString kSettingsBadEncoding = QStringLiteral("文字ｺｰﾄﾞの誤りがあります。");
} // namespace messages

} // namespace narumo
