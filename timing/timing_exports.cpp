// The Timing library's C entry points. Logic lives in the dialogs and the
// frame; each function here only names its dialog and its hand-back rule.
#include "chr_twin.h"
#include "end_command.h"
#include "handback.h"
#include "menu_exports.h"
#include "offset_dialog.h"
#include "run_dialog.h"
#include "timing_menu.h"
#include "wait_dialog.h"
#include "wmode_dialog.h"

using timing::kResultBufferBytes;

// Runs the display-mode dialog and hands back its command under handBackOrKeep. The wait and
// offset entries use the empty-on-cancel variant instead.
NARUMO_EXPORT int WmodeSet(char *buf, int size)
{
    using timing::CWmodeDlg;
    return frame::handBackOrKeep(buf, size, frame::runDialog<CWmodeDlg>(&CWmodeDlg::m_strCommand));
}

// Gives WmodeSet its Chr form through chrTwin, with the same result-buffer size as the menu
// exports.
NARUMO_EXPORT const char *WmodeChr(const char *arg)
{
    return frame::chrTwin<WmodeSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int WaitSet(char *buf, int size)
{
    using timing::CWaitDlg;
    // Same pattern as WmodeSet, with the empty-on-cancel hand-back rule that the offset entry
    // shares.
    return frame::handBackOrKeepEmptyOnCancel(buf, size,
                                              frame::runDialog<CWaitDlg>(&CWaitDlg::m_strCommand));
}

NARUMO_EXPORT const char *WaitChr(const char *arg)
{
    return frame::chrTwin<WaitSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int OffsetSet(char *buf, int size)
{
    using timing::COffsetDlg;
    return frame::handBackOrKeepEmptyOnCancel(
        buf, size, frame::runDialog<COffsetDlg>(&COffsetDlg::m_strCommand));
}

NARUMO_EXPORT const char *OffsetChr(const char *arg)
{
    return frame::chrTwin<OffsetSet, kResultBufferBytes>(arg);
}

// Opens no dialog: the fixed @End text, line break included, is handed back as it stands.
NARUMO_EXPORT int EndSet(char *buf, int size)
{
    return frame::handBackFixed(buf, size, timing::kEndCommand);
}

NARUMO_EXPORT const char *EndChr(const char *arg)
{
    return frame::chrTwin<EndSet, kResultBufferBytes>(arg);
}

// Exports the menu entry points over kMenu, whose Chr names match the functions above.
NARUMO_MENU_EXPORTS(timing::kMenu, kResultBufferBytes)
