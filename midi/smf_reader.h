// Reads the timing out of a Standard MIDI File (formats 0 and 1): the
// header's ticks per quarter note, every track's tempo and time-signature
// events, and the ticks of the last event and of each track's end. Notes,
// controllers and system-exclusive data are stepped over, never played.
// A damaged or cut-off file is read as players play it, up to where it
// breaks: a track ends at its last whole event (or at the file's end, where
// its length runs past it), and tracks that are not there are left out; a
// message in Japanese says where it breaks. Refused, with a message, is
// only what cannot be timed at all: no "MThd" header, a header cut short
// or impossible (fewer than its six bytes, a division of 0), a format or
// division this reader does not time (format 2, SMPTE frames), or more than
// kSmfEventLimit events. No byte past the end is ever read. Nothing is kept
// for an event but a tempo or a time signature, and, only when asked, the
// text and lyric events, for lyrics taken from the song.
#pragma once

#include "song_timing.h"

#include <QByteArrayView>
#include <QString>

namespace midi {

// The most events a song may hold, in all its tracks together (the ends of
// the tracks counted). The synthesizer's player keeps every event in
// memory while it plays, some 60 bytes each: a million is 60 MB, where a
// real song holds a few tens of thousands.
inline constexpr std::int64_t kSmfEventLimit = 1'000'000;

// A text (FF 01) or lyric (FF 05) meta event, its bytes as stored.
struct SmfTextEvent {
    int track = 1; // from 1
    std::int64_t tick = 0;
    std::uint8_t type = 0;
    QByteArray bytes;
};
inline constexpr std::uint8_t kSmfTextType = 0x01;
inline constexpr std::uint8_t kSmfLyricType = 0x05;

// Playback needs only the timing; the lyric reader asks for the texts too.
enum class SmfTexts { Skipped, Kept };

struct SmfReadResult {
    bool ok() const { return error.isEmpty(); }
    bool isDamaged() const { return !damage.isEmpty(); }
    SongTiming song;
    int trackCount = 0; // the track chunks read
    QString error; // why the file cannot be used, empty when it can
    // Where a file that is used breaks off, the first damage only; empty
    // for a whole file.
    QString damage;
    // A damaged file as it was read, for a player that refuses damage
    // (FluidSynth plays nothing of it): a six-byte header that counts the
    // tracks read, and each track's chunk cut to its whole events, chunks of
    // other kinds left out. It reads whole, to the same timing. Empty for a
    // whole file.
    QByteArray mended;
    // The text and lyric events of the tracks read, in track order and by
    // tick within a track; empty unless kept.
    QList<SmfTextEvent> texts;
};

SmfReadResult readSmf(QByteArrayView bytes, SmfTexts texts = SmfTexts::Skipped);

} // namespace midi
