// The text of a settings file: sections of key=value lines, looked up and
// changed the way the platform's profile functions do it. Section and key
// names match without regard to case; changing a key rewrites only its own
// line and keeps every other line as it was, each ended with the file's
// own line end (CR LF, LF or CR).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace narumo {

class ProfileText {
public:
    ProfileText() = default;
    static ProfileText parse(const QString &content);
    QString toString() const;

    // The text after "=" of the key's line, trimmed and without a pair of
    // double quotes around it; nothing when the section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Writes "key=storedValue", adding the section at the end and the key
    // after the section's last entry when they are missing.
    void setValue(const QString &section, const QString &key, const QString &storedValue);
    void removeKey(const QString &section, const QString &key);

private:
    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
    bool m_endsWithLineEnd = true;
};

} // namespace narumo
