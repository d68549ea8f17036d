// The Lyric library's C entry points. Logic lives in the dialogs and the
// frame; each function here only names its hand-back rule.
#include "lyric_menu.h"
#include "menu_exports.h"

NARUMO_MENU_EXPORTS(lyric::kMenu, lyric::kResultBufferBytes)
