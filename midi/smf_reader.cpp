#include "smf_reader.h"

#include "smf_messages.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace midi {
namespace {

constexpr qsizetype kChunkHeaderBytes = 8;
constexpr qsizetype kHeaderFieldBytes = 6;
constexpr std::uint16_t kSmpteDivisionBit = 0x8000;
// A variable-length number takes at most four bytes (28 bits).
constexpr int kMaxNumberBytes = 4;

constexpr std::uint8_t kMetaEvent = 0xFF;
constexpr std::uint8_t kSysEx = 0xF0;
constexpr std::uint8_t kSysExContinued = 0xF7;
constexpr std::uint8_t kMetaEndOfTrack = 0x2F;
constexpr std::uint8_t kMetaTempo = 0x51;
constexpr std::uint8_t kMetaTimeSignature = 0x58;

// Reads bytes of one stretch of the file, never past its end; every read
// says whether it could be made.
class ByteCursor {
public:
    ByteCursor(QByteArrayView bytes, qsizetype begin, qsizetype end) : m_bytes(bytes), m_pos(begin), m_end(end) {}

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_end; }
    bool has(qsizetype count) const { return count >= 0 && count <= m_end - m_pos; }

    std::optional<std::uint8_t> peek() const
    {
        return atEnd() ? std::nullopt : std::optional<std::uint8_t>(std::uint8_t(m_bytes[m_pos]));
    }
    std::optional<std::uint8_t> byte()
    {
        const auto value = peek();
        if (value)
            ++m_pos;
        return value;
    }
    std::optional<std::uint32_t> bigEndian(int count)
    {
        if (!has(count))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | std::uint8_t(m_bytes[m_pos++]);
        return value;
    }
    bool skip(qsizetype count)
    {
        if (!has(count))
            return false;
        m_pos += count;
        return true;
    }
    QByteArrayView take(qsizetype count)
    {
        const QByteArrayView taken = m_bytes.sliced(m_pos, count);
        m_pos += count;
        return taken;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos;
    qsizetype m_end;
};

struct TrackTiming {
    std::optional<std::int64_t> lastEventTick;
    std::int64_t endTick = 0;
    // Where its last whole event ends, its end marker included.
    qsizetype wholeEnd = 0;
    // Why the track ends before its chunk does; empty when it does not.
    QString damage;
};

// The events of the whole file so far, against the limit.
class EventCount {
public:
    // False once the limit is passed.
    bool add() { return ++m_count <= kSmfEventLimit; }

private:
    std::int64_t m_count = 0;
};

QString grouped(std::int64_t number) { return QLocale(QLocale::Japanese).toString(qlonglong(number)); }

// A moment as the status bar shows one while playing: minutes, then
// seconds to a tenth ("1:05.3"), so that the two can be compared.
QString clockText(double seconds)
{
    constexpr double kAllowance = 1e-6; // a moment the tempo map puts a hair before a tenth
    const auto tenths = qint64(std::floor(std::max(0.0, seconds) * 10 + kAllowance));
    return QStringLiteral("%1:%2.%3").arg(tenths / 600).arg(tenths / 10 % 60, 2, 10, QLatin1Char('0')).arg(tenths % 10);
}

// One track chunk's events: tempo and time signatures are kept, the rest
// only counted in time. A damaged event ends the track at the event
// before it, as players end it.
class TrackReader {
public:
    TrackReader(QByteArrayView file, qsizetype begin, qsizetype end, int number, QList<TempoChange> &tempos,
                QList<TimeSignature> &signatures, EventCount &events, QList<SmfTextEvent> *texts)
        : m_in(file, begin, end), m_number(number), m_tempos(tempos), m_signatures(signatures), m_events(events),
          m_texts(texts)
    {
        m_timing.wholeEnd = begin;
    }

