// The two corners of a text-screen rectangle as the rectangle dialogs take
// them: four up-down edits, checked when the dialog composes its command.
#pragma once

#include "text_screen.h"

#include <optional>

namespace frame {
class UpDown;
}

namespace text {

struct RectangleSpins {
    frame::UpDown *left;
    frame::UpDown *top;
    frame::UpDown *right;
    frame::UpDown *bottom;
};

// Sets the ranges (columns and rows) and shows the whole screen.
void startRectangle(const RectangleSpins &spins);

// The rectangle typed into the edits. A number outside its range, checked
// in reading order, or a first corner right of or below the second is
// refused with a message; then nothing is returned and the dialog stays
// open as the user left it.
std::optional<TextRectangle> checkedRectangle(const RectangleSpins &spins);

} // namespace text
