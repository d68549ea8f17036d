#include "profile.h"

#include "cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <optional>

namespace narumo {
namespace {

struct ProfileText {
    QStringList lines;
    QString lineEnd = QStringLiteral("\r\n");
    bool endsWithLineEnd = true;
};

ProfileText readProfileText(const QString &path)
{
    ProfileText text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return text;
    const QString content = cp932::decode(file.readAll());
    if (content.isEmpty())
        return text;
    // The file keeps the line end it was written with.
    if (!content.contains(QStringLiteral("\r\n")) && content.contains(u'\n'))
        text.lineEnd = QStringLiteral("\n");
    text.lines = content.split(text.lineEnd);
    text.endsWithLineEnd = text.lines.last().isEmpty();
    if (text.endsWithLineEnd)
        text.lines.removeLast();
    return text;
}

std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'[') || !trimmed.contains(u']'))
        return std::nullopt;
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

bool isKeyLine(const QString &line, const QString &key)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals >= 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

struct SectionRange {
    qsizetype header = -1; // line of "[section]", -1 when missing
    qsizetype end = 0;     // one past its last line
};

SectionRange findSection(const QStringList &lines, const QString &section)
{
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (name->compare(section, Qt::CaseInsensitive) == 0)
            range.header = i;
    }
    range.end = lines.size();
    return range;
}

qsizetype findKey(const QStringList &lines, const SectionRange &range, const QString &key)
{
    if (range.header < 0)
        return -1;
    for (qsizetype i = range.header + 1; i < range.end; ++i)
        if (isKeyLine(lines[i], key))
            return i;
    return -1;
}

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

int atoiOf(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i].unicode() - u'0'), 1LL << 31);
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

Profile::Profile(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString Profile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const ProfileText text = readProfileText(m_filePath);
    const qsizetype line = findKey(text.lines, findSection(text.lines, section), key);
    if (line < 0)
        return defaultValue;
    const QString &found = text.lines[line];
    return unquoted(found.mid(found.indexOf(u'=') + 1));
}

int Profile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    const QString missing = QStringLiteral("\x01");
    const QString value = readString(section, key, missing);
    return value == missing ? defaultValue : atoiOf(value);
}

bool Profile::writeString(const QString &section, const QString &key, const QString &value)
{
    return update(section, key, &value);
}

bool Profile::writeInt(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool Profile::removeKey(const QString &section, const QString &key)
{
    return update(section, key, nullptr);
}

bool Profile::update(const QString &section, const QString &key, const QString *value)
{
    ProfileText text = readProfileText(m_filePath);
    SectionRange range = findSection(text.lines, section);
    const qsizetype line = findKey(text.lines, range, key);
    if (!value) {
        if (line < 0)
            return true;
        text.lines.removeAt(line);
    } else {
        const QString entry = key + u'=' + *value;
        if (line >= 0) {
            text.lines[line] = entry;
        } else {
            if (range.header < 0) {
                text.lines.append(u'[' + section + u']');
                range = {text.lines.size() - 1, text.lines.size()};
            }
            // After the section's last entry, before the blank lines that
            // part it from the next section.
            qsizetype at = range.end;
            while (at > range.header + 1 && text.lines[at - 1].trimmed().isEmpty())
                --at;
            text.lines.insert(at, entry);
        }
    }

    QString content = text.lines.join(text.lineEnd);
    if (text.endsWithLineEnd && !text.lines.isEmpty())
        content += text.lineEnd;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(cp932::encode(content));
    return file.commit();
}

} // namespace narumo
