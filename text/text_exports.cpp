// The Text library's C entry points. Logic lives in the dialogs and the
// frame; each function here only names its dialog and its hand-back rule.
#include "chr_twin.h"
#include "color_dialog.h"
#include "handback.h"
#include "locate_dialog.h"
#include "menu_exports.h"
#include "run_dialog.h"
#include "scroll_dialog.h"
#include "tcls_dialog.h"
#include "text_menu.h"
#include "ton_dialog.h"

using text::kResultBufferBytes;

namespace {

// Every text command hands back by the same rule: the command after OK
// when it fits, otherwise the empty text; the empty text after Cancel.
template <class Dialog>
int runAndHandBack(char *buf, int size)
{
    return frame::handBackOrEmpty(buf, size, frame::runDialog<Dialog>(&Dialog::m_strCommand));
}

} // namespace

NARUMO_EXPORT int LocateSet(char *buf, int size) { return runAndHandBack<text::CLocateDlg>(buf, size); }

NARUMO_EXPORT const char *LocateChr(const char *arg)
{
    return frame::chrTwin<LocateSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int TonSet(char *buf, int size) { return runAndHandBack<text::CTonDlg>(buf, size); }

NARUMO_EXPORT const char *TonChr(const char *arg)
{
    return frame::chrTwin<TonSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int ColorSet(char *buf, int size) { return runAndHandBack<text::CColorDlg>(buf, size); }

NARUMO_EXPORT const char *ColorChr(const char *arg)
{
    return frame::chrTwin<ColorSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int TclsSet(char *buf, int size) { return runAndHandBack<text::CTclsDlg>(buf, size); }

NARUMO_EXPORT const char *TclsChr(const char *arg)
{
    return frame::chrTwin<TclsSet, kResultBufferBytes>(arg);
}

NARUMO_EXPORT int ScrollSet(char *buf, int size) { return runAndHandBack<text::CScrollDlg>(buf, size); }

NARUMO_EXPORT const char *ScrollChr(const char *arg)
{
    return frame::chrTwin<ScrollSet, kResultBufferBytes>(arg);
}

NARUMO_MENU_EXPORTS(text::kMenu, kResultBufferBytes)
