#include "profile_text.h"

#include "line_splitter.h"

#include <utility>

namespace narumo {
namespace {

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

} // namespace

ProfileText ProfileText::parse(const QString &content)
{
    ProfileText text;
    // Any of CR LF, LF or CR ends a line, wherever it stands: a file that
    // another editor touched may mix them, and a line end of another kind
    // must not join two lines into one value. The file keeps the line end
    // it was written with, the one that ends its first line, and every line
    // is written back with it.
    static const QString kLineEnds[] /* in the order of LineEnd */ = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    bool firstLineEnd = true;
    const auto endedLine = [&](qsizetype start, qsizetype length, LineEnd lineEnd) {
        if (std::exchange(firstLineEnd, false))
            text.m_lineEnd = kLineEnds[int(lineEnd)];
        text.m_lines.append(content.mid(start, length));
    };
    const qsizetype lastLine = splitLines(QStringView(content), endedLine);
    text.m_endsWithLineEnd = lastLine == content.size();
    if (!text.m_endsWithLineEnd)
        text.m_lines.append(content.mid(lastLine));
    return text;
}

QString ProfileText::toString() const
{
    QString content = m_lines.join(m_lineEnd);
    if (m_endsWithLineEnd && !m_lines.isEmpty())
        content += m_lineEnd;
    return content;
}

std::optional<QString> ProfileText::value(const QString &section, const QString &key) const
{
    const qsizetype line = findKey(m_lines, findSection(m_lines, section), key);
    if (line < 0)
        return std::nullopt;
    const QString &found = m_lines[line];
    return unquoted(found.mid(found.indexOf(u'=') + 1));
}

void ProfileText::setValue(const QString &section, const QString &key, const QString &storedValue)
{
    SectionRange range = findSection(m_lines, section);
    const QString entry = key + u'=' + storedValue;
    if (const qsizetype line = findKey(m_lines, range, key); line >= 0) {
        m_lines[line] = entry;
        return;
    }
    if (range.header < 0) {
        m_lines.append(u'[' + section + u']');
        range = {m_lines.size() - 1, m_lines.size()};
    }
    // After the section's last entry, before the blank lines that part it
    // from the next section.
    qsizetype at = range.end;
    while (at > range.header + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, entry);
}

void ProfileText::removeKey(const QString &section, const QString &key)
{
    const qsizetype line = findKey(m_lines, findSection(m_lines, section), key);
    if (line >= 0)
        m_lines.removeAt(line);
}

} // namespace narumo
