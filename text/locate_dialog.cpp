/*
 * Runs the position dialog. The constructor makes both edits accept only digits and sets each
 * up-down to step its edit. OnInitDialog sets the ranges from 1 to kColumns and 1 to kRows and
 * starts both at 1. OnOK checks the column, then the row. The first number refused stops it and
 * leaves the dialog open; otherwise m_strCommand receives the @locate command and the dialog ends
 * with IDOK.
 */
#include "locate_dialog.h"

#include "digits_only.h"
#include "locate_command.h"
#include "number_field.h"
#include "text_screen.h"
#include "ui_locate_dialog.h"

namespace text {

CLocateDlg::CLocateDlg() : ui(std::make_unique<Ui::LocateDialog>())
{
    ui->setupUi(this);
    frame::makeDigitsOnly(ui->columnEdit);
    ui->columnSpin->setBuddy(ui->columnEdit);
    frame::makeDigitsOnly(ui->rowEdit);
    ui->rowSpin->setBuddy(ui->rowEdit);
}

CLocateDlg::~CLocateDlg() = default;

void CLocateDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->columnSpin, m_spinColumn);
    frame::DDX_Control(dx, ui->rowSpin, m_spinRow);
}

bool CLocateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinColumn->setRange(1, kColumns);
    m_spinColumn->setPos(1);
    m_spinRow->setRange(1, kRows);
    m_spinRow->setPos(1);
    m_strCommand.clear();
    return true;
}

void CLocateDlg::OnOK()
{
    UpdateData(true);
    // The captions name the field in the message that checkedNumber shows when it refuses a value.
    const std::optional<int> column = frame::checkedNumber(m_spinColumn, QStringLiteral("桁"));
    if (!column)
        return;
    const std::optional<int> row = frame::checkedNumber(m_spinRow, QStringLiteral("行"));
    if (!row)
        return;
    m_strCommand = composeLocateCommand(*column, *row);
    EndDialog(frame::IDOK);
}

} // namespace text
