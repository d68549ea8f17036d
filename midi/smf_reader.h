// Reads the timing out of a Standard MIDI File (formats 0 and 1): the
// header's ticks per quarter note, every track's tempo and time-signature
// events, and the ticks of the last event and of each track's end. Notes,
// controllers and system-exclusive data are stepped over, never played.
// A damaged or cut-off file gives a message in Japanese that says where
// it breaks; no byte past the end is ever read. Nothing is kept for an
// event but a tempo or a time signature, and a file of more than
// kSmfEventLimit events is refused.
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

struct SmfReadResult {
    bool ok() const { return error.isEmpty(); }
    SongTiming song;
    int trackCount = 0; // the track chunks read
    QString error; // why the file cannot be used, empty when it can
};

SmfReadResult readSmf(QByteArrayView bytes);

} // namespace midi
