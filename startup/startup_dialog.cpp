/*
 * Runs the start-up dialog: OnInitDialog sets the version range and start value and clears the
 * command; OnOK writes the @startup command and closes with IDOK only once a version number has
 * been obtained.
 */
#include "startup_dialog.h"

#include "digits_only.h"
#include "number_field.h"
#include "startup_command.h"
#include "ui_startup_dialog.h"

namespace startup {

CStartupDlg::CStartupDlg() : ui(std::make_unique<Ui::StartupDialog>())
{
    ui->setupUi(this);
    frame::makeDigitsOnly(ui->versionEdit);
    ui->versionSpin->setBuddy(ui->versionEdit);
}

CStartupDlg::~CStartupDlg() = default;

void CStartupDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->versionSpin, m_spinVersion);
}

bool CStartupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinVersion->setRange(kLowestVersion, kHighestVersion);
    m_spinVersion->setPos(kStartVersion);
    m_strCommand.clear();
    return true;
}

void CStartupDlg::OnOK()
{
    UpdateData(true);
    const std::optional<int> version = frame::checkedNumber(m_spinVersion, ui->versionLabel->text());
    // With no number back, the dialog stays open and m_strCommand is left unchanged.
    if (!version)
        return;
    m_strCommand = composeStartupCommand(*version);
    EndDialog(frame::IDOK);
}

} // namespace startup
