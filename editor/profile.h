// The settings file: sections of key=value lines in code page 932, read and
// written the way the platform's profile functions do it. Section and key
// names match without regard to case; writing a key rewrites only its own
// line and keeps every other line of the file as it was.
#pragma once

#include <QString>

namespace narumo {

class Profile {
public:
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
    // file could not be written.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInt(const QString &section, const QString &key, int value);
    // Removes the key's line; true when the file is as wanted afterwards.
    bool removeKey(const QString &section, const QString &key);

private:
    bool update(const QString &section, const QString &key, const QString *value);

    QString m_filePath;
};

} // namespace narumo
