// The Pixmor library's C entry points. Logic lives in the dialogs and the
// frame; each function here only names its dialog and its hand-back rule.
#include "chr_twin.h"
#include "fade_dialog.h"
#include "gcircle_dialog.h"
#include "gcls_dialog.h"
#include "ginit_command.h"
#include "gline_dialog.h"
#include "gmove_dialog.h"
#include "gon_dialog.h"
#include "gscreen_dialog.h"
#include "handback.h"
#include "image_load_dialog.h"
#include "menu_exports.h"
#include "pal_dialog.h"
#include "palrev_dialog.h"
#include "pixmor_menu.h"
#include "run_dialog.h"

using pixmor::kResultBufferBytes;

NARUMO_EXPORT int GinitSet(char *buf, int size)
{
    return frame::handBackFixed(buf, size, pixmor::kGinitCommand);
}

NARUMO_EXPORT const char *GinitChr(const char *arg)
{
    return frame::chrTwin<GinitSet, kResultBufferBytes>(arg);
}

// --- drawing: lines, rectangles and circles, single or in a series ------
// A series that would not fit the caller's buffer is refused in the dialog
// itself, which therefore learns the buffer's size.
NARUMO_EXPORT int GlineSet(char *buf, int size)
{
    using pixmor::CGlineDlg;
    auto tellBufferSize = [size](CGlineDlg &dialog) { dialog.m_nBufferSize = size; };
    return frame::handBackOrEmpty(
        buf, size, frame::runDialog<CGlineDlg>(&CGlineDlg::m_strCommand, tellBufferSize));
}

NARUMO_EXPORT const char *GlineChr(const char *arg)
{
    return frame::chrTwin<GlineSet, pixmor::kSeriesBufferBytes>(arg);
}

NARUMO_EXPORT int GcircleSet(char *buf, int size)
{
    using pixmor::CGcircleDlg;
    auto tellBufferSize = [size](CGcircleDlg &dialog) { dialog.m_nBufferSize = size; };
    return frame::handBackOrEmpty(
        buf, size, frame::runDialog<CGcircleDlg>(&CGcircleDlg::m_strCommand, tellBufferSize));
}

NARUMO_EXPORT const char *GcircleChr(const char *arg)
{
    return frame::chrTwin<GcircleSet, pixmor::kSeriesBufferBytes>(arg);
}

// --- Move/copy, image load and screen commands -------------------------

NARUMO_EXPORT int GclsSet(char *buf, int size)
{
    using pixmor::CGclsDlg;
    return frame::handBackOrEmpty(buf, size, frame::runDialog<CGclsDlg>(&CGclsDlg::m_strCommand));
}

NARUMO_EXPORT const char *GclsChr(const char *arg)
{
    return frame::chrTwin<GclsSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int GscreenSet(char *buf, int size)
{
    using pixmor::CGscreenDlg;
    return frame::handBackOrEmpty(buf, size,
                                  frame::runDialog<CGscreenDlg>(&CGscreenDlg::m_strCommand));
}

NARUMO_EXPORT const char *GscreenChr(const char *arg)
{
    return frame::chrTwin<GscreenSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int GonSet(char *buf, int size)
{
    using pixmor::CGonDlg;
    return frame::handBackOrEmpty(buf, size, frame::runDialog<CGonDlg>(&CGonDlg::m_strCommand));
}

NARUMO_EXPORT const char *GonChr(const char *arg)
{
    return frame::chrTwin<GonSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int GmoveSet(char *buf, int size)
{
    using pixmor::CGmoveDlg;
    return frame::handBackOrEmpty(buf, size, frame::runDialog<CGmoveDlg>(&CGmoveDlg::m_strCommand));
}

NARUMO_EXPORT const char *GmoveChr(const char *arg)
{
    return frame::chrTwin<GmoveSet, kResultBufferBytes>(arg);
}

// The argument is the script's folder, whose image files the dialog lists.
NARUMO_EXPORT int ImgSet(char *buf, int size)
{
    using pixmor::CImgDlg;
    const QString folder = frame::argumentText(buf, size);
    return frame::handBackOrEmpty(buf, size,
                                  frame::runDialog<CImgDlg>(&CImgDlg::m_strText, [&](CImgDlg &dialog) {
                                      if (!folder.isEmpty())
                                          dialog.m_strText = folder;
                                      // A name that would not fit is refused in the dialog.
                                      dialog.m_nBufferSize = size;
                                  }));
}

NARUMO_EXPORT const char *ImgChr(const char *arg)
{
    return frame::chrTwin<ImgSet, kResultBufferBytes>(arg);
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
    // A typed speed that would not fit is refused in the dialog.
    auto tellBufferSize = [size](CFadeDlg &dialog) { dialog.m_nBufferSize = size; };
    return frame::handBackOrEmpty(
        buf, size, frame::runDialog<CFadeDlg>(&CFadeDlg::m_strCommand, tellBufferSize));
}

NARUMO_EXPORT const char *FadeChr(const char *arg)
{
    return frame::chrTwin<FadeSet, kResultBufferBytes>(arg);
}

// ------------------------------------------------------------------------

NARUMO_MENU_EXPORTS(pixmor::kMenu, kResultBufferBytes)
