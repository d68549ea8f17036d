/*
 * Reads a song's text or lyric events into lines of syllables. findLyricTracks groups the events
 * by track and type and samples their text, likeliestSource picks one group, and readableEncodings
 * tries each offered encoding on every event of that group. readLyrics then feeds the chosen
 * group's events, decoded, through a LyricsReader. The reader holds the line being built and the
 * SongLyrics it hands back, so read must be called for the events in their order and finish last.
 * Characters a script's lyric line cannot show are dropped on the way, with one note for each
 * distinct drop.
 */
#include "song_lyrics.h"

#include "cp932.h"

#include <QMap>
#include <QStringDecoder>

#include <algorithm>

namespace song_lyrics {
namespace {

// How many characters of a track's text findLyricTracks keeps as its sample.
constexpr qsizetype kSampleLength = 24;

// An event belongs to a source only when both its track and its type match.
bool isOf(const midi::SmfTextEvent &event, LyricSource source)
{
    return event.track == source.track && event.type == source.type;
}

// The text of the bytes; none where they are not valid in the encoding.
std::optional<QString> decoded(const QByteArray &bytes, const QByteArray &encoding)
{
    // cp932::decode reports no error, so a wrong encoding is caught here by the private-use
    // characters it yields, such as those that byte A0 or the user-defined area decode to.
    if (encoding == kCodePage932) {
        QString text = cp932::decode(bytes);
        // Bytes of another encoding mostly fall on bytes that are no
        // character here, or on the user-defined area, which no lyric uses.
        if (std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.category() == QChar::Other_PrivateUse; }))
            return std::nullopt;
        return text;
    }
    // An encoding name QStringDecoder does not know yields no text, so that encoding counts as not
    // readable.
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    // One invalid sequence anywhere rejects the whole event, not only its faulty part.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The marks of a script's lyric line ("|" groups, "_" steps, "\" quotes)
// would change the line's timing: they are left out of a syllable.
bool isScriptMark(QChar ch)
{
    return ch == u'|' || ch == u'_' || ch == u'\\';
}

bool isLineEnd(QChar ch)
{
    return ch == u'\r' || ch == u'\n';
}

class LyricsReader {
public:
    // Only text events follow the karaoke rules for "@" header lines; in lyric events a leading
    // "@" is ordinary text.
    explicit LyricsReader(std::uint8_t type) : m_karaoke(type == midi::kSmfTextType) {}

    void read(std::int64_t tick, const QString &text)
    {
        QStringView rest(text);
        // In a karaoke file every "@" event is a header and yields no syllable; only "@T" is kept,
        // as a title with its mark removed, so "@T my song " becomes "my song".
        if (m_karaoke && rest.startsWith(u'@')) {
            if (rest.startsWith(u"@T"))
                m_lyrics.titles.append(kept(rest.mid(2)).trimmed());
            return;
        }
        // "\" (a new screen) and "/" (a new line) stand before the first
        // syllable of the line they open.
        if (rest.startsWith(u'\\') || rest.startsWith(u'/')) {
            // The line before is closed even when nothing follows the mark in this event.
            endLine();
            rest = rest.mid(1);
        }
        qsizetype from = 0;
        // The loop runs to i == size so that the text after the last line end still becomes a
        // syllable, and every syllable of one event gets that event's tick. For "ka\r\nna": "ka"
        // is added and the line ends; the empty piece between CR and LF is dropped, and endLine
        // ignores the empty line; "na" then opens the next line.
        for (qsizetype i = 0; i <= rest.size(); ++i) {
            if (i < rest.size() && !isLineEnd(rest[i]))
                continue;
            addSyllable(tick, rest.mid(from, i - from));
            if (i < rest.size())
                endLine();
            from = i + 1;
        }
    }

