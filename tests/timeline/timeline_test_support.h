// What the timeline tests share: a song set up as a MIDI file made by
// hand, and a script's timeline over its bytes.
#pragma once

#include "cp932.h"
#include "script_timeline.h"
#include "smf_bytes.h"
#include "smf_reader.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace timeline_testing {

// A one-track song: a note from 0 to `lastEvent`, the track's end at
// `trackEnd` (at the last event when 0), and the tempo and time-signature
// events given. Without signatures the file has none (4/4).
struct SongSetup {
    int division = 480;
    QList<midi::TempoChange> tempos{{0, 500000}};
    QList<midi::TimeSignature> signatures{{0, 4, 2}};
    std::uint32_t firstNote = 0;
    std::uint32_t lastEvent = 7440;
    std::uint32_t trackEnd = 0;
};

inline midi::SongTiming songOf(const SongSetup &setup)
{
    using namespace smf_bytes;
    QList<Timed> events;
    for (const midi::TimeSignature &signature : setup.signatures)
        events.append({std::uint32_t(signature.tick), timeSignature(signature.numerator, signature.denominatorPower)});
    for (const midi::TempoChange &change : setup.tempos)
        events.append({std::uint32_t(change.tick), tempo(change.microsecondsPerQuarter)});
    events.append({setup.firstNote, noteOn()});
    events.append({setup.lastEvent, noteOff()});
    events.append({std::max(setup.trackEnd, setup.lastEvent), endOfTrack()});
    const midi::SmfReadResult read = midi::readSmf(header(0, 1, setup.division) + timedTrack(events));
    if (!read.ok())
        qFatal("the test's song does not read: %s", qPrintable(read.error));
    return read.song;
}

// "⏎" in a test's script stands for CR LF.
inline QByteArray scriptBytes(const QString &text)
{
    QString withLineEnds = text;
    withLineEnds.replace(QStringLiteral("⏎"), QStringLiteral("\r\n"));
    return cp932::encode(withLineEnds);
}

struct TimedScript {
    TimedScript(const midi::SongTiming &song, const QByteArray &bytes)
        : source(bytes), timeline(song, source)
    {
        timeline.timeScript(source.lineCount());
    }
    timeline::ScriptBytesSource source;
    timeline::ScriptTimeline timeline;
};

} // namespace timeline_testing
