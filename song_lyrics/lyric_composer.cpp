#include "lyric_composer.h"

#include "bar_grid.h"
#include "cp932.h"

namespace song_lyrics {
namespace {

// A longer line is cut by players into pieces read as lines of their own.
constexpr qsizetype kMaxLineBytes = 254;
// The @wait step counts 48 to the quarter note.
constexpr std::int64_t kWaitStepsPerQuarter = 48;

struct WaitTarget {
    std::int64_t bar = 1;
    std::int64_t step = 0;
    std::int64_t tick = 0;
};

// The moment a @wait can name that is nearest the tick.
WaitTarget nearestWait(const timeline::BarGrid &bars, int division, std::int64_t tick)
{
    const std::int64_t bar = bars.barAt(tick);
    const std::int64_t start = bars.barStart(bar);
    const std::int64_t length = bars.barLength(bar);
    const std::int64_t below = (tick - start) * kWaitStepsPerQuarter / division;
    WaitTarget best{bar, 0, start};
    for (std::int64_t step = std::max<std::int64_t>(below - 1, 0); step <= below + 1; ++step) {
        const std::int64_t at = start + step * division / kWaitStepsPerQuarter;
        if (at >= start + length)
            break;
        if (std::abs(at - tick) < std::abs(best.tick - tick))
            best = WaitTarget{bar, step, at};
    }
    const std::int64_t next = start + length;
    if (std::abs(next - tick) < std::abs(best.tick - tick))
        best = WaitTarget{bar + 1, 0, next};
    return best;
}

// A unit as written: one character alone, more between "|" bars. A line
// must not begin with "@" or "^" (a command line) nor end in ";" (no line
// end), so those stand in bars too.
QByteArray unitBytes(const QString &text)
{
    const QByteArray bytes = cp932::cutToFit(cp932::encode(text), kMaxLineBytes - 3);
    const bool single = cp932::countChars(bytes) == 1;
    if (single && text != u"@" && text != u"^" && text != u";")
        return bytes;
    return '|' + bytes + '|';
}

class Composer {
public:
    Composer(const midi::SongTiming &song, ComposeOptions options)
        : m_bars(song.division, song.signatures),
          m_division(song.division),
          m_step(std::max<std::int64_t>(1, std::int64_t(options.displayStep + 1) * song.division / 24)),
          m_options(options)
    {
        m_out += QByteArray("@wmode(") + QByteArray::number(options.displayStep) + ",1);\r\n";
    }

    void title(const QStringList &titles)
    {
        if (!m_options.titleLine || titles.isEmpty())
            return;
        // Shown at once, before the lyrics, it takes its step and its line
        // end.
        const QByteArray text = cp932::cutToFit(cp932::encode(titles.join(u' ')), kMaxLineBytes - 2);
        m_out += '|' + text + "|\r\n";
        m_cursor += 2 * m_step;
    }

    void line(const LyricLine &syllables)
    {
        qsizetype first = 0;
        while (first < syllables.size())
            first = piece(syllables, first);
    }

    QByteArray finish() { return std::move(m_out); }

private:
    // Writes a line from syllable `first` on, as far as it fits; where the
    // next line starts.
    qsizetype piece(const LyricLine &syllables, qsizetype first)
    {
        const WaitTarget wait = nearestWait(m_bars, m_division, syllables[first].tick);
        std::int64_t lineStart = m_cursor;
        if (wait.tick >= m_cursor) {
            m_out += "@wait(" + QByteArray::number(wait.bar) + ',' + QByteArray::number(wait.step) + ");\r\n";
            lineStart = wait.tick;
        }
        QByteArray text;
        QString unit;
        std::int64_t unitStep = -1;
        std::int64_t lastStep = -1; // of the last unit written
        qsizetype unitFirst = first; // the unit's first syllable
        const auto writeUnit = [&] {
            const QByteArray bytes = QByteArray(unitStep - lastStep - 1, '_') + unitBytes(unit);
            // Room is left for the ";" that joins the rest on.
            if (lastStep >= 0 && text.size() + bytes.size() > kMaxLineBytes - 1)
                return false;
            text += bytes;
            lastStep = unitStep;
            return true;
        };
        // A line too long for players goes on after a ";", which takes no
        // step of its own, so the rest keeps its steps.
        const auto endLine = [&](qsizetype next) {
            const bool goesOn = next < syllables.size();
            m_out += text + (goesOn ? ";\r\n" : "\r\n");
            m_cursor = lineStart + (lastStep + (goesOn ? 1 : 2)) * m_step;
            return next;
        };
        for (qsizetype next = first; next < syllables.size(); ++next) {
            const Syllable &syllable = syllables[next];
            const std::int64_t step = nearestStep(syllable.tick - lineStart);
            if (unitStep >= 0 && step <= unitStep) {
                unit += syllable.text; // on the same step: shown at once
                continue;
            }
            if (unitStep >= 0 && !writeUnit())
                return endLine(unitFirst);
            unit = syllable.text;
            unitStep = step;
            unitFirst = next;
        }
        if (!writeUnit())
            return endLine(unitFirst);
        return endLine(syllables.size());
    }

    std::int64_t nearestStep(std::int64_t ticks) const
    {
        return ticks <= 0 ? 0 : (2 * ticks + m_step) / (2 * m_step);
    }

    timeline::BarGrid m_bars;
    int m_division;
    std::int64_t m_step; // the display step in ticks
    ComposeOptions m_options;
    QByteArray m_out;
    std::int64_t m_cursor = 0; // where the script stands after the lines so far
};

} // namespace

QByteArray composeLyricLines(const SongLyrics &lyrics, const midi::SongTiming &song, ComposeOptions options)
{
    Composer composer(song, options);
    composer.title(lyrics.titles);
    for (const LyricLine &line : lyrics.lines)
        composer.line(line);
    return composer.finish();
}

} // namespace song_lyrics
