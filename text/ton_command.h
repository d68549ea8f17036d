// @ton: switches the text screen off or on, or on with characters of
// double width (40 columns).
#pragma once

#include <QString>

namespace text {

// The modes, numbered as the dialog's buttons are ordered.
enum TonMode : int {
    kTextOff = 0,
    kTextOn = 1,
    kTextOnDoubleWidth = 2,
};

// "@ton(mode) ".
QString composeTonCommand(int mode);

} // namespace text
