// 入力 > 曲から歌詞を取り込む: the lyrics of the script's song, as the user
// sets them up in the lyrics dialog, inserted at the caret as one edit.
#pragma once

#include <QObject>

class CNarumoView;
class QAction;

namespace narumo {

class PlaybackController;

class LyricsImportCommand : public QObject {
    Q_OBJECT
public:
    LyricsImportCommand(CNarumoView *view, PlaybackController *playback, QObject *parent = nullptr);

    QAction *action() const { return m_action; }

    // Opens the dialog on the script's song, or says why it cannot.
    void run();

private:
    // The @offset a player has in force at the start of the caret's line.
    int offsetAtCaret() const;
    void tell(const QString &message) const;

    CNarumoView *m_view;
    PlaybackController *m_playback;
    QAction *m_action;
};

} // namespace narumo
