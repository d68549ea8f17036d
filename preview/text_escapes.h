// The escape sequences that players' text screens act on, in text lines
// and in @esc: ESC [ then numbers separated by ";" and a final letter.
//   m  the attributes, one per number in turn (setAttribute)
//   J  2: the whole screen blank and the cursor home; 1: from the top to
//      the cursor; none or 0: from the cursor to the end
//   K  none or 0: to the end of the row; 1: from its start; 2: all of it
//   H, f  row;column, from 1
//   A, B, C, D  up, down, right, left, by the number (1 when none)
//   s, u  keep and bring back the cursor and the attribute
// Others are read and ignored.
#pragma once

#include "screen.h"

#include <QByteArrayView>

namespace preview {

// Runs the sequence whose ESC stands at `at`; returns where the text goes
// on. An ESC that starts no sequence is dropped alone.
qsizetype runEscape(TextScreen &text, QByteArrayView bytes, qsizetype at);

} // namespace preview
