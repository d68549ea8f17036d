// The status bar's playback panes while a song plays or is paused: where
// it is as bar:beat, the time and the whole length (m:ss.s), and why it is
// silent when it is.
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

namespace narumo {

class PlaybackController;

class PlaybackStatusPane : public QObject {
    Q_OBJECT
public:
    PlaybackStatusPane(PlaybackController *controller, QStatusBar *statusBar);

    QLabel *positionPane() const { return m_position; }
    QLabel *silencePane() const { return m_silence; }

    // "1:05.3": minutes, then seconds to a tenth.
    static QString timeText(double seconds);

private:
    void showPosition(qint64 tick);
    void showState();

    PlaybackController *m_controller;
    QLabel *m_position;
    QLabel *m_silence;
};

} // namespace narumo
