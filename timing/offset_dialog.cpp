/*
 * Runs the offset dialog. The constructor limits the edit to digits and ties the up-down to it.
 * OnInitDialog resets both to 0 and clears the command. OnOK reads the edit back and turns its
 * text into the command.
 */
#include "offset_dialog.h"

#include "digits_only.h"
#include "offset_command.h"
#include "ui_offset_dialog.h"
#include "updown_range.h"

namespace timing {

COffsetDlg::COffsetDlg() : ui(std::make_unique<Ui::OffsetDialog>())
{
    ui->setupUi(this);
    frame::makeDigitsOnly(ui->offsetEdit);
    ui->offsetSpin->setBuddy(ui->offsetEdit);
}

COffsetDlg::~COffsetDlg() = default;

void COffsetDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->offsetSpin, m_spinOffset);
    frame::DDX_Text(dx, ui->offsetEdit, m_strOffset);
}

bool COffsetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinOffset->setRange(0, kUpDownMaximum);
    m_spinOffset->setPos(0);
    m_strCommand.clear();
    m_strOffset = QStringLiteral("0");
    UpdateData(false);
    return true;
}

void COffsetDlg::OnOK()
{
    // Reads the edit first, so the command uses what was last typed.
    UpdateData(true);
    m_strCommand = composeOffsetCommand(m_strOffset);
    EndDialog(frame::IDOK);
}

} // namespace timing
