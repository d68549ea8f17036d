/*
 * Lets the user choose the active and displayed pages through two radio pairs, whose indices the
 * data exchange holds as page numbers. Both start on the front page, and OK composes @gscreen and
 * closes.
 */
#include "gscreen_dialog.h"

#include "gscreen_command.h"
#include "ui_gscreen_dialog.h"
#include "vram_page.h"

namespace pixmor {

CGscreenDlg::CGscreenDlg() : ui(std::make_unique<Ui::GscreenDialog>()) { ui->setupUi(this); }

CGscreenDlg::~CGscreenDlg() = default;

void CGscreenDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Radio(dx, {ui->activeFrontButton, ui->activeBackButton}, m_nActivePage);
    frame::DDX_Radio(dx, {ui->displayFrontButton, ui->displayBackButton}, m_nDisplayPage);
}

bool CGscreenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nActivePage = kFrontPage;
    m_nDisplayPage = kFrontPage;
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CGscreenDlg::OnOK()
{
    // Both radio indices must be pulled into the members before the command reads them.
    UpdateData(true);
    m_strCommand = composeGscreenCommand(m_nActivePage, m_nDisplayPage);
    EndDialog(frame::IDOK);
}

} // namespace pixmor
