// libFuzzer target: any lyric line splits into units that, written one
// after the other, give the line without its bars (up to an unclosed bar),
// and timing them composes each unit followed by "_" characters only.
#include "lyric_command.h"
#include "lyric_units.h"
#include "note_lengths.h"

#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

// Units are joined bare, without any bars that unitAsWritten may add back, so they are compared
// against the line with its bars removed; only a prefix is required.
void checkUnits(QByteArrayView lyric)
{
    QByteArray joined;
    for (const QByteArray &unit : lyric::splitIntoUnits(lyric)) {
        const QByteArray written = lyric::unitAsWritten(unit);
        FUZZ_CHECK(written == unit || written == '|' + unit + '|');
        joined += unit;
    }
    FUZZ_CHECK(lyric::removeBars(lyric).startsWith(joined));
}

void checkConversion(QByteArrayView lyric, int timing, int lengthIndex,
                     const lyric::RestChoice &rests, qsizetype giveUpAt)
{
    // timed counts units handed to the callback, and the unit whose index equals giveUpAt is
    // refused. With giveUpAt 2 and three units, units 0 and 1 are composed, the third gets nullopt
    // and timed ends at 3, so 2 < 3 and the result must be empty; with only two units timed ends
    // at 2 and expected is required.
    qsizetype timed = 0;
    QByteArray expected;
    const QByteArray converted = lyric::ConvertLyric(lyric, [&](const QByteArray &unit)
                                                         -> std::optional<QByteArray> {
        if (timed++ == giveUpAt)
            return std::nullopt;
        const QByteArray composed = lyric::ComposeUnit(unit, timing, lengthIndex, rests);
        // A length index of -1, which the entry point can draw, must compose nothing.
        if (lengthIndex < 0) {
            FUZZ_CHECK(composed.isEmpty());
        } else {
            const QByteArray written = lyric::unitAsWritten(unit);
            FUZZ_CHECK(composed.startsWith(written));
            // The tail after the written unit must be all underscores: its count of '_' equals its
            // length.
            FUZZ_CHECK(composed.sliced(written.size()).count('_') == composed.size() - written.size());
        }
        expected += composed;
        return composed;
    });
    FUZZ_CHECK(converted == (giveUpAt < timed ? QByteArray() : expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int timing = input.ConsumeIntegralInRange(0, lyric::kDisplayTimingCount - 1);
    // The range starts one below the first note length, so the empty-composition branch is
    // reached.
    const int lengthIndex = input.ConsumeIntegralInRange(-1, lyric::kNoteLengthCount - 1);
    lyric::RestChoice rests{};
    for (bool &rest : rests)
        rest = input.ConsumeBool();
    const auto giveUpAt = input.ConsumeIntegralInRange<qsizetype>(0, 64);
    const QByteArray argument = QByteArray::fromStdString(input.ConsumeRandomLengthString(8));
    const QByteArray output = QByteArray::fromStdString(input.ConsumeRandomLengthString(64));
    // The lyric line takes every byte left after the bounded choices and strings above.
    const QByteArray lyricLine = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());

    checkUnits(lyricLine);
    checkConversion(lyricLine, timing, lengthIndex, rests, giveUpAt);
    const QByteArray handed = lyric::composeLyricText(argument, lyricLine, output);
    // Empty output must give empty handed text.
    FUZZ_CHECK(handed.endsWith(output) && (!output.isEmpty() || handed.isEmpty()));
    return 0;
}
