// The dockable "画面プレビュー": the graphic and text screens as they stand
// after the script has run up to the caret's line, followed as the user
// types or moves the caret. The page shown can be chosen, the picture is
// shown fitted or at 1:1, and the pane's status line gives the screen
// coordinates and colour under the mouse, to be read off for the next
// command. During playback it shows the screen at the moment being played
// instead. The pictures the script shows are drawn as a player finds them
// (ScriptPictures), and drawn anew when they change on the disk. Whether
// the pane is open and how it shows the picture are kept in the settings
// file.
#pragma once

#include "played_moment.h"
#include "screen_history.h"
#include "screen_picture.h"

#include <QDockWidget>
#include <QTimer>

#include <functional>
#include <optional>

class QComboBox;
class QToolButton;
class QLabel;
class QPlainTextEdit;

namespace narumo {

class Profile;
class ScreenPictureView;
class ScriptPictures;
class ScriptProblems;

class ScreenPreviewPane : public QDockWidget {
    Q_OBJECT
public:
    // The script's timeline as it stands now, timed as far as it needs to
    // be: it places the steps of a fade.
    using TimelineSource = std::function<const timeline::ScriptTimeline &()>;
    ScreenPreviewPane(ScriptProblems *problems, QPlainTextEdit *view, Profile &profile, TimelineSource timeline,
                      QWidget *parent = nullptr);

    // Opens or closes the pane as the settings file last left it.
    void restoreFromSettings();

    ScreenPictureView *pictureView() const { return m_picture; }
    QComboBox *pageChoice() const { return m_pageChoice; }
    QComboBox *sizeChoice() const { return m_sizeChoice; }
    QToolButton *choicesButton() const { return m_choicesButton; }
    QLabel *pointerStatus() const { return m_pointerStatus; }
    QLabel *notDrawnList() const { return m_notDrawn; }
    // The pictures of the script, which its notes use too.
    ScriptPictures *pictures() const { return m_pictures; }

    // Shows the screen at this moment of playback, until followCaret.
    void showPlayedMoment(const PlayedMoment &moment);
    void followCaret();
    bool showsPlayback() const { return m_moment.has_value(); }
    // Whether the moment shown is held by a pause; the caption says so.
    void setPlaybackPaused(bool paused);
    // The caption above the picture: which line's screen it is.
    QString caption() const;

    // The line whose screen is shown (counted from 0), and that screen.
    int shownLine() const { return m_shownLine; }
    const preview::Screen &shownScreen() const { return m_shown; }

    // Brings the picture up to the caret at once, rather than with the
    // next turn of the event loop.
    void refresh();
    // The timeline changed (an edit, another song, the strict setting): a
    // fade under way at the caret's line may stand at another step.
    void timingChanged();

private:
    void scheduleRefresh();
    void runAhead();
    void showPointer(std::optional<QPoint> pixel);
    void showNotDrawn();
    int pageShown() const;
    // The screen a player shows at the moment: the lines run wholly
    // before it, what the running line has run so far, and the step of a
    // fade under way.
    preview::Screen playedScreen(const PlayedMoment &moment);

    QPlainTextEdit *m_view;
    Profile &m_profile;
    TimelineSource m_timeline;
    ScriptPictures *m_pictures;
    preview::ScreenHistory m_history;
    preview::Screen m_shown; // a copy: its pages are shared, not copied
    TextCellImages m_cellImages;
    ScreenPictureView *m_picture;
    QComboBox *m_pageChoice;
    QComboBox *m_sizeChoice;
    QToolButton *m_choicesButton;
    QLabel *m_lineStatus;
    QLabel *m_pointerStatus;
    QLabel *m_notDrawn;
    QTimer m_refreshTimer;
    QTimer m_runAheadTimer;
    std::optional<QPoint> m_pointer;
    std::optional<PlayedMoment> m_moment;
    bool m_paused = false;
    int m_shownLine = -1;
};

} // namespace narumo
