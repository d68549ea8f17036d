#include "smf_reader.h"

#include "smf_messages.h"

#include <QLocale>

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

// One track chunk's events: tempo and time signatures are kept, the rest
// only counted in time.
class TrackReader {
public:
    TrackReader(QByteArrayView file, qsizetype begin, qsizetype end, int number, QList<TempoChange> &tempos,
                QList<TimeSignature> &signatures, EventCount &events)
        : m_in(file, begin, end), m_number(number), m_tempos(tempos), m_signatures(signatures), m_events(events)
    {
    }

    // The track's timing, or the message why it cannot be read.
    std::optional<TrackTiming> read(QString &error)
    {
        std::int64_t tick = 0;
        std::uint8_t running = 0;
        while (!m_in.atEnd()) {
            const qsizetype eventStart = m_in.position();
            if (!m_events.add())
                return fail(messages::kTooManyEvents.arg(m_number).arg(eventStart + 1).arg(grouped(kSmfEventLimit)),
                            error);
            const auto delta = number(error);
            if (!delta)
                return std::nullopt;
            tick += *delta;
            auto status = m_in.peek();
            if (!status)
                return cut(eventStart, error);
            if (*status < 0x80) {
                // Running status: the data bytes of another event like the
                // last. Kept across meta and system-exclusive events, which
                // some files rely on, since a data byte there means nothing
                // else.
                if (running == 0)
                    return fail(messages::kNoStatus.arg(m_number).arg(m_in.position() + 1), error);
                status = running;
            } else {
                m_in.byte();
            }
            if (*status == kMetaEvent) {
                const auto done = metaEvent(tick, eventStart, error);
                if (!done)
                    return std::nullopt;
                if (*done)
                    return m_timing;
            } else if (*status == kSysEx || *status == kSysExContinued) {
                if (!sizedData(eventStart, error))
                    return std::nullopt;
            } else if (*status >= 0xF0) {
                return fail(messages::kBadStatus.arg(m_number).arg(eventStart + 1).arg(hex(*status)), error);
            } else {
                running = *status;
                if (!channelData(*status, eventStart, error))
                    return std::nullopt;
            }
            m_timing.lastEventTick = tick;
            m_timing.endTick = tick;
        }
        // A track without its end marker ends where its chunk does.
        return m_timing;
    }

private:
    static QString hex(std::uint8_t byte)
    {
        return QString::number(byte, 16).toUpper().rightJustified(2, u'0') + u'h';
    }

    std::nullopt_t fail(const QString &message, QString &error)
    {
        error = message;
        return std::nullopt;
    }
    std::nullopt_t cut(qsizetype eventStart, QString &error)
    {
        return fail(messages::kTrackCut.arg(m_number).arg(eventStart + 1), error);
    }

    std::optional<std::uint32_t> number(QString &error)
    {
        const qsizetype start = m_in.position();
        std::uint32_t value = 0;
        for (int count = 0; count < kMaxNumberBytes; ++count) {
            const auto byte = m_in.byte();
            if (!byte)
                return cut(start, error);
            value = (value << 7) | (*byte & 0x7F);
            if (!(*byte & 0x80))
                return value;
        }
        return fail(messages::kBadNumber.arg(m_number).arg(start + 1), error);
    }

    // A length and as many bytes; their view, or none.
    std::optional<QByteArrayView> sizedData(qsizetype eventStart, QString &error)
    {
        const auto length = number(error);
        if (!length)
            return std::nullopt;
        if (!m_in.has(*length))
            return cut(eventStart, error);
        return m_in.take(*length);
    }

    bool channelData(std::uint8_t status, qsizetype eventStart, QString &error)
    {
        const std::uint8_t kind = status & 0xF0;
        const int count = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        for (int i = 0; i < count; ++i) {
            const qsizetype at = m_in.position();
            const auto data = m_in.byte();
            if (!data) {
                cut(eventStart, error);
                return false;
            }
            if (*data >= 0x80) {
                fail(messages::kBadDataByte.arg(m_number).arg(at + 1).arg(hex(*data)), error);
                return false;
            }
        }
        return true;
    }

    // Whether the track ended here; none when the event is broken.
    std::optional<bool> metaEvent(std::int64_t tick, qsizetype eventStart, QString &error)
    {
        const auto type = m_in.byte();
        if (!type)
            return cut(eventStart, error);
        const auto data = sizedData(eventStart, error);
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
        }
        return false;
    }

    ByteCursor m_in;
    int m_number; // from 1, for the messages
    QList<TempoChange> &m_tempos;
    QList<TimeSignature> &m_signatures;
    EventCount &m_events;
    TrackTiming m_timing;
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

} // namespace

SmfReadResult readSmf(QByteArrayView bytes)
{
    SmfReadResult result;
    const auto header = readHeader(bytes, result.error);
    if (!header)
        return result;

    QList<TempoChange> tempos;
    QList<TimeSignature> signatures;
    EventCount events;
    std::optional<std::int64_t> lastEventTick;
    std::int64_t lengthTicks = 0;
    ByteCursor chunks(bytes, header->end, bytes.size());
    for (int track = 1; track <= header->tracks;) {
        const qsizetype chunkStart = chunks.position();
        if (!chunks.has(kChunkHeaderBytes)) {
            result.error = chunks.atEnd()
                               ? messages::kMissingTracks.arg(header->tracks).arg(track - 1)
                               : messages::kChunkHeaderCut.arg(header->tracks).arg(track).arg(chunkStart + 1);
            return result;
        }
        const QByteArrayView type = chunks.take(4);
        const std::uint32_t length = *chunks.bigEndian(4);
        if (!chunks.has(length)) {
            result.error = messages::kChunkPastEnd.arg(track).arg(length);
            return result;
        }
        const qsizetype begin = chunks.position();
        chunks.skip(length);
        // Chunks of other kinds may stand between the tracks; they are
        // not tracks and are stepped over.
        if (type != "MTrk")
            continue;
        TrackReader reader(bytes, begin, begin + length, track, tempos, signatures, events);
        const auto timing = reader.read(result.error);
        if (!timing)
            return result;
        if (timing->lastEventTick)
            lastEventTick = std::max(lastEventTick.value_or(0), *timing->lastEventTick);
        lengthTicks = std::max(lengthTicks, timing->endTick);
        ++track;
    }
    result.song = SongTiming::fromEvents(header->division, std::move(tempos), std::move(signatures),
                                         lastEventTick.value_or(0), lengthTicks);
    result.trackCount = header->tracks;
    return result;
}

} // namespace midi
