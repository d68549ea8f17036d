/*
 * Runs the palette reverse dialog: a check box chooses the current palette or a memory picked from
 * or typed into the combo box, and OK passes both to composePalrevCommand, storing its text in
 * m_strCommand or showing the range message. m_cmbMemory comes from the data exchange, so handlers
 * use it only after UpdateData.
 */
#include "palrev_dialog.h"

#include "full_width_input.h"
#include "palrev_command.h"
#include "ui_palrev_dialog.h"

#include <QComboBox>

namespace pixmor {
namespace {

const QString kCaption = QStringLiteral("パレット反転");
// Built once from the range constants, so the message names 1 and 19.
const QString kMemoryOutOfRange =
    QStringLiteral("反転するパレットメモリ番号を%1～%2で指定してください")
        .arg(kFirstReversibleMemory)
        .arg(kLastReversibleMemory);

} // namespace

CPalrevDlg::CPalrevDlg() : ui(std::make_unique<Ui::PalrevDialog>())
{
    ui->setupUi(this);
    for (int memory = kFirstReversibleMemory; memory <= kLastReversibleMemory; ++memory)
        ui->memoryCombo->addItem(QString::number(memory));
    frame::takeFullWidthAs(ui->memoryCombo->lineEdit(), frame::kDecimalDigits);
    connect(ui->currentCheck, &QCheckBox::clicked, this, &CPalrevDlg::OnCurrent);
}

CPalrevDlg::~CPalrevDlg() = default;

void CPalrevDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->memoryCombo, m_cmbMemory);
    frame::DDX_Check(dx, ui->currentCheck, m_bCurrent);
}

bool CPalrevDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strCommand.clear();
    UpdateData(true);
    m_bCurrent = 1;
    UpdateData(false);
    // Opens with no memory shown and the list closed, matching the checked current-palette box.
    m_cmbMemory->setCurrentIndex(-1);
    m_cmbMemory->setEnabled(false);
    return true;
}

void CPalrevDlg::OnCurrent()
{
    UpdateData(true);
    // Open only while the box is unchecked.
    m_cmbMemory->setEnabled(m_bCurrent == 0);
}

void CPalrevDlg::OnOK()
{
    UpdateData(true);
    // The list has an edit field: what stands in it, picked or typed, is
    // the memory the user means.
    const std::optional<QString> command =
        composePalrevCommand(m_bCurrent == 1, m_cmbMemory->currentText());
    if (!command) {
        frame::messageBox(this, kMemoryOutOfRange, kCaption);
        return;
    }
    m_strCommand = *command;
    EndDialog(frame::IDOK);
}

} // namespace pixmor
