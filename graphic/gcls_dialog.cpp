/*
 * Lets the user pick the planes to clear. Every box starts ticked, and OK reads the boxes back
 * through the data exchange, turns them into a mask and stores the @gcls command in m_strCommand
 * before closing.
 */
#include "gcls_dialog.h"

#include "gcls_command.h"
#include "ui_gcls_dialog.h"

namespace pixmor {

CGclsDlg::CGclsDlg() : ui(std::make_unique<Ui::GclsDialog>()) { ui->setupUi(this); }

CGclsDlg::~CGclsDlg() = default;

void CGclsDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Check(dx, ui->ePlaneBox, m_bEPlane);
    frame::DDX_Check(dx, ui->greenPlaneBox, m_bGreenPlane);
    frame::DDX_Check(dx, ui->redPlaneBox, m_bRedPlane);
    frame::DDX_Check(dx, ui->bluePlaneBox, m_bBluePlane);
}

bool CGclsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bBluePlane = m_bRedPlane = m_bGreenPlane = m_bEPlane = 1;
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CGclsDlg::OnOK()
{
    UpdateData(true);
    // Any non-zero check value counts as ticked.
    m_strCommand = composeGclsCommand(
        planeMask(m_bBluePlane != 0, m_bRedPlane != 0, m_bGreenPlane != 0, m_bEPlane != 0));
    EndDialog(frame::IDOK);
}

} // namespace pixmor
