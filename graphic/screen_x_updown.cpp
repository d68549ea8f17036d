/*
 * Gives an X up-down its step and range, and maps its positions to the shown columns.
 */
#include "screen_x_updown.h"

#include "updown.h"

namespace pixmor {

void setUpScreenXUpDown(frame::UpDown *upDown)
{
    upDown->setAccel(kScreenXUpDownStep);
    upDown->setRange(0, kScreenXUpDownTop);
}

int shownScreenX(int position) { return position >= 1 ? position - 1 : 0; }

} // namespace pixmor
