// The settings file: sections of key=value lines in code page 932, read and
// written the way the platform's profile functions do it. Section and key
// names match without regard to case; writing a key rewrites only its own
// line and keeps every other line of the file as it was.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace narumo {

class Profile {
public:
    // The largest settings file that is read; a larger one, or one that is
    // not a regular file, is neither read nor overwritten.
    static constexpr qint64 kMaximumFileBytes = 1024 * 1024;

    // Reads the file once; every read after that is answered from memory.
    explicit Profile(QString filePath);

    const QString &filePath() const { return m_filePath; }

    // Missing file, section or key give the default. Values are trimmed,
    // and a value wholly in double quotes loses its quotes.
    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // The value read as the standard library's atoi reads it: leading
    // blanks, an optional sign, then digits; anything else gives 0.
    int readInt(const QString &section, const QString &key, int defaultValue) const;

    // Writes key=value, creating the file and the section when needed. The
    // file is replaced as a whole through a temporary file. False when the
    // file could not be written; the value still holds for later reads.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInt(const QString &section, const QString &key, int value);
    // Removes the key's line; true when the file is as wanted afterwards.
    bool removeKey(const QString &section, const QString &key);

    // Called with a message at the first write that fails, and only then:
    // a lost setting is worth one message, not one at every change.
    void setWriteFailureHandler(std::function<void(const QString &message)> handler)
    {
        m_onWriteFailure = std::move(handler);
    }

    struct Text {
        QStringList lines;
        QString lineEnd = QStringLiteral("\r\n");
        bool endsWithLineEnd = true;
    };

private:
    bool update(const QString &section, const QString &key, const QString *value);
    bool save();
    void reportWriteFailure(const QString &reason);

    QString m_filePath;
    Text m_text;
    // False when the file exists but may not be touched (not a regular file,
    // too large, unreadable).
    bool m_writable = true;
    QString m_unusableReason;
    std::function<void(const QString &)> m_onWriteFailure;
    bool m_writeFailureReported = false;
};

namespace messages {
inline const QString kSettingsNotSaved = QStringLiteral("設定ﾌｧｲﾙ %1 に書き込めませんでした。設定は保存されません。");
inline const QString kSettingsNotAFile = QStringLiteral("通常のﾌｧｲﾙではありません。");
inline const QString kSettingsTooLarge = QStringLiteral("ﾌｧｲﾙが大きすぎます。");
inline const QString kSettingsUnreadable = QStringLiteral("読み込めませんでした。");
} // namespace messages

} // namespace narumo
