// Reads the timing out of a Standard MIDI File (formats 0 and 1): the
// header's ticks per quarter note, every track's tempo and time-signature
// events, and the ticks of the last event and of each track's end. Notes,
// controllers and system-exclusive data are stepped over, never played.
// A damaged or cut-off file gives a message in Japanese that says where
// it breaks; no byte past the end is ever read.
#pragma once

#include "song_timing.h"

#include <QByteArrayView>
#include <QString>

namespace midi {

struct SmfReadResult {
    bool ok() const { return error.isEmpty(); }
    SongTiming song;
    QString error; // why the file cannot be used, empty when it can
};

SmfReadResult readSmf(QByteArrayView bytes);

} // namespace midi
