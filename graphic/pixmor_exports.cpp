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

// Drawing: lines, rectangles and circles, single or in a series. A series
// that would not fit the caller's buffer is refused in the dialog itself,
// which therefore learns the buffer's size.
#include "gcircle_dialog.h"
#include "gline_dialog.h"
#include "run_dialog.h"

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
// End of drawing.

NARUMO_MENU_EXPORTS(pixmor::kMenu, kResultBufferBytes)