    // The track's timing, or the message why the file cannot be used.
    std::optional<TrackTiming> read(QString &error)
    {
        std::int64_t tick = 0;
        std::uint8_t running = 0;
        while (!m_in.atEnd()) {
            const qsizetype eventStart = m_in.position();
            if (!m_events.add()) {
                error = messages::kTooManyEvents.arg(m_number).arg(eventStart + 1).arg(grouped(kSmfEventLimit));
                return std::nullopt;
            }
            const auto delta = number();
            if (!delta)
                return brokenAt(eventStart);
            tick += *delta;
            auto status = m_in.peek();
            if (!status)
                return brokenAt(eventStart, messages::kTrackCut.arg(m_number).arg(eventStart + 1));
            if (*status < 0x80) {
                // Running status: the data bytes of another event like the
                // last. Kept across meta and system-exclusive events, which
                // some files rely on, since a data byte there means nothing
                // else.
                if (running == 0)
                    return brokenAt(eventStart, messages::kNoStatus.arg(m_number).arg(m_in.position() + 1));
                status = running;
            } else {
                m_in.byte();
            }
            if (*status == kMetaEvent) {
                const auto done = metaEvent(tick, eventStart);
                if (!done)
                    return brokenAt(eventStart);
                if (*done) {
                    m_timing.wholeEnd = m_in.position();
                    return m_timing;
                }
            } else if (*status == kSysEx || *status == kSysExContinued) {
                if (!sizedData(eventStart))
                    return brokenAt(eventStart);
            } else if (*status >= 0xF0) {
                return brokenAt(eventStart, messages::kBadStatus.arg(m_number).arg(eventStart + 1).arg(hex(*status)));
            } else {
                running = *status;
                if (!channelData(*status, eventStart))
                    return brokenAt(eventStart);
            }
            m_timing.lastEventTick = tick;
            m_timing.endTick = tick;
            m_timing.wholeEnd = m_in.position();
        }
        // A track without its end marker ends where its chunk does.
        return m_timing;
    }

private:
    static QString hex(std::uint8_t byte)
    {
        return QString::number(byte, 16).toUpper().rightJustified(2, u'0') + u'h';
    }

    // The track as far as the event at `eventStart`, which is broken: the
    // damage is said (the message given, else the one the reading of the
    // event left).
    TrackTiming brokenAt(qsizetype eventStart, const QString &message = {})
    {
        m_timing.damage = message.isEmpty() ? m_damage : message;
        m_timing.wholeEnd = eventStart;
        return m_timing;
    }
    // Each step of reading an event gives none where the event is broken,
    // and leaves the reason in m_damage.
    std::nullopt_t fail(const QString &message)
    {
        m_damage = message;
        return std::nullopt;
    }
    std::nullopt_t cut(qsizetype eventStart) { return fail(messages::kTrackCut.arg(m_number).arg(eventStart + 1)); }

    std::optional<std::uint32_t> number()
    {
        const qsizetype start = m_in.position();
        std::uint32_t value = 0;
        for (int count = 0; count < kMaxNumberBytes; ++count) {
            const auto byte = m_in.byte();
            if (!byte)
                return cut(start);
            value = (value << 7) | (*byte & 0x7F);
            if (!(*byte & 0x80))
                return value;
        }
        return fail(messages::kBadNumber.arg(m_number).arg(start + 1));
    }

    // A length and as many bytes; their view, or none.
    std::optional<QByteArrayView> sizedData(qsizetype eventStart)
    {
        const auto length = number();
        if (!length)
            return std::nullopt;
        if (!m_in.has(*length))
            return cut(eventStart);
        return m_in.take(*length);
    }

    bool channelData(std::uint8_t status, qsizetype eventStart)
    {
        const std::uint8_t kind = status & 0xF0;
        const int count = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        for (int i = 0; i < count; ++i) {
            const qsizetype at = m_in.position();
            const auto data = m_in.byte();
            if (!data) {
                cut(eventStart);
                return false;
            }
            if (*data >= 0x80) {
                fail(messages::kBadDataByte.arg(m_number).arg(at + 1).arg(hex(*data)));
                return false;
            }
        }
        return true;
    }