    SongLyrics finish()
    {
        // Closes the last line; titles that came out empty, such as from "@T" alone, are dropped
        // here once all events are read.
        endLine();
        m_lyrics.titles.removeAll(QString());
        return std::move(m_lyrics);
    }

private:
    void addSyllable(std::int64_t tick, QStringView text)
    {
        const QString syllable = kept(text);
        // A syllable that kept() empties is not added, so no line holds an empty syllable.
        if (!syllable.isEmpty())
            m_line.append(Syllable{tick, syllable});
    }
    void endLine()
    {
        // A line without syllables is never appended, which keeps SongLyrics::lines free of empty
        // lines.
        if (!m_line.isEmpty())
            m_lyrics.lines.append(std::move(m_line));
        // A moved-from QList is only in a valid state, so it is cleared before the next line
        // reuses it.
        m_line.clear();
    }
    // The text without what a script's lyric line cannot show.
    QString kept(QStringView text)
    {
        QString result;
        // Works on whole code points so a surrogate pair is judged and noted as one character;
        // nothing at or above U+10000 can be in the code page.
        for (const char32_t ch : text.toUcs4()) {
            const QString shown = QString::fromUcs4(&ch, 1);
            // Script marks are dropped with a note, while control characters 0x00 to 0x1F and 0x7F
            // are dropped without one.
            if (ch < 0x10000 && isScriptMark(QChar(char16_t(ch))))
                note(QStringLiteral("記号 %1 は歌詞の行では区切りになるため除きました。").arg(shown));
            else if (ch < 0x20 || ch == 0x7F)
                continue; // tabs and other control bytes show nothing
            else if (ch >= 0x10000 || !cp932::canEncode(char16_t(ch)))
                note(QStringLiteral("文字 %1 (U+%2) はｼﾌﾄJISにないため除きました。")
                         .arg(shown)
                         .arg(quint32(ch), 4, 16, QLatin1Char('0')));
            else
                result += shown;
        }
        return result;
    }
    void note(const QString &text)
    {
        // Each note text is kept once, however often the same character is dropped.
        if (!m_lyrics.notes.contains(text))
            m_lyrics.notes.append(text);
    }

    bool m_karaoke;
    SongLyrics m_lyrics;
    LyricLine m_line;
};

} // namespace

QList<LyricTrack> findLyricTracks(const QList<midi::SmfTextEvent> &events)
{
    // Negating the type makes the larger type number sort first within a track, and QMap's key
    // order gives the track order that findLyricTracks promises.
    QMap<std::pair<int, int>, LyricTrack> found; // lyric events (05) sort before text events (01)
    for (const midi::SmfTextEvent &event : events) {
        LyricTrack &track = found[{event.track, -int(event.type)}];
        track.source = LyricSource{event.track, event.type};
        ++track.count;
        // Samples are always read as code page 932, whatever encoding is picked later; once a
        // sample is full, later events of the track are only counted.
        if (track.sample.size() < kSampleLength) {
            QString text = cp932::decode(event.bytes);
            for (QChar &ch : text)
                if (isLineEnd(ch))
                    ch = u' ';
            // Line ends become blanks above so the sample stays on one line, and left() cuts it to
            // kSampleLength characters.
            track.sample = (track.sample + text).left(kSampleLength);
        }
    }
    return found.values();
}

std::optional<LyricSource> likeliestSource(const QList<LyricTrack> &tracks)
{
    const LyricTrack *best = nullptr;
    // A later track wins a tie only when it holds lyric events and the current best does not;
    // otherwise the earlier one in list order stays, and an empty list gives no source.
    for (const LyricTrack &track : tracks)
        if (!best || track.count > best->count ||
            (track.count == best->count && track.source.type == midi::kSmfLyricType &&
             best->source.type != midi::kSmfLyricType))
            best = &track;
    return best ? std::optional(best->source) : std::nullopt;
}

QList<QByteArray> offeredEncodings()
{
    return {kCodePage932, "UTF-8", "EUC-JP", "ISO-2022-JP"};
}

bool readsAs(const QList<midi::SmfTextEvent> &events, LyricSource source, const QByteArray &encoding)
{
    // A list with no events of the source reads in every encoding, since all_of holds on nothing.
    return std::all_of(events.cbegin(), events.cend(), [&](const midi::SmfTextEvent &event) {
        return !isOf(event, source) || decoded(event.bytes, encoding).has_value();
    });
}

QList<QByteArray> readableEncodings(const QList<midi::SmfTextEvent> &events, LyricSource source)
{
    QList<QByteArray> readable;
    // The result keeps offeredEncodings' order, so code page 932 comes first whenever it reads.
    for (const QByteArray &encoding : offeredEncodings())
        if (readsAs(events, source, encoding))
            readable.append(encoding);
    return readable;
}

SongLyrics readLyrics(const QList<midi::SmfTextEvent> &events, LyricSource source, const QByteArray &encoding)
{
    LyricsReader reader(source.type);
    for (const midi::SmfTextEvent &event : events)
        if (isOf(event, source))
            reader.read(event.tick, decoded(event.bytes, encoding).value_or(cp932::decode(event.bytes)));
    return reader.finish();
}

} // namespace song_lyrics
