/*
 * Runs the circle dialog: the constructor sets up the digit edits and lists, OnInitDialog sets the
 * ranges and defaults, and OnOK turns the edits into a DrawSeries through the shared rules and
 * keeps the composed text in m_strCommand. The strings and m_nMode reach and leave the controls
 * only through UpdateData, which runs DoDataExchange. So each handler calls UpdateData(true)
 * before reading them and UpdateData(false) after changing them. The pointer members start null
 * and are set by the DDX_Control calls.
 */
#include "gcircle_dialog.h"

#include "digits_only.h"
#include "draw_dialog_rules.h"
#include "gcircle_command.h"
#include "ui_gcircle_dialog.h"

namespace pixmor {
namespace {

// Inclusive upper bounds for the centre up-downs.
constexpr int kLastX = 639;
constexpr int kLastY = 399;
// The radius steps beyond three digits; the command gives it the room.
constexpr int kLargestRadius = 32767;

} // namespace

CGcircleDlg::CGcircleDlg() : ui(std::make_unique<Ui::GcircleDialog>())
{
    ui->setupUi(this);
    const std::pair<QLineEdit *, frame::UpDown *> numberFields[] = {
        {ui->xEdit, ui->xSpin},   {ui->yEdit, ui->ySpin},   {ui->radiusEdit, ui->radiusSpin},
        {ui->x2Edit, ui->x2Spin}, {ui->y2Edit, ui->y2Spin}, {ui->radius2Edit, ui->radius2Spin},
    };
    for (const auto &[edit, upDown] : numberFields) {
        frame::makeDigitsOnly(edit);
        upDown->setBuddy(edit);
    }
    frame::makeDigitsOnly(ui->countEdit);
    fillWithColourNumbers(ui->colourList);
    // The drawing-colour list always shows swatches; the style list gets them only through
    // followMode, in the filled mode.
    showColourSwatches(ui->colourList, true);
    fillWithColourNumbers(ui->styleList);
    reserveRoomForFillLabel(ui->styleLabel);

    // activated and clicked come from the user only, as the notifications
    // these handlers answer; the data exchange sets both controls too.
    connect(ui->modeList, &QComboBox::activated, this, &CGcircleDlg::OnSelchangeMode);
    connect(ui->seriesCheck, &QCheckBox::clicked, this, &CGcircleDlg::OnSeriesMode);
}

CGcircleDlg::~CGcircleDlg() = default;

void CGcircleDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->y2Spin, m_spinY2);
    frame::DDX_Control(dx, ui->ySpin, m_spinY);
    frame::DDX_Control(dx, ui->x2Spin, m_spinX2);
    frame::DDX_Control(dx, ui->xSpin, m_spinX);
    frame::DDX_Control(dx, ui->radius2Spin, m_spinRadius2);
    frame::DDX_Control(dx, ui->radiusSpin, m_spinRadius);
    frame::DDX_Control(dx, ui->seriesCheck, m_chkSeries);
    frame::DDX_Control(dx, ui->styleList, m_cmbStyle);
    frame::DDX_Control(dx, ui->colourList, m_cmbColor);
    frame::DDX_Control(dx, ui->semicolonCheck, m_chkSemicolon);
    // m_nMode is the mode list's index, which matches GcircleMode because the list is ordered as
    // the enum.
    frame::DDX_CBIndex(dx, ui->modeList, m_nMode);
    frame::DDX_Text(dx, ui->radiusEdit, m_strRadius);
    frame::DDX_Text(dx, ui->radius2Edit, m_strRadius2);
    frame::DDX_Text(dx, ui->xEdit, m_strX);
    frame::DDX_Text(dx, ui->x2Edit, m_strX2);
    frame::DDX_Text(dx, ui->yEdit, m_strY);
    frame::DDX_Text(dx, ui->y2Edit, m_strY2);
    frame::DDX_Text(dx, ui->countEdit, m_strCount);
}

bool CGcircleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The ranges bound only what the up-downs step to; OnOK reads the typed text through
    // readSaturated, not through the up-downs.
    m_spinX->setRange(0, kLastX);
    m_spinX2->setRange(0, kLastX);
    m_spinY->setRange(0, kLastY);
    m_spinY2->setRange(0, kLastY);
    m_spinRadius->setRange(0, kLargestRadius);
    m_spinRadius2->setRange(0, kLargestRadius);
    // Only the first values are reset; the second values and the count are filled in when the
    // series box is ticked.
    m_strX = m_strY = m_strRadius = QStringLiteral("0");
    m_cmbColor->setCurrentIndex(0);
    m_nMode = kGcircleOutline;
    m_cmbStyle->setCurrentIndex(0);
    m_chkSeries->setChecked(false);
    m_chkSemicolon->setChecked(true);
    enableSeriesEdits(false);
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CGcircleDlg::OnSelchangeMode()
{
    // The drawing colour comes straight from its list; UpdateData(true) refreshes m_nMode, which
    // followMode needs.
    const int colour = m_cmbColor->currentIndex();
    UpdateData(true);
    followMode(ui->styleLabel, m_cmbStyle, gcircleFills(m_nMode), colour);
}

void CGcircleDlg::OnSeriesMode()
{
    const bool series = m_chkSeries->isChecked();
    enableSeriesEdits(series);
    if (!series)
        return;
    // The first values are read so that the second circle starts equal to them, and a series of 1
    // writes the same command as no series.
    UpdateData(true);
    m_strX2 = m_strX;
    m_strY2 = m_strY;
    m_strRadius2 = m_strRadius;
    m_strCount = QStringLiteral("1");
    UpdateData(false);
}

void CGcircleDlg::OnOK()
{
    // The series state comes from the check box itself, which the exchange does not copy into a
    // member.
    const bool series = m_chkSeries->isChecked();
    UpdateData(true);
    const std::optional<int> count = seriesCountAtOk(this, series, m_strCount);
    if (!count)
        return;
    // Wraps typedRange so that, without a series, each second edit is ignored and its first value
    // is used twice.
    auto range = [series](const QString &first, const QString &second) {
        return typedRange(first, second, series);
    };
    // The colour and style indexes are their numbers, because both lists hold 0 to 15 in order.
    const DrawSeries circles = gcircleSeries(
        {range(m_strX, m_strX2), range(m_strY, m_strY2), range(m_strRadius, m_strRadius2)},
        m_cmbColor->currentIndex(), m_nMode, m_cmbStyle->currentIndex(),
        m_chkSemicolon->isChecked());
    const std::optional<QString> command =
        composeAtOk(this, circles, series, *count, m_nBufferSize);
    // On refusal a message has already been shown, and returning keeps the dialog open with
    // everything as typed.
    if (!command)
        return;
    m_strCommand = *command;
    EndDialog(frame::IDOK);
}

void CGcircleDlg::enableSeriesEdits(bool enable)
{
    // Their up-downs stay enabled; without a series OK reads none of these.
    for (QLineEdit *edit : {ui->x2Edit, ui->y2Edit, ui->radius2Edit, ui->countEdit})
        edit->setEnabled(enable);
}

} // namespace pixmor
