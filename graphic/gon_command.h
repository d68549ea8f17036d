// @gon: switches the display of the graphic screen on or off.
#pragma once

#include <QString>

namespace pixmor {

// "@gon(1) " to show the graphic screen, "@gon(0) " to hide it.
QString composeGonCommand(bool graphicShown);

} // namespace pixmor
