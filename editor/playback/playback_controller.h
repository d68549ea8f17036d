// Playback of the script in the window: the song that goes with the script
// (or the clock at the user's tempo), the script's timeline kept in step
// with the document, and the player that moves along it. Tells which line
// runs and what the moment is, for the view's mark, the screen preview and
// the status bar; the window's menu and toolbar call its commands.
//
// The song of a script that is opened is read on another thread: until it
// is in, the script is timed on the clock, and a play started meanwhile
// waits for it, from the line it was started at. Once it is in, the sound
// font is loaded ahead on another thread, so that the first play need not
// wait for it.
#pragma once

#include "document_timeline.h"
#include "playback_settings.h"
#include "played_moment.h"
#include "song_lookup.h"
#include "song_player.h"
#include "song_reading.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QTextDocument;

namespace narumo {

class Profile;

class PlaybackController : public QObject {
    Q_OBJECT
public:
    // How long after a song comes in (or the sound font changes) its sound
    // font starts loading on another thread: the window's own start-up
    // work goes first.
    static constexpr int kPreloadDelayMilliseconds = 500;

    PlaybackController(QTextDocument *document, Profile &profile, QObject *parent = nullptr);
    ~PlaybackController() override;

    // Playback on another machine: its clock and sound devices (tests give
    // a clock they move and no device). Stops playback.
    void useEnvironment(PlaybackEnvironment environment);

    // Changes of formats alone, which need no timing again (DocumentTimeline).
    void skipChangesWhile(std::function<bool()> busy) { m_timeline->skipChangesWhile(std::move(busy)); }

    // The script's file changed (opened, saved under a new name, new): its
    // song is looked for again, and read on another thread.
    void setScriptPath(const QString &path);
    // Whether the script's song is still being looked for and read.
    bool isReadingSong() const { return m_reading->isReading(); }

    void playFromStart();
    // From the tick the line runs at; false when the line never runs (it
    // stands after the script's end).
    bool playFromLine(int line);
    // Pauses while playing, goes on while paused.
    void togglePause();
    void stop();
    // A bar on (1) or back (-1) from the bar playing, to that bar's start.
    void stepBars(int bars);

    // The song to play with this script, remembered for it when it has a
    // file. False, with the reason in songError(), when it cannot be read.
    bool chooseSong(const QString &path);
    // Why the song looked for or chosen last is not played; empty when it is.
    const QString &songError() const { return m_songError; }
    // Where the song played breaks off, when it is damaged: it plays as far
    // as it reads. Empty for a whole song, and without one.
    QString songDamage() const;
    // Which sound font will sound, in Japanese: why a chosen one is not.
    QString setSoundFont(const QString &path);
    QString soundFontDescription() const;
    // The sound font the user chose; empty when none was.
    QString soundFontPath() const { return m_settings.soundFontPath(); }
    // Whether the one chosen is gone or no sound font (another plays in
    // its place).
    bool chosenSoundFontMissing() const;
    void setTempoWithoutSong(int beatsPerMinute);
    int tempoWithoutSong() const { return m_settings.tempoWithoutSong(); }
    // Whether the script is timed as by a player in its strict setting;
    // kept in the settings file.
    void setStrictPlayer(bool strict);
    bool strictPlayer() const { return m_settings.strictPlayer(); }

    const SongPlayer &player() const { return *m_player; }
    SongPlayer &player() { return *m_player; }
    const ScriptSong &song() const { return m_song; }
    const timeline::ScriptTimeline &timeline() const { return m_timeline->timeline(); }
    bool isActive() const { return m_player->state() != SongPlayer::State::Stopped; }
    // Where playback would end: the script's last event or the song's end,
    // whichever is later.
    qint64 endTick() const;
    // "bar:beat" of the moment the line runs; empty for a line that never
    // runs. And the widest such text the script can have now.
    QString barBeatOfLine(int line) const;
    QString widestBarBeat() const;

    PlayedMoment moment() const { return playedMomentAt(timeline(), m_player->position()); }
    int runningLine() const { return timeline().lineAt(m_player->position()); }

    // Tests: tells the position now, as the player's timer does.
    void refresh() { m_player->refresh(); }

signals:
    // While playing or paused: the moment moved, or the script under it
    // changed.
    void momentChanged(const narumo::PlayedMoment &moment);
    void stateChanged(narumo::SongPlayer::State state);
    // Playback ended (stopped or at its end) with this line running; -1
    // when another script took the view's place.
    void stoppedAt(int line);
    void silenceReasonChanged(const QString &reason);
    void soundFontLoadingChanged(bool loading);
    // The song or the tempo changed.
    void songChanged();
    // The lines from this one on may run at other times (an edit, a song).
    void timesChanged(int firstLine);

private:
    void makePlayer(PlaybackEnvironment environment);
    void useSong(const ScriptSong &song);
    void readSong();
    void songRead(const ScriptSongRead &result);
    void startAt(qint64 tick);
    void keepEnd();
    void tellMoment();
    void preloadSoundFontSoon();

    PlaybackSettings m_settings;
    QString m_scriptPath;
    ScriptSong m_song;
    QString m_songError; // why the last song looked for or chosen is not played
    std::unique_ptr<SongPlayer> m_player;
    SongReading *m_reading;
    // The line a play started while the song is read starts from once it
    // is in; none: from the start.
    std::optional<int> m_lineAwaitingSong;
    DocumentTimeline *m_timeline;
    qint64 m_scriptEnd = 0; // the script's last event, as playback last took it
    QTimer m_preload;
};

} // namespace narumo
