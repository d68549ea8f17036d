#include "lock_state.h"

#include <QGuiApplication>

#ifdef NARUMO_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace narumo {
namespace {

#ifdef NARUMO_HAVE_XKB
// The keyboard extension names its indicators; the names are stable across
// keymaps, the bit positions are not.
bool indicatorOn(Display *display, const char *name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}
#endif

} // namespace

LockStates queryLockStates()
{
    LockStates states;
#ifdef NARUMO_HAVE_XKB
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return states;
    Display *display = x11->display();
    states.kana = indicatorOn(display, "Kana");
    states.caps = indicatorOn(display, "Caps Lock");
    states.num = indicatorOn(display, "Num Lock");
    states.scroll = indicatorOn(display, "Scroll Lock");
#endif
    return states;
}

} // namespace narumo
