/*
 * A settings file of [section] headers and key=value lines, held as its decoded lines plus the
 * line end it was written with and whether its last line had one. The constructor reads the file
 * once; reads look section and key up in those lines case-insensitively, and each write or removal
 * edits the lines and rewrites the whole file through save. A file that is no regular file, is
 * unreadable or too large leaves the defaults and turns every later write into a reported failure.
 */
#include "profile.h"

#include "cp932.h"
#include "file_replacement.h"
#include "regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace narumo {
namespace {

using ProfileText = Profile::Text;

ProfileText parseProfileText(const QByteArray &bytes)
{
    ProfileText text;
    const QString content = cp932::decode(bytes);
    if (content.isEmpty())
        return text;
    // The file keeps the line end it was written with: the one that ends
    // its first line. Not "any CR LF in the file": a last line that ends in
    // a lone CR becomes a CR LF once a line is appended behind it, and the
    // next read would take every LF-only line end of the file for none.
    const qsizetype firstLineFeed = content.indexOf(u'\n');
    if (firstLineFeed >= 0 && (firstLineFeed == 0 || content[firstLineFeed - 1] != u'\r'))
        text.lineEnd = QStringLiteral("\n");
    text.lines = content.split(text.lineEnd);
    // Splitting always yields at least one element, so last() is safe: "a\nb\n" split on "\n"
    // gives a, b and an empty last element, which is dropped and remembered so that save puts the
    // final line end back.
    text.endsWithLineEnd = text.lines.last().isEmpty();
    if (text.endsWithLineEnd)
        text.lines.removeLast();
    return text;
}

// " [ Font ]x" gives "Font", "[]" gives an empty name, and a line with '[' but no ']' is no
// header.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'[') || !trimmed.contains(u']'))
        return std::nullopt;
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

// The key is what comes before the first '=', trimmed, so " Size =10" matches "size".
bool isKeyLine(const QString &line, const QString &key)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals >= 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

struct SectionRange {
    qsizetype header = -1; // line of "[section]", -1 when missing
    qsizetype end = 0;     // one past its last line
};

// Only the first header with the name counts; its range ends at the next header of any name, or at
// the end of the lines. Without one, header stays -1 and findKey finds nothing.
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

// Reads a leading integer: blanks and one sign skipped, digits up to the first non-digit, so
// "12abc" gives 12 and "" gives 0. The running value stops at 2^31 so it cannot overflow, and the
// clamp turns "-99999999999" into INT_MIN and "99999999999" into INT_MAX.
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
    QFile file;
    switch (openRegularFile(file, m_filePath)) {
    case RegularFileOpen::NotFound:
        return; // the defaults; the first write creates the file
    case RegularFileOpen::Opened:
        break;
    case RegularFileOpen::NotRegular:
        m_writable = false;
        m_unusableReason = messages::kSettingsNotAFile;
        return;
    default:
        m_writable = false;
        m_unusableReason = messages::kSettingsUnreadable;
        return;
    }
    if (file.size() > kMaximumFileBytes) {
        m_writable = false;
        m_unusableReason = messages::kSettingsTooLarge;
        return;
    }
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = file.read(kMaximumFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaximumFileBytes) {
        m_writable = false;
        m_unusableReason = messages::kSettingsUnreadable;
        return;
    }
    m_text = parseProfileText(bytes);
}

QString Profile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const qsizetype line = findKey(m_text.lines, findSection(m_text.lines, section), key);
    if (line < 0)
        return defaultValue;
    const QString &found = m_text.lines[line];
    return unquoted(found.mid(found.indexOf(u'=') + 1));
}

int Profile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    // A sentinel tells a missing key, which gives the default, from a present one, whose value
    // atoiOf turns into 0 when it has no digits.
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
    ProfileText &text = m_text;
    SectionRange range = findSection(text.lines, section);
    const qsizetype line = findKey(text.lines, range, key);
    if (!value) {
        // Removing a key that is not there changes nothing and leaves the file untouched.
        if (line < 0)
            return true;
        text.lines.removeAt(line);
    } else {
        const QString entry = key + u'=' + *value;
        if (line >= 0) {
            // The whole line is rewritten as key=value, so any spacing or quotes it had are lost.
            text.lines[line] = entry;
        } else {
            if (range.header < 0) {
                // A missing section goes at the very end, with its entry right after it.
                text.lines.append(u'[' + section + u']');
                range = {text.lines.size() - 1, text.lines.size()};
            }
            // After the section's last entry, before the blank lines that
            // part it from the next section.
            qsizetype at = range.end;
            // For [A], x=1, "", [B], inserting y into A starts at 3, steps back over the blank
            // line to 2, and gives [A], x=1, y=…, "", [B].
            while (at > range.header + 1 && text.lines[at - 1].trimmed().isEmpty())
                --at;
            text.lines.insert(at, entry);
        }
    }

    return save();
}

bool Profile::save()
{
    if (!m_writable) {
        reportWriteFailure(m_unusableReason);
        return false;
    }
    QString content = m_text.lines.join(m_text.lineEnd);
    if (m_text.endsWithLineEnd && !m_text.lines.isEmpty())
        content += m_text.lineEnd;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    if (const auto failure = replaceFileContents(m_filePath, cp932::encode(content))) {
        reportWriteFailure(failure->detail);
        return false;
    }
    return true;
}

void Profile::reportWriteFailure(const QString &reason)
{
    // Only the first failure is passed on; while no callback is set nothing is marked reported, so
    // a callback set later still hears of the next one.
    if (m_writeFailureReported || !m_onWriteFailure)
        return;
    m_writeFailureReported = true;
    QString message = messages::kSettingsNotSaved.arg(QDir::toNativeSeparators(m_filePath));
    if (!reason.isEmpty())
        message += u'\n' + reason;
    m_onWriteFailure(message);
}

} // namespace narumo
