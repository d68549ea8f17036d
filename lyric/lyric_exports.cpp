// The Lyric library's C entry points. Logic lives in the dialogs and the
// frame; each function here only names its dialog and its hand-back rule.
#include "chr_twin.h"
#include "handback.h"
#include "lyric_dialog.h"
#include "lyric_menu.h"
#include "menu_exports.h"
#include "run_dialog.h"

using lyric::kResultBufferBytes;

NARUMO_EXPORT int LyricSet(char *buf, int size)
{
    using lyric::CLyricDlg;
    const QString argument = frame::argumentText(buf, size);
    // The dialog refuses at OK a text that would not fit, so whatever it
    // hands back is written whole.
    return frame::handBackOrEmpty(
        buf, size, frame::runDialog<CLyricDlg>(&CLyricDlg::m_strText, [&](CLyricDlg &dialog) {
            dialog.m_strText = argument;
            dialog.m_nBufferSize = size;
        }));
}

NARUMO_EXPORT const char *LyricChr(const char *arg)
{
    return frame::chrTwin<LyricSet, kResultBufferBytes>(arg);
}

NARUMO_MENU_EXPORTS(lyric::kMenu, kResultBufferBytes)
