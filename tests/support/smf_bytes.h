// Standard MIDI Files made by hand for tests: a header, track chunks and
// the events the timing depends on, each written as its bytes.
#pragma once

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace smf_bytes {

inline QByteArray bigEndian(std::uint32_t value, int bytes)
{
    QByteArray out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
    return out;
}

// A variable-length number: seven bits a byte, the high bit on all but the
// last.
inline QByteArray number(std::uint32_t value)
{
    QByteArray out(1, char(value & 0x7F));
    while (value >>= 7)
        out.prepend(char(0x80 | (value & 0x7F)));
    return out;
}

inline QByteArray header(int format, int tracks, int division)
{
    return "MThd" + bigEndian(6, 4) + bigEndian(format, 2) + bigEndian(tracks, 2) + bigEndian(division, 2);
}

inline QByteArray chunk(const QByteArray &type, const QByteArray &body)
{
    return type + bigEndian(std::uint32_t(body.size()), 4) + body;
}

inline QByteArray track(const QByteArray &events)
{
    return chunk("MTrk", events);
}

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out += char(value);
    return out;
}

// Events without their delta time.
inline QByteArray meta(int type, const QByteArray &data)
{
    return QByteArray(1, char(0xFF)) + char(type) + number(std::uint32_t(data.size())) + data;
}
inline QByteArray tempo(std::uint32_t microsecondsPerQuarter)
{
    return meta(0x51, bigEndian(microsecondsPerQuarter, 3));
}
inline QByteArray timeSignature(int numerator, int denominatorPower)
{
    return meta(0x58, bytes({numerator, denominatorPower, 24, 8}));
}
inline QByteArray endOfTrack()
{
    return meta(0x2F, {});
}
inline QByteArray noteOn(int key = 60)
{
    return bytes({0x90, key, 100});
}
inline QByteArray noteOff(int key = 60)
{
    return bytes({0x80, key, 0});
}
inline QByteArray sysEx(const QByteArray &data)
{
    return QByteArray(1, char(0xF0)) + number(std::uint32_t(data.size())) + data;
}

// An event after `delta` ticks.
inline QByteArray after(std::uint32_t delta, const QByteArray &event)
{
    return number(delta) + event;
}

// A track of events at absolute ticks (in the order given at one tick).
struct Timed {
    std::uint32_t tick;
    QByteArray event;
};
inline QByteArray timedTrack(QList<Timed> events)
{
    std::stable_sort(events.begin(), events.end(), [](const Timed &a, const Timed &b) { return a.tick < b.tick; });
    QByteArray body;
    std::uint32_t now = 0;
    for (const Timed &timed : events) {
        body += after(timed.tick - now, timed.event);
        now = timed.tick;
    }
    return track(body);
}

} // namespace smf_bytes
