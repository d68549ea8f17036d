#include "fade_dialog.h"

#include "buffer_room.h"
#include "cp932.h"
#include "fade_command.h"
#include "full_width_input.h"
#include "ui_fade_dialog.h"
#include "updown.h"

#include <QComboBox>

namespace pixmor {
namespace {

const QString kCaption = QStringLiteral("フェード処理");
const QString kNoSpeed = QStringLiteral("スピードを設定してください");
const QString kMemoryOutOfRange = QStringLiteral("パレットメモリ番号が範囲外です");

} // namespace

CFadeDlg::CFadeDlg() : ui(std::make_unique<Ui::FadeDialog>())
{
    ui->setupUi(this);
    ui->beforeSpin->setBuddy(ui->beforeEdit);
    ui->afterSpin->setBuddy(ui->afterEdit);
    // Each edit takes any text, yet the digits an input method commits
    // full-width are meant as numbers: a player reads none in ４８.
    for (QLineEdit *edit : {ui->beforeEdit, ui->afterEdit, ui->speedEdit})
        frame::takeFullWidthAs(edit, frame::kDecimalDigits);
    for (const FadeSpeed &speed : kFadeSpeeds)
        ui->speedCombo->addItem(QString::fromUtf16(speed.name));
    connect(ui->speedCombo, &QComboBox::activated, this, &CFadeDlg::OnSelchangeSpeed);
}

CFadeDlg::~CFadeDlg() = default;

void CFadeDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->afterSpin, m_spinAfter);
    frame::DDX_Control(dx, ui->beforeSpin, m_spinBefore);
    frame::DDX_Control(dx, ui->speedCombo, m_cmbSpeed);
    frame::DDX_Text(dx, ui->beforeEdit, m_strBefore);
    frame::DDX_Text(dx, ui->afterEdit, m_strAfter);
    frame::DDX_Text(dx, ui->speedEdit, m_strSpeed);
}

bool CFadeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strCommand.clear();
    UpdateData(true);
    m_spinBefore->setRange(kFirstFadeMemory, kLastFadeMemory);
    m_spinAfter->setRange(kFirstFadeMemory, kLastFadeMemory);
    m_strBefore = QString::number(kFirstFadeMemory);
    m_strAfter = QString::number(kFirstFadeMemory);
    UpdateData(false);
    m_cmbSpeed->setCurrentIndex(kDefaultFadeSpeed);
    OnSelchangeSpeed();
    return true;
}

void CFadeDlg::OnSelchangeSpeed()
{
    const int index = m_cmbSpeed->currentIndex();
    ui->speedEdit->setText(speedValue(index));
    ui->speedEdit->setEnabled(isTypedSpeed(index));
}

void CFadeDlg::OnOK()
{
    UpdateData(true);
    if (m_strSpeed.isEmpty()) {
        frame::messageBox(this, kNoSpeed, kCaption);
        return;
    }
    // The up-downs read their edits as whole numbers within their range;
    // a number too large for an int is no whole number to them.
    const std::optional<int> before = m_spinBefore->getPos();
    const std::optional<int> after = m_spinAfter->getPos();
    if (!before || !after) {
        frame::messageBox(this, kMemoryOutOfRange, kCaption);
        return;
    }
    // The speed goes in as typed, digits or not.
    const QString command = composeFadeCommand(*before, *after, m_strSpeed);
    if (!frame::checkPartFits(ui->speedEdit, QStringLiteral("変化スピード"),
                              cp932::encode(command).size(), cp932::encode(m_strSpeed).size(),
                              m_nBufferSize))
        return;
    m_strCommand = command;
    EndDialog(frame::IDOK);
}

} // namespace pixmor
