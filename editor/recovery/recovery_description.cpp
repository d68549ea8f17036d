/*
 * Builds the CopyDescription of a recovery copy from three checks. It compares the copy's bytes
 * with the script on disk line by line, compares the stamp the copy recorded with the file's stamp
 * now, and resolves where the path leads. Lines come from splitLines, so their numbers match the
 * editor's, and they are shown decoded from CP932 with escapes and controls replaced. The path
 * check follows links and canonicalises against the home folder. It warns when the result lies
 * outside home or has any dot-named component below it.
 */
#include "recovery_description.h"

#include "command_texts.h"
#include "cp932.h"
#include "line_splitter.h"
#include "script_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace narumo {
namespace {

// The most characters of a line a message shows before it is cut and marked with an ellipsis.
constexpr qsizetype kShownLineChars = 40;

// The lines as the editor numbers them (line_splitter.h), line ends left out.
QList<QByteArrayView> linesOf(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    const qsizetype lastLine = splitLines(bytes, [&](qsizetype start, qsizetype length, LineEnd) {
        lines.append(bytes.sliced(start, length));
    });
    // Whatever follows the last line end becomes a final line, even when it is empty, so the list
    // always has at least one entry.
    lines.append(bytes.sliced(lastLine));
    return lines;
}

// A line as a short text for a message: raw bytes and controls as "?".
QString shownLine(QByteArrayView line)
{
    QString text = cp932::decode(line);
    for (QChar &ch : text) {
        if (cp932::isEscape(ch.unicode()) || ch.category() == QChar::Other_Control)
            ch = u'?';
    }
    // The cut counts UTF-16 units: a 45-unit line keeps its first 40 and gains "…".
    if (text.size() > kShownLineChars)
        text = text.first(kShownLineChars) + QStringLiteral("…");
    return text;
}

QString firstChangeFrom(QByteArrayView copy, QByteArrayView onDisk)
{
    const QList<QByteArrayView> copyLines = linesOf(copy);
    const QList<QByteArrayView> diskLines = linesOf(onDisk);
    qsizetype line = 0;
    while (line < copyLines.size() && line < diskLines.size() && copyLines[line] == diskLines[line])
        ++line;
    // Same line count and every line equal: the bytes either match or differ only in their line
    // ends.
    if (line == copyLines.size() && line == diskLines.size())
        return copy == onDisk ? QStringLiteral("保存されているﾌｧｲﾙと同じ内容です")
                              : QStringLiteral("改行だけが違います");
    if (line == copyLines.size())
        return QStringLiteral("%1 行目から後が削除されています").arg(line + 1);
    // Either the lines differ here or the file ran out first; either way the copy's line is the
    // one shown.
    return QStringLiteral("最初の変更: %1 行目「%2」").arg(line + 1).arg(shownLine(copyLines[line]));
}

QString firstChangeOf(const RecoveryCopy &copy)
{
    // A script that was never saved has nothing to compare with, so its first line is shown.
    if (copy.scriptPath.isEmpty())
        return QStringLiteral("1 行目「%1」").arg(shownLine(linesOf(copy.bytes).value(0)));
    const ScriptReadResult onDisk = readScriptFile(copy.scriptPath);
    if (!onDisk.ok)
        return QStringLiteral("ﾌｧｲﾙが読めません (復元すると新しく書き込まれます)");
    return firstChangeFrom(copy.bytes, onDisk.bytes);
}

// The path as the file system resolves it, so that a link in the home
// folder that leads to a hidden file is seen for what it is.
QString resolved(const QString &path)
{
    QFileInfo info(path);
    // A save follows a link even to a file that does not exist yet.
    for (int hop = 0; hop < 40 && info.isSymLink() && !info.exists(); ++hop)
        info = QFileInfo(info.symLinkTarget());
    if (info.exists())
        return info.canonicalFilePath();
    // For a missing file, its folder is canonicalised and the name appended; if the folder is
    // missing too, the path is only cleaned, not resolved.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + u'/' + info.fileName();
}

QString warningFor(const QString &scriptPath)
{
    if (scriptPath.isEmpty())
        return {};
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    const QString path = resolved(scriptPath);
    // The added '/' keeps a home of /home/u from matching /home/u2/x. A home that cannot be
    // resolved makes every path count as outside.
    if (home.isEmpty() || !path.startsWith(home + u'/'))
        return messages::kCopyOutsideHome;
    // Every component below home is checked, so ~/work/.git/x is warned about as well as
    // ~/.profile.
    const QStringList parts = path.mid(home.size() + 1).split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part.startsWith(u'.'))
            return messages::kCopyHiddenFile;
    }
    return {};
}

} // namespace

QString CopyDescription::text() const
{
    // The path comes first, then size with time, then the first change; the optional facts follow
    // only when set.
    QStringList lines{path, QStringLiteral("%1、%2 に記録").arg(size, writtenAt), firstChange};
    if (!changedSince.isEmpty())
        lines.append(changedSince);
    if (!warning.isEmpty())
        lines.append(warning);
    return lines.join(u'\n');
}

CopyDescription describeCopy(const RecoveryCopy &copy)
{
    CopyDescription description;
    description.path = copy.scriptPath.isEmpty() ? QString::fromUtf16(texts::kUntitled)
                                                 : QDir::toNativeSeparators(copy.scriptPath);
    // The nanoseconds are cut to milliseconds for QDateTime and shown in local time to the second.
    description.writtenAt = QDateTime::fromMSecsSinceEpoch(copy.writtenNs / 1'000'000)
                                .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // The Japanese locale groups the digits, so 1234 bytes shows as "1,234 ﾊﾞｲﾄ".
    description.size = QStringLiteral("%1 ﾊﾞｲﾄ").arg(QLocale(QLocale::Japanese).toString(copy.bytes.size()));
    description.firstChange = firstChangeOf(copy);
    if (!copy.scriptPath.isEmpty()) {
        // Only a script with a path has a file to stamp; the stamp taken now is checked against
        // the one stored in the copy.
        const FileStamp onDisk = FileStamp::of(copy.scriptPath);
        if (!fileIsAsRecorded(copy.stamp, onDisk, copy.scriptPath))
            description.changedSince = messages::kCopyChangedSince;
    }
    description.warning = warningFor(copy.scriptPath);
    return description;
}

} // namespace narumo
