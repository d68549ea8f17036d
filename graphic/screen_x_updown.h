// The X up-down of the move/copy and image dialogs: it steps by 8 over
// 0 to 640 and the edit shows one less than its position, so that the
// steps land on 7, 15, ... and the top step on 639, the last column of the
// screen.
#pragma once

namespace frame {
class UpDown;
}

namespace pixmor {

inline constexpr int kScreenXUpDownStep = 8;
// One past the last column: only the shown value p - 1 is a column.
inline constexpr int kScreenXUpDownTop = 640;

// Range and step of an X up-down.
void setUpScreenXUpDown(frame::UpDown *upDown);

// What the edit shows at a position: p - 1, and 0 at position 0.
int shownScreenX(int position);

} // namespace pixmor
