/*
 * Runs the line and rectangle dialog. The constructor pairs each coordinate edit with its up-down
 * and fills the colour and style lists. OnInitDialog sets the ranges and defaults, and OnOK turns
 * the edits into a DrawSeries through glineSeries and composeAtOk. A mode change relabels the
 * style list through followMode, and ticking the series box copies the first points into the
 * second set. The text fields and the mode index move between controls and members only through
 * UpdateData, so each handler reads with UpdateData(true) before using them.
 */
#include "gline_dialog.h"

#include "digits_only.h"
#include "draw_dialog_rules.h"
#include "gline_command.h"
#include "ui_gline_dialog.h"

namespace pixmor {
namespace {

// These are the last column and row of the screen, used as the top positions of the X and Y
// up-downs.
constexpr int kLastX = 639;
constexpr int kLastY = 399;

} // namespace

CGlineDlg::CGlineDlg() : ui(std::make_unique<Ui::GlineDialog>())
{
    ui->setupUi(this);
    const std::pair<QLineEdit *, frame::UpDown *> numberFields[] = {
        {ui->startXEdit, ui->startXSpin},   {ui->startYEdit, ui->startYSpin},
        {ui->endXEdit, ui->endXSpin},       {ui->endYEdit, ui->endYSpin},
        {ui->startX2Edit, ui->startX2Spin}, {ui->startY2Edit, ui->startY2Spin},
        {ui->endX2Edit, ui->endX2Spin},     {ui->endY2Edit, ui->endY2Spin},
    };
    for (const auto &[edit, upDown] : numberFields) {
        frame::makeDigitsOnly(edit);
        upDown->setBuddy(edit);
    }
    frame::makeDigitsOnly(ui->countEdit);
    fillWithColourNumbers(ui->colourList);
    showColourSwatches(ui->colourList, true);
    // The style list holds colour numbers too, because in the filled mode it chooses a fill
    // colour.
    fillWithColourNumbers(ui->styleList);
    reserveRoomForFillLabel(ui->styleLabel);

    // activated and clicked come from the user only, as the notifications
    // these handlers answer; the data exchange sets both controls too.
    connect(ui->modeList, &QComboBox::activated, this, &CGlineDlg::OnSelchangeMode);
    connect(ui->seriesCheck, &QCheckBox::clicked, this, &CGlineDlg::OnSeriesMode);
}

CGlineDlg::~CGlineDlg() = default;

void CGlineDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->styleList, m_cmbStyle);
    frame::DDX_Control(dx, ui->colourList, m_cmbColor);
    frame::DDX_Control(dx, ui->startY2Spin, m_spinStartY2);
    frame::DDX_Control(dx, ui->startYSpin, m_spinStartY);
    frame::DDX_Control(dx, ui->startX2Spin, m_spinStartX2);
    frame::DDX_Control(dx, ui->startXSpin, m_spinStartX);
    frame::DDX_Control(dx, ui->endY2Spin, m_spinEndY2);
    frame::DDX_Control(dx, ui->endYSpin, m_spinEndY);
    frame::DDX_Control(dx, ui->endX2Spin, m_spinEndX2);
    frame::DDX_Control(dx, ui->endXSpin, m_spinEndX);
    frame::DDX_Control(dx, ui->seriesCheck, m_chkSeries);
    frame::DDX_Control(dx, ui->semicolonCheck, m_chkSemicolon);
    frame::DDX_Text(dx, ui->endXEdit, m_strEndX);
    frame::DDX_Text(dx, ui->endX2Edit, m_strEndX2);
    frame::DDX_Text(dx, ui->endYEdit, m_strEndY);
    frame::DDX_Text(dx, ui->endY2Edit, m_strEndY2);
    frame::DDX_CBIndex(dx, ui->modeList, m_nMode);
    frame::DDX_Text(dx, ui->countEdit, m_strCount);
    frame::DDX_Text(dx, ui->startXEdit, m_strStartX);
    frame::DDX_Text(dx, ui->startX2Edit, m_strStartX2);
    frame::DDX_Text(dx, ui->startYEdit, m_strStartY);
    frame::DDX_Text(dx, ui->startY2Edit, m_strStartY2);
}

bool CGlineDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (frame::UpDown *x : {m_spinStartX, m_spinEndX, m_spinStartX2, m_spinEndX2})
        x->setRange(0, kLastX);
    for (frame::UpDown *y : {m_spinStartY, m_spinEndY, m_spinStartY2, m_spinEndY2})
        y->setRange(0, kLastY);
    // Only the first points get a default here; the second set and the count are filled in when
    // the series box is ticked.
    m_strStartX = m_strStartY = m_strEndX = m_strEndY = QStringLiteral("0");
    m_cmbColor->setCurrentIndex(0);
    m_nMode = kGlineLine;
    m_cmbStyle->setCurrentIndex(0);
    m_chkSeries->setChecked(false);
    m_chkSemicolon->setChecked(true);
    // The series box starts unticked, so its edits start disabled to match.
    enableSeriesEdits(false);
    // Pushes the defaults into the edits and the mode list; the controls set above through their
    // pointers are not touched by this.
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CGlineDlg::OnSelchangeMode()
{
    // followMode gets the current drawing colour along with whether the new mode fills.
    const int colour = m_cmbColor->currentIndex();
    // Pulls the newly chosen mode index into m_nMode, since the activated signal does not update
    // the member.
    UpdateData(true);
    followMode(ui->styleLabel, m_cmbStyle, glineFills(m_nMode), colour);
}

void CGlineDlg::OnSeriesMode()
{
    // The box is read directly; the data exchange holds it as a control, not as a value.
    const bool series = m_chkSeries->isChecked();
    enableSeriesEdits(series);
    if (!series)
        return;
    // Reads the first points so that the second set starts equal to them and the count is 1, which
    // makes a series of one command.
    UpdateData(true);
    m_strStartX2 = m_strStartX;
    m_strStartY2 = m_strStartY;
    m_strEndX2 = m_strEndX;
    m_strEndY2 = m_strEndY;
    m_strCount = QStringLiteral("1");
    UpdateData(false);
}

void CGlineDlg::OnOK()
{
    const bool series = m_chkSeries->isChecked();
    UpdateData(true);
    const std::optional<int> count = seriesCountAtOk(this, series, m_strCount);
    // Without a count the dialog stays open and m_strCommand is left as it was.
    if (!count)
        return;
    auto range = [series](const QString &first, const QString &second) {
        return typedRange(first, second, series);
    };
    const DrawSeries lines =
        glineSeries({range(m_strStartX, m_strStartX2), range(m_strStartY, m_strStartY2),
                     range(m_strEndX, m_strEndX2), range(m_strEndY, m_strEndY2)},
                    m_cmbColor->currentIndex(), m_nMode, m_cmbStyle->currentIndex(),
                    m_chkSemicolon->isChecked());
    const std::optional<QString> command = composeAtOk(this, lines, series, *count, m_nBufferSize);
    // A refusal also leaves the dialog open, so the user can shorten the series.
    if (!command)
        return;
    m_strCommand = *command;
    EndDialog(frame::IDOK);
}

void CGlineDlg::enableSeriesEdits(bool enable)
{
    // Their up-downs stay enabled; without a series OK reads none of these.
    for (QLineEdit *edit :
         {ui->startX2Edit, ui->startY2Edit, ui->endX2Edit, ui->endY2Edit, ui->countEdit})
        edit->setEnabled(enable);
}

} // namespace pixmor
