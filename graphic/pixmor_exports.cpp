// The Pixmor library's C entry points. Logic lives in the dialogs and the
// frame; each function here only names its dialog and its hand-back rule.
#include "chr_twin.h"
#include "ginit_command.h"
#include "handback.h"
#include "menu_exports.h"
#include "pixmor_menu.h"
#include "run_dialog.h"

// Palette setting, palette reverse and fade.
#include "fade_dialog.h"
#include "pal_dialog.h"
#include "palrev_dialog.h"

using pixmor::kResultBufferBytes;

NARUMO_EXPORT int GinitSet(char *buf, int size)
{
    return frame::handBackFixed(buf, size, pixmor::kGinitCommand);
}

NARUMO_EXPORT const char *GinitChr(const char *arg)
{
    return frame::chrTwin<GinitSet, kResultBufferBytes>(arg);
}

// --- palette setting, palette reverse and fade -------------------------

NARUMO_EXPORT int PalSet(char *buf, int size)
{
    using pixmor::CPalDlg;
    // The editor passes the line the selection starts in; a @pal line
    // there opens the dialog with its colours.
    const QString line = frame::argumentText(buf, size);
    const auto takeLine = [&](CPalDlg &dialog) {
        if (!line.isEmpty())
            dialog.m_strText = line;
    };
    return frame::handBackOrEmpty(buf, size,
                                  frame::runDialog<CPalDlg>(&CPalDlg::m_strText, takeLine));
}

NARUMO_EXPORT const char *PalChr(const char *arg)
{
    return frame::chrTwin<PalSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int PalrevSet(char *buf, int size)
{
    using pixmor::CPalrevDlg;
    return frame::handBackOrEmpty(buf, size,
                                  frame::runDialog<CPalrevDlg>(&CPalrevDlg::m_strCommand));
}

NARUMO_EXPORT const char *PalrevChr(const char *arg)
{
    return frame::chrTwin<PalrevSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int FadeSet(char *buf, int size)
{
    using pixmor::CFadeDlg;
    return frame::handBackOrEmpty(buf, size, frame::runDialog<CFadeDlg>(&CFadeDlg::m_strCommand));
}

NARUMO_EXPORT const char *FadeChr(const char *arg)
{
    return frame::chrTwin<FadeSet, kResultBufferBytes>(arg);
}

// ------------------------------------------------------------------------

NARUMO_MENU_EXPORTS(pixmor::kMenu, kResultBufferBytes)
