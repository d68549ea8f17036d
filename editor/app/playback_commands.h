// The 再生 menu and its toolbar buttons, and the wiring of playback to the
// window: the running line marked in the view, the screen preview at the
// moment played, the song looked for again when the script's file changes,
// and the dialogs that choose the song, the sound font and the tempo.
#pragma once

#include "command_texts.h"

#include <QObject>
#include <QIcon>

#include <functional>

class CNarumoDoc;
class CNarumoView;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace narumo {

class LineNumberMargin;
class PlaybackController;
class Profile;
class RunningLineMark;
class ScreenPreviewPane;

class PlaybackCommands : public QObject {
    Q_OBJECT
public:
    PlaybackCommands(QMainWindow *window, PlaybackController *controller, CNarumoView *view, CNarumoDoc *document);

    void fillMenu(QMenu *menu);
    void addToToolBar(QToolBar *toolBar);
    // The preview follows playback, and looks for the script's pictures
    // beside its song.
    void followInPreview(ScreenPreviewPane *preview);
    // Each line's bar:beat in a column of the margin, shown or hidden by
    // lineTimesAction() as the settings file last left it.
    void showLineTimesIn(LineNumberMargin *margin, Profile &profile);
    QAction *lineTimesAction() const { return m_lineTimes; }
    // The running line marked in the margin too, with an arrow at its
    // edge while the line is out of sight.
    void markRunningLineIn(LineNumberMargin *margin);
    QAction *strictAction() const { return m_strict; }

    // Asks for a file to open: the dialog's title, the folder it starts
    // in and its filter; the path chosen, empty when cancelled. Tests put
    // one in place of the file dialog.
    using FileChooser = std::function<QString(const QString &title, const QString &folder, const QString &filter)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    QAction *playFromStartAction() const { return m_fromStart; }
    QAction *playFromCaretAction() const { return m_fromCaret; }
    QAction *pauseAction() const { return m_pause; }
    QAction *stopAction() const { return m_stop; }
    QAction *followAction() const { return m_follow; }
    QAction *barBackAction() const { return m_barBack; }
    QAction *barForwardAction() const { return m_barForward; }
    RunningLineMark *runningLine() const { return m_mark; }

private:
    QAction *command(const texts::CommandText &text, std::function<void()> run,
                     const QIcon &icon = {});
    void createActions();
    void showState();
    void playFromCaret();
    void chooseSong();
    void chooseSoundFont();
    void offerAnotherSoundFont();
    void chooseTempo();
    QString scriptFolder() const;

    QMainWindow *m_window;
    FileChooser m_chooseFile;
    PlaybackController *m_controller;
    CNarumoView *m_view;
    CNarumoDoc *m_document;
    RunningLineMark *m_mark;
    QAction *m_fromStart = nullptr;
    QAction *m_fromCaret = nullptr;
    QAction *m_pause = nullptr;
    QAction *m_stop = nullptr;
    QAction *m_follow = nullptr;
    QAction *m_barBack = nullptr;
    QAction *m_barForward = nullptr;
    QAction *m_chooseSong = nullptr;
    QAction *m_chooseSoundFont = nullptr;
    QAction *m_tempo = nullptr;
    QAction *m_strict = nullptr;
    QAction *m_lineTimes = nullptr;
    // Shown in the status bar while the sound font chosen in the settings
    // is missing: another one plays in its place.
    QToolButton *m_soundFontOffer = nullptr;
    QString m_toldMissingSoundFont; // told once an editor, not at each play
    QString m_noteBesideLoading;    // the note the sound font's loading found in sight
};

} // namespace narumo
