// Standard MIDI Files written byte by byte for the playback tests: one track
// of tempo changes and notes at given ticks.
#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace narumo::testing {

class MidiSong {
public:
    explicit MidiSong(int ticksPerQuarter = 480) : m_ticksPerQuarter(ticksPerQuarter) {}

    MidiSong &tempo(std::uint32_t tick, double beatsPerMinute)
    {
        const auto microseconds = std::uint32_t(60'000'000 / beatsPerMinute);
        add(tick, {'\xff', '\x51', '\x03', char(microseconds >> 16), char(microseconds >> 8), char(microseconds)});
        return *this;
    }
    // A piano note of channel 1, loud.
    MidiSong &note(std::uint32_t tick, std::uint32_t lengthTicks, int key = 60)
    {
        add(tick, {'\x90', char(key), '\x7f'});
        add(tick + lengthTicks, {'\x80', char(key), '\x00'});
        return *this;
    }
    // The end-of-track event, at the last event unless a later tick is given.
    MidiSong &endAt(std::uint32_t tick)
    {
        m_endTick = tick;
        return *this;
    }

    QByteArray bytes() const
    {
        QByteArray track;
        std::uint32_t now = 0;
        for (const auto &[tick, event] : m_events) {
            appendDelta(track, tick - now);
            track += event;
            now = tick;
        }
        appendDelta(track, std::max(m_endTick, now) - now);
        track += QByteArray("\xff\x2f\x00", 3);

        QByteArray file("MThd\0\0\0\x06\0\0\0\x01", 12);
        file += char(m_ticksPerQuarter >> 8);
        file += char(m_ticksPerQuarter);
        file += "MTrk";
        appendBigEndian32(file, std::uint32_t(track.size()));
        return file + track;
    }

private:
    void add(std::uint32_t tick, std::initializer_list<char> event)
    {
        m_events.emplace(tick, QByteArray(event.begin(), qsizetype(event.size())));
    }
    static void appendDelta(QByteArray &bytes, std::uint32_t delta)
    {
        std::vector<char> groups{char(delta & 0x7f)};
        while (delta >>= 7)
            groups.push_back(char(0x80 | (delta & 0x7f)));
        std::reverse(groups.begin(), groups.end());
        bytes.append(groups.data(), qsizetype(groups.size()));
    }
    static void appendBigEndian32(QByteArray &bytes, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char(value >> shift);
    }

    int m_ticksPerQuarter;
    // Events at one tick keep the order they were added in.
    std::multimap<std::uint32_t, QByteArray> m_events;
    std::uint32_t m_endTick = 0;
};

// A format-1 song of `tracks` tracks, each one note held from the start
// to `lengthTicks`, at 120 bpm and 480 ticks a quarter.
inline QByteArray songOfTracks(int tracks, std::uint32_t lengthTicks)
{
    // A format-0 file of one such track is a header of 14 bytes and the
    // track's chunk.
    const QByteArray trackChunk = MidiSong(480).note(0, lengthTicks).bytes().mid(14);
    QByteArray file("MThd\0\0\0\x06\0\x01", 10);
    file += char(tracks >> 8);
    file += char(tracks);
    file += QByteArray("\x01\xe0", 2);
    return file + trackChunk.repeated(tracks);
}

// The song the playback tests share: TB 480 at 120 bpm for the first bar
// (960 ticks a second), then 240 bpm (1920 a second); a note at tick 960
// (1.0 s) and one at tick 2880 (2.5 s), each a quarter long at its tempo;
// the last event at tick 3840, 3.0 s in.
inline QByteArray twoNotesWithATempoChange()
{
    return MidiSong(480).tempo(0, 120).tempo(1920, 240).note(960, 240).note(2880, 480).endAt(3840).bytes();
}

} // namespace narumo::testing
