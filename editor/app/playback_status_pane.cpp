/*
 * Shows playback in two status-bar labels, both driven by the controller's signals. Each played
 * moment rewrites the position label from its tick. State and silence-reason changes go through
 * showState, which shows both labels only while playback is active and redraws the position from
 * the player's own position.
 */
#include "playback_status_pane.h"

#include "playback_controller.h"

#include <QLabel>
#include <QStatusBar>

#include <cmath>

namespace narumo {

PlaybackStatusPane::PlaybackStatusPane(PlaybackController *controller, QStatusBar *statusBar)
    : QObject(statusBar)
    , m_controller(controller)
    , m_position(new QLabel)
    , m_silence(new QLabel)
{
    m_position->setObjectName(QStringLiteral("playbackPosition"));
    m_position->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_silence->setObjectName(QStringLiteral("playbackSilence"));
    // After the message pane, the one ordinary widget.
    statusBar->insertPermanentWidget(1, m_silence);
    statusBar->insertPermanentWidget(2, m_position);
    connect(controller, &PlaybackController::momentChanged, this,
            [this](const PlayedMoment &moment) { showPosition(moment.tick); });
    connect(controller, &PlaybackController::stateChanged, this, &PlaybackStatusPane::showState);
    connect(controller, &PlaybackController::silenceReasonChanged, this, &PlaybackStatusPane::showState);
    showState();
}

QString PlaybackStatusPane::timeText(double seconds)
{
    // A clock shows a tenth once it has passed; the small allowance takes
    // in a moment that the tempo map's arithmetic puts a hair before it.
    constexpr double kAllowance = 1e-6;
    // Negative times clamp to zero. For example, 65.3 seconds gives 653 tenths: 653 / 600 = 1
    // minute, 653 / 10 % 60 = 5, padded to "05", and 653 % 10 = 3, so the text is "1:05.3".
    const auto tenths = qint64(std::floor(std::max(0.0, seconds) * 10 + kAllowance));
    return QStringLiteral("%1:%2.%3").arg(tenths / 600).arg(tenths / 10 % 60, 2, 10, QLatin1Char('0')).arg(tenths % 10);
}

void PlaybackStatusPane::showPosition(qint64 tick)
{
    const timeline::ScriptTimeline &timeline = m_controller->timeline();
    const timeline::BarBeat at = timeline.barBeatAt(tick);
    // Both times go through the same timeline: the tick played, and the controller's end tick for
    // the whole length.
    m_position->setText(QStringLiteral("%1:%2  %3 / %4")
                            .arg(at.bar)
                            .arg(at.beat)
                            .arg(timeText(timeline.secondsAt(tick)))
                            .arg(timeText(timeline.secondsAt(m_controller->endTick()))));
}

void PlaybackStatusPane::showState()
{
    const bool active = m_controller->isActive();
    m_position->setVisible(active);
    // This fills the label at once when playback starts or pauses, before the next moment arrives.
    if (active)
        showPosition(m_controller->player().position());
    const QString &reason = m_controller->player().silenceReason();
    m_silence->setText(reason);
    // When stopped, the reason text stays set but the label is hidden.
    m_silence->setVisible(active && !reason.isEmpty());
}

} // namespace narumo
