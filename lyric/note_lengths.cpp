#include "note_lengths.h"

#include <algorithm>

namespace lyric {

int displayStep(int timing) { return 1 << (5 - timing); }

int noteLength(int lengthIndex)
{
    if (lengthIndex == 0)
        return 32;
    if (lengthIndex % 2 == 1)
        return 1 << ((9 - lengthIndex) / 2);
    return 3 << ((8 - lengthIndex) / 2);
}

int restLength(int restIndex) { return 32 >> restIndex; }

bool isNoteLengthEnabled(int lengthIndex, int timing)
{
    return lengthIndex == 0 || lengthIndex < 2 * timing;
}

bool isRestEnabled(int restIndex, int timing) { return restIndex == 0 || restIndex <= timing; }

int extraSteps(int timing, int lengthIndex, const RestChoice &rests)
{
    const int step = displayStep(timing);
    int count = noteLength(lengthIndex) / step - 1;
    for (int p = 0; p < kRestCount; ++p)
        if (rests[size_t(p)])
            count += restLength(p) / step;
    // A length shorter than one step is never offered, but a count below
    // zero must not reach the text whatever the caller passes.
    return std::max(count, 0);
}

} // namespace lyric
