#include "stored_value.h"

#include "cp932.h"

#include <QUrl>
#include <algorithm>
#include <climits>

namespace narumo {
namespace {

const QString kUrlScheme = QStringLiteral("file:");

// What the reader takes away from a value: its blanks at either end and a
// pair of quotes around it.
bool readsBackAsItIs(const QString &value)
{
    if (value.isEmpty())
        return true;
    if (value.front().isSpace() || value.back().isSpace())
        return false;
    return !(value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'));
}

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x20 || ch == u'\x7f'; });
}

bool isStoredPlainly(const QString &path)
{
    return !path.startsWith(kUrlScheme, Qt::CaseInsensitive) && !hasControlCharacter(path)
        && readsBackAsItIs(path) && cp932::decode(cp932::encode(path)) == path;
}

} // namespace

QString storedValue(const QString &value)
{
    QString single = value;
    for (QChar &ch : single)
        if (ch == u'\r' || ch == u'\n' || ch == u'\0')
            ch = u' ';
    return single;
}

QString storedPath(const QString &path)
{
    if (isStoredPlainly(path))
        return path;
    const QString url = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
    // A few paths have no URL that gives them back ("///x" loses its
    // slashes, a lone surrogate is no UTF-8); they are stored as closely as
    // a line can hold them.
    if (pathOfStoredValue(url) == path)
        return url;
    return storedValue(path);
}

QString pathOfStoredValue(const QString &stored)
{
    if (!stored.startsWith(kUrlScheme, Qt::CaseInsensitive))
        return stored;
    const QUrl url = QUrl::fromEncoded(stored.toUtf8(), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile())
        return stored;
    return url.toLocalFile();
}

int numberOfStoredValue(QStringView stored)
{
    qsizetype i = 0;
    while (i < stored.size() && (stored[i] == u' ' || stored[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < stored.size() && (stored[i] == u'-' || stored[i] == u'+'))
        negative = stored[i++] == u'-';
    long long value = 0;
    for (; i < stored.size() && stored[i] >= u'0' && stored[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (stored[i].unicode() - u'0'), 1LL << 31);
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace narumo
