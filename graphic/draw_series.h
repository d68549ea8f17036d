// The line and circle commands share how a series of commands steps from a
// first set of values to a second one, and how each command is written:
// "@name(" the stepped values at "%3d", colour "%2d", mode "%d", style
// "%2d", ")" and the line end.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace pixmor {

// A number as the user typed it, read as atoi reads it (leading blanks, a
// sign, the digits up to the first non-digit, 0 when there are none), but
// held at the limits of int where atoi would wrap around.
int readSaturated(const QString &text);

// One stepped value: the first command of a series takes `first`, the last
// takes `second`.
struct SeriesRange {
    int first = 0;
    int second = 0;
};

// The value of command `index` (0 to count - 1) of a series of `count`:
// first + index * (second - first) / (count - 1), computed exactly and
// truncated toward zero; `first` alone when count is 1.
int seriesValue(SeriesRange range, int index, int count);

struct DrawSeries {
    QByteArray name; // "@gline"
    std::vector<SeriesRange> stepped;
    int colour = 0;
    int mode = 0;
    int style = 0;
    bool semicolon = true; // ";" before each line end
};

// The length in bytes of a series of `count` commands, held at the largest
// int. Worked out from how the values step, never by writing them, so any
// count answers at once.
int seriesLength(const DrawSeries &series, int count);

struct ComposedSeries {
    // The commands, each followed by its line end; empty when they do not
    // fit in `capacity` bytes with a terminating zero.
    QByteArray text;
    // Their full length, as seriesLength gives it, also when they do not fit.
    int length = 0;
};

// A text that could not be handed back is never built, however long.
ComposedSeries composeSeries(const DrawSeries &series, int count, int capacity);

// The largest count, up to `count`, whose series fits in `capacity` bytes
// with a terminating zero; 0 when not even one command does.
int largestCountThatFits(const DrawSeries &series, int count, int capacity);

} // namespace pixmor
