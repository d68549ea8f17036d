// The frame of every dialog entry point: start the application if the host
// has none, build the dialog without a parent, run it, and give back the
// composed text in code page 932 after OK. A host whose Qt application
// cannot show widgets gets the failure instead of an abort.
#pragma once

#include "application_guard.h"
#include "cp932.h"
#include "dialog.h"
#include "handback.h"

#include <QString>
#include <concepts>

namespace frame {

// The argument text that the caller put into buf, decoded. Entry points
// read it before their dialog starts.
QString argumentText(const char *buf, int size);

// Runs Dialog modally. `prepare` sees the dialog before it starts (to hand
// it the argument text); `text` is the member that holds the composed text.
template <class Dialog, class Prepare>
    requires std::derived_from<Dialog, CDialog>
DialogResult runDialog(QString Dialog::*text, Prepare &&prepare)
{
    ApplicationGuard application; // outlives the dialog: declared first
    if (!application.canShowWidgets())
        return DialogResult::failedToRun();
    Dialog dialog;
    prepare(dialog);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return cp932::encode(dialog.*text);
}

template <class Dialog>
    requires std::derived_from<Dialog, CDialog>
DialogResult runDialog(QString Dialog::*text)
{
    return runDialog<Dialog>(text, [](Dialog &) {});
}

} // namespace frame
