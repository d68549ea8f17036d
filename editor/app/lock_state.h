// The keyboard's lock states, where the platform tells them.
#pragma once

namespace narumo {

struct LockStates {
    bool kana = false;
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The states of the keyboard's indicators. On a platform that does not
// tell them (anything but X11 here), all are off.
LockStates queryLockStates();

} // namespace narumo
