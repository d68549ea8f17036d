// The Pixmor library's C entry points. Logic lives in the dialogs and the
// frame; each function here only names its hand-back rule.
#include "chr_twin.h"
#include "ginit_command.h"
#include "handback.h"
#include "menu_exports.h"
#include "pixmor_menu.h"

using pixmor::kResultBufferBytes;

NARUMO_EXPORT int GinitSet(char *buf, int size)
{
    return frame::handBackFixed(buf, size, pixmor::kGinitCommand);
}

NARUMO_EXPORT const char *GinitChr(const char *arg)
{
    return frame::chrTwin<GinitSet, kResultBufferBytes>(arg);
}

NARUMO_MENU_EXPORTS(pixmor::kMenu, kResultBufferBytes)
