#include "gscreen_command.h"

namespace pixmor {

QString composeGscreenCommand(int activePage, int displayPage)
{
    return QString::asprintf("@gscreen(%d,%d) ", activePage, displayPage);
}

} // namespace pixmor
