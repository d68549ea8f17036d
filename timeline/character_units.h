// A text line shown a character at a time is cut into units, each shown
// at a step of its own: a character (a double-byte character is one), a
// group between two "|" shown at once (an unclosed one runs to the line's
// end; inside it "_" and "\" are characters), a "_" that shows nothing but
// takes its step, and "\x" that shows x (only the first byte of a
// double-byte x), after which x is read again.
#pragma once

#include "problem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace timeline {

struct CharacterUnit {
    script::ByteRange range; // in the text, marks included
    QByteArray shown;        // nothing for a pause
    bool pause = false;      // a "_": a step with nothing shown
};

// The units of `text` (without its final ";"), in order.
QList<CharacterUnit> characterUnits(QByteArrayView text);

} // namespace timeline
