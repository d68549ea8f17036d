// The Startup library's C entry points. Logic lives in the dialog and the
// frame; each function here only names its dialog and its hand-back rule.
#include "chr_twin.h"
#include "handback.h"
#include "menu_exports.h"
#include "run_dialog.h"
#include "startup_dialog.h"
#include "startup_menu.h"

NARUMO_EXPORT int StartupSet(char *buf, int size)
{
    using startup::CStartupDlg;
    return frame::handBackOrEmpty(buf, size,
                                  frame::runDialog<CStartupDlg>(&CStartupDlg::m_strCommand));
}

NARUMO_EXPORT const char *StartupChr(const char *arg)
{
    return frame::chrTwin<StartupSet, startup::kResultBufferBytes>(arg);
}

NARUMO_MENU_EXPORTS(startup::kMenu, startup::kResultBufferBytes)
