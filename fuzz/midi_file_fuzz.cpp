// libFuzzer target: any bytes read as a MIDI file give either the song's
// timing or a message, never a read past their end; the timing holds
// together (tempo changes and signatures in order, ticks and seconds that
// go back and forth alike, bars that follow one another), and a short
// script timed against it ends. A damaged file that is read says where it
// breaks off, and the bytes mended for the synthesizer read whole, to the
// very same timing.
#include "fuzz_check.h"
#include "script_timeline.h"
#include "smf_reader.h"

#include <algorithm>

namespace {

// Past this many seconds the moments of neighbouring ticks may round alike.
constexpr double kDaysOfMusic = 1e6;

template <typename Event>
bool inTickOrder(const QList<Event> &events)
{
    return std::adjacent_find(events.begin(), events.end(),
                              [](const Event &a, const Event &b) { return a.tick >= b.tick; }) == events.end();
}

void checkTiming(const midi::SongTiming &song)
{
    FUZZ_CHECK(song.division >= 1);
    FUZZ_CHECK(inTickOrder(song.tempos));
    FUZZ_CHECK(inTickOrder(song.signatures));
    FUZZ_CHECK(song.lastEventTick && *song.lastEventTick >= 0 && *song.lastEventTick <= song.lengthTicks);
    double previous = 0;
    for (std::int64_t tick = 0; tick <= song.lengthTicks; tick += std::max<std::int64_t>(song.lengthTicks / 64, 1)) {
        const double seconds = song.tempoMap.secondsAt(tick);
        FUZZ_CHECK(seconds >= previous);
        previous = seconds;
        if (seconds > kDaysOfMusic)
            continue;
        // Ticks too close to tell apart in seconds come back as the last.
        const std::int64_t back = song.tempoMap.tickAt(seconds);
        FUZZ_CHECK(back >= tick && song.tempoMap.secondsAt(back) == seconds);
    }
    const timeline::BarGrid bars(song.division, song.signatures);
    for (std::int64_t bar = 1; bar < 64; ++bar) {
        FUZZ_CHECK(bars.barLength(bar) >= 1);
        FUZZ_CHECK(bars.barStart(bar + 1) == bars.barStart(bar) + bars.barLength(bar));
        FUZZ_CHECK(bars.barAt(bars.barStart(bar)) == bar);
    }
}

// The mended file is what the synthesizer plays while the script follows
// the damaged file's timing: the two must not drift apart.
void checkMended(const midi::SmfReadResult &damaged)
{
    FUZZ_CHECK(damaged.damage.endsWith(u'。'));
    const midi::SmfReadResult mended = midi::readSmf(damaged.mended);
    FUZZ_CHECK(mended.ok() && !mended.isDamaged() && mended.mended.isEmpty());
    FUZZ_CHECK(mended.trackCount == damaged.trackCount);
    FUZZ_CHECK(mended.song.division == damaged.song.division);
    FUZZ_CHECK(mended.song.tempos == damaged.song.tempos);
    FUZZ_CHECK(mended.song.signatures == damaged.song.signatures);
    FUZZ_CHECK(mended.song.lastEventTick == damaged.song.lastEventTick);
    FUZZ_CHECK(mended.song.lengthTicks == damaged.song.lengthTicks);
}

const QByteArray kScript("@wait(2,24)\r\n@wmode(11,1)\r\n|sa|_ku_ra\r\n@rest(1,12)\r\n@End()\r\nA\r\n@fade(0,1,5)");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const midi::SmfReadResult read = midi::readSmf(bytes);
    // A refusal is one of the reader's own sentences, and nothing is used.
    if (!read.ok()) {
        FUZZ_CHECK(read.error.endsWith(u'。'));
        FUZZ_CHECK(!read.isDamaged() && read.mended.isEmpty());
        return 0;
    }
    checkTiming(read.song);
    if (read.isDamaged())
        checkMended(read);
    else
        FUZZ_CHECK(read.mended.isEmpty());
    const timeline::ScriptBytesSource lines(kScript);
    timeline::ScriptTimeline timeline(read.song, lines);
    timeline.timeScript(lines.lineCount());
    const QList<timeline::Event> events = timeline.allEvents();
    FUZZ_CHECK(!events.isEmpty());
    FUZZ_CHECK(events.last().tick >= events.first().tick);
    return 0;
}