    // Whether the track ended here; none when the event is broken.
    std::optional<bool> metaEvent(std::int64_t tick, qsizetype eventStart)
    {
        const auto type = m_in.byte();
        if (!type)
            return cut(eventStart);
        const auto data = sizedData(eventStart);
        if (!data)
            return std::nullopt;
        if (*type == kMetaEndOfTrack) {
            m_timing.endTick = tick;
            return true;
        }
        if (*type == kMetaTempo && data->size() >= 3) {
            const std::uint32_t microseconds =
                (std::uint32_t(std::uint8_t((*data)[0])) << 16) | (std::uint32_t(std::uint8_t((*data)[1])) << 8) |
                std::uint8_t((*data)[2]);
            m_tempos.append(TempoChange{tick, microseconds});
        } else if (*type == kMetaTimeSignature && data->size() >= 2) {
            m_signatures.append(TimeSignature{tick, std::uint8_t((*data)[0]), std::uint8_t((*data)[1])});
        } else if (m_texts && (*type == kSmfTextType || *type == kSmfLyricType)) {
            m_texts->append(SmfTextEvent{m_number, tick, *type, data->toByteArray()});
        }
        return false;
    }

    ByteCursor m_in;
    int m_number; // from 1, for the messages
    QList<TempoChange> &m_tempos;
    QList<TimeSignature> &m_signatures;
    EventCount &m_events;
    QList<SmfTextEvent> *m_texts; // none when they are not kept
    TrackTiming m_timing;
    QString m_damage; // why the event being read is broken
};

struct Header {
    int format = 0;
    int tracks = 0;
    int division = 0;
    qsizetype end = 0; // where the first chunk after it starts
};

std::optional<Header> readHeader(QByteArrayView bytes, QString &error)
{
    if (!bytes.startsWith("MThd")) {
        const bool cutInTheTag = !bytes.isEmpty() && bytes.size() < 4 && QByteArrayView("MThd").startsWith(bytes);
        error = cutInTheTag ? messages::kHeaderCut : messages::kNotMidi;
        return std::nullopt;
    }
    ByteCursor in(bytes, 4, bytes.size());
    const auto length = in.bigEndian(4);
    if (!length || *length < kHeaderFieldBytes || !in.has(*length)) {
        error = messages::kHeaderCut;
        return std::nullopt;
    }
    Header header;
    header.format = int(*in.bigEndian(2));
    header.tracks = int(*in.bigEndian(2));
    const std::uint32_t division = *in.bigEndian(2);
    // A longer header may carry more fields; they are stepped over.
    header.end = 4 + 4 + qsizetype(*length);
    if (header.format > 1) {
        error = messages::kUnsupportedFormat.arg(header.format);
        return std::nullopt;
    }
    if (division & kSmpteDivisionBit) {
        error = messages::kSmpteDivision;
        return std::nullopt;
    }
    if (division == 0) {
        error = messages::kZeroDivision;
        return std::nullopt;
    }
    header.division = int(division);
    return header;
}

// The first damage found, which is the one said; the reading goes on past
// it where it can.
struct Damage {
    QString cause;
    int track = 0; // the track it ends early; 0 where it leaves tracks out
    std::int64_t trackEndTick = 0;
};

void appendBigEndian(QByteArray &bytes, std::uint32_t value, int count)
{
    for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
        bytes += char((value >> shift) & 0xFF);
}

// The file as it was read: the header's fields and the tracks' whole
// events. A track cut short is left without its end marker, which
// FluidSynth does without (as this reader does), so that the mended file
// holds no event that was not read.
QByteArray mendedFile(const Header &header, const QList<QByteArrayView> &tracks)
{
    qsizetype size = kChunkHeaderBytes + kHeaderFieldBytes;
    for (const QByteArrayView track : tracks)
        size += kChunkHeaderBytes + track.size();
    QByteArray file;
    file.reserve(size);
    file += "MThd";
    appendBigEndian(file, kHeaderFieldBytes, 4);
    appendBigEndian(file, std::uint32_t(header.format), 2);
    appendBigEndian(file, std::uint32_t(tracks.size()), 2);
    appendBigEndian(file, std::uint32_t(header.division), 2);
    for (const QByteArrayView track : tracks) {
        file += "MTrk";
        appendBigEndian(file, std::uint32_t(track.size()), 4);
        file.append(track);
    }
    return file;
}

// The tracks of a file after its header, each read as far as it can be.
class SongReader {
public:
    SongReader(QByteArrayView bytes, const Header &header, SmfTexts texts)
        : m_bytes(bytes), m_header(header), m_chunks(bytes, header.end, bytes.size()), m_keepTexts(texts == SmfTexts::Kept)
    {
    }

