/*
 * Lets the user switch the graphic display on or off. The on button starts checked, and OK writes
 * the @gon command from its state, then closes.
 */
#include "gon_dialog.h"

#include "gon_command.h"
#include "ui_gon_dialog.h"

namespace pixmor {

CGonDlg::CGonDlg() : ui(std::make_unique<Ui::GonDialog>()) { ui->setupUi(this); }

CGonDlg::~CGonDlg() = default;

void CGonDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->graphicOnButton, m_btnGraphicOn);
}

bool CGonDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strCommand.clear();
    m_btnGraphicOn->setChecked(true);
    return true;
}

void CGonDlg::OnOK()
{
    UpdateData(true);
    m_strCommand = composeGonCommand(m_btnGraphicOn->isChecked());
    EndDialog(frame::IDOK);
}

} // namespace pixmor
