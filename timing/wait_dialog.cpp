#include "wait_dialog.h"

#include "digits_only.h"
#include "tick_labels.h"
#include "ui_wait_dialog.h"
#include "updown_range.h"
#include "wait_command.h"

#include <QSlider>

namespace timing {
namespace {

constexpr int kFirstBar = 1;

} // namespace

CWaitDlg::CWaitDlg() : ui(std::make_unique<Ui::WaitDialog>())
{
    ui->setupUi(this);
    frame::makeDigitsOnly(ui->barEdit);
    ui->barSpin->setBuddy(ui->barEdit);
    frame::makeDigitsOnly(ui->beatEdit);
    ui->beatSpin->setBuddy(ui->beatEdit);

    // Page keys and clicks beside the thumb move by a whole beat.
    ui->beatSlider->setPageStep(kTrackbarStepsPerBeat);
    // The labels count whole beats: label k stands at position 4k.
    m_beatLabels = std::make_unique<TickLabels>(ui->beatSlider);
    QLabel *const labels[] = {ui->beatLabel0, ui->beatLabel1, ui->beatLabel2, ui->beatLabel3,
                              ui->beatLabel4};
    int beat = 0;
    for (QLabel *label : labels)
        m_beatLabels->add(label, kTrackbarStepsPerBeat * beat++);

    connect(ui->beatSlider, &QSlider::actionTriggered, this, &CWaitDlg::OnHScroll);
    connect(ui->beatSlider, &QSlider::sliderReleased, this, &CWaitDlg::OnHScroll);
}

CWaitDlg::~CWaitDlg() = default;

void CWaitDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->beatSlider, m_sldBeat);
    frame::DDX_Control(dx, ui->barSpin, m_spinBar);
    frame::DDX_Control(dx, ui->beatSpin, m_spinBeat);
    frame::DDX_Text(dx, ui->barEdit, m_strBar);
    frame::DDX_Text(dx, ui->beatEdit, m_strBeat);
}

bool CWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinBar->setRange(kFirstBar, kUpDownMaximum);
    m_spinBar->setPos(kFirstBar);
    m_spinBeat->setRange(0, kUpDownMaximum);
    m_spinBeat->setPos(0);
    m_sldBeat->setRange(0, kTrackbarLastPosition);
    m_strBar = QString::number(kFirstBar);
    m_strBeat = beatForTrackbarPosition(0);
    UpdateData(false);
    return true;
}

void CWaitDlg::OnOK()
{
    UpdateData(true);
    m_strCommand = composeWaitCommand(m_strBar, m_strBeat);
    EndDialog(frame::IDOK);
}

void CWaitDlg::OnHScroll()
{
    // Read first, so that what was typed into the bar edit survives the
    // write-back.
    UpdateData(true);
    // sliderPosition, not value: during a drag and within an action the
    // value has not caught up yet.
    m_strBeat = beatForTrackbarPosition(m_sldBeat->sliderPosition());
    UpdateData(false);
}

} // namespace timing
