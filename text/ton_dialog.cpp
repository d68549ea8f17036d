#include "ton_dialog.h"

#include "ton_command.h"
#include "ui_ton_dialog.h"

namespace text {

CTonDlg::CTonDlg() : ui(std::make_unique<Ui::TonDialog>()) { ui->setupUi(this); }

CTonDlg::~CTonDlg() = default;

void CTonDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Radio(dx, {ui->offButton, ui->onButton, ui->doubleWidthButton}, m_nMode);
}

bool CTonDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Switching the text back on is what the command is mostly used for.
    m_nMode = kTextOn;
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CTonDlg::OnOK()
{
    UpdateData(true);
    if (m_nMode < 0)
        return;
    m_strCommand = composeTonCommand(m_nMode);
    EndDialog(frame::IDOK);
}

} // namespace text
