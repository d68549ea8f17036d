// @offset: the value added to every @wait that follows.
#pragma once

#include <QString>

namespace timing {

// "@offset(value) " with the text exactly as the user typed it: empty, with
// leading zeros or beyond the up-down's range alike.
QString composeOffsetCommand(const QString &offset);

} // namespace timing
