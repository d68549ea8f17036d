// @gscreen: the page that drawing goes to and the page that is shown.
#pragma once

#include <QString>

namespace pixmor {

// "@gscreen(active,display) " with the pages 0 (front) or 1 (back).
QString composeGscreenCommand(int activePage, int displayPage);

} // namespace pixmor
