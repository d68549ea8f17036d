// @color: the attribute of the text written after it, read as the console
// sequence ESC [ n m.
#pragma once

#include <QString>

namespace text {

// Back to the normal attribute.
inline constexpr int kNormalAttribute = 0;

// 30 to 37 for the eight colours, 40 to 47 for the same colours reversed.
int colorAttribute(int colour, bool reverse);

// "@color(attribute) ".
QString composeColorCommand(int attribute);

} // namespace text
