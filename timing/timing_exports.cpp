// The Timing library's C entry points. Logic lives in the dialogs and the
// frame; each function here only names its hand-back rule.
#include "chr_twin.h"
#include "end_command.h"
#include "handback.h"
#include "menu_exports.h"
#include "timing_menu.h"

using timing::kResultBufferBytes;

NARUMO_EXPORT int EndSet(char *buf, int size)
{
    return frame::handBackFixed(buf, size, timing::kEndCommand);
}

NARUMO_EXPORT const char *EndChr(const char *arg)
{
    return frame::chrTwin<EndSet, kResultBufferBytes>(arg);
}

NARUMO_MENU_EXPORTS(timing::kMenu, kResultBufferBytes)