    SmfReadResult read()
    {
        SmfReadResult result;
        QList<TempoChange> tempos;
        QList<TimeSignature> signatures;
        EventCount events;
        std::optional<std::int64_t> lastEventTick;
        std::int64_t lengthTicks = 0;
        for (int track = 1; track <= m_header.tracks; ++track) {
            const std::optional<std::pair<qsizetype, qsizetype>> chunk = nextTrackChunk(track);
            if (!chunk)
                break;
            const auto [begin, end] = *chunk;
            TrackReader reader(m_bytes, begin, end, track, tempos, signatures, events,
                               m_keepTexts ? &result.texts : nullptr);
            const auto timing = reader.read(result.error);
            if (!timing)
                return result;
            if (!timing->damage.isEmpty())
                noteDamage({timing->damage, track});
            if (m_damage && m_damage->track == track)
                m_damage->trackEndTick = timing->endTick;
            m_tracks.append(m_bytes.sliced(begin, timing->wholeEnd - begin));
            if (timing->lastEventTick)
                lastEventTick = std::max(lastEventTick.value_or(0), *timing->lastEventTick);
            lengthTicks = std::max(lengthTicks, timing->endTick);
        }
        result.song = SongTiming::fromEvents(m_header.division, std::move(tempos), std::move(signatures),
                                             lastEventTick.value_or(0), lengthTicks);
        result.trackCount = int(m_tracks.size());
        if (m_damage) {
            result.damage = m_damage->cause;
            if (m_damage->track > 0)
                result.damage += messages::kTrackEndsAt.arg(m_damage->track).arg(
                    clockText(result.song.tempoMap.secondsAt(m_damage->trackEndTick)));
            result.mended = mendedFile(m_header, m_tracks);
        }
        return result;
    }

private:
    // Where the next track chunk's events lie, chunks of other kinds,
    // which may stand between the tracks, stepped over; none where the
    // file holds no more.
    std::optional<std::pair<qsizetype, qsizetype>> nextTrackChunk(int track)
    {
        while (true) {
            const qsizetype chunkStart = m_chunks.position();
            if (!m_chunks.has(kChunkHeaderBytes)) {
                noteDamage({m_chunks.atEnd()
                                ? messages::kMissingTracks.arg(m_header.tracks).arg(track - 1)
                                : messages::kChunkHeaderCut.arg(m_header.tracks).arg(track).arg(chunkStart + 1)});
                return std::nullopt;
            }
            const bool isTrack = m_chunks.take(4) == "MTrk";
            const std::uint32_t length = *m_chunks.bigEndian(4);
            const qsizetype begin = m_chunks.position();
            if (m_chunks.has(length)) {
                m_chunks.skip(length);
                if (isTrack)
                    return std::pair{begin, begin + qsizetype(length)};
                continue;
            }
            // Cut short: a track goes on to the file's end, as players read
            // it; a chunk of another kind leaves nothing after it.
            const qsizetype end = m_bytes.size();
            m_chunks.skip(end - begin);
            if (!isTrack) {
                noteDamage({messages::kMissingTracks.arg(m_header.tracks).arg(track - 1)});
                return std::nullopt;
            }
            noteDamage({messages::kChunkPastEnd.arg(track).arg(length).arg(end - begin), track});
            return std::pair{begin, end};
        }
    }

    void noteDamage(Damage damage)
    {
        if (!m_damage)
            m_damage = std::move(damage);
    }

    QByteArrayView m_bytes;
    Header m_header;
    ByteCursor m_chunks;
    bool m_keepTexts;
    QList<QByteArrayView> m_tracks; // the whole events of each, for a mended file
    std::optional<Damage> m_damage;
};

} // namespace

SmfReadResult readSmf(QByteArrayView bytes, SmfTexts texts)
{
    SmfReadResult result;
    const auto header = readHeader(bytes, result.error);
    if (!header)
        return result;
    return SongReader(bytes, *header, texts).read();
}

} // namespace midi
