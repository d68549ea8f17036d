// Playback on a clock that the test moves: a script without a song at the
// tempo set, a song played silently by the synthesizer at its own tempo
// map, playing from a tick, pausing, jumps, going on past the song's end to
// the script's last event, a play that waits for the song being read, songs
// that cannot be played, and songs that the synthesizer does not play to
// their end. Then once on a device's own thread, at the pace of the wall
// clock.
#include "manual_clock.h"
#include "midi_bytes.h"
#include "playback_texts.h"
#include "song_on_disk.h"
#include "smf_reader.h"
#include "song_player.h"
#include "sound_font_choice.h"
#include "tick_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <climits>
#include <future>

using namespace narumo;
using narumo::testing::ManualClock;
using narumo::testing::twoNotesWithATempoChange;
using narumo::testing::withoutDevice;

namespace {

// The synthesizer steps in blocks of 64 samples and counts in whole
// milliseconds: its tick is this close to the exact one at 240 bpm.
constexpr qint64 kSynthSlackTicks = 4;

// Where the track of twoNotesWithATempoChange() ends: a beat after its
// last event, the end of its second note.
constexpr qint64 kSongEnd = 3840;
constexpr qint64 kSongLastEvent = 3360;

// A synthesizer that plays the song on the clock through its tempo map, as
// the silent one does, and gives it up at a tick of the test's choice, as
// FluidSynth's player gives up a song it cannot go on with.
class GivingUpMotion final : public PlaybackMotion {
public:
    GivingUpMotion(const PlaybackClock &clock, midi::TempoMap tempoMap, qint64 tick, qint64 givesUpAt)
        : m_clock(clock, std::move(tempoMap), tick), m_givesUpAt(givesUpAt)
    {
    }
    void pause() override { m_clock.pause(); }
    void resume() override { m_clock.resume(); }
    bool seek(qint64 tick) override { return m_clock.seek(tick); }
    qint64 advance() override
    {
        const qint64 tick = std::min(m_clock.advance(), m_givesUpAt);
        m_ended = tick == m_givesUpAt;
        return tick;
    }
    bool hasEnded() const override { return m_ended; }

private:
    TickClock m_clock;
    qint64 m_givesUpAt;
    bool m_ended = false;
};

class GivingUpEngine final : public SynthEngine {
public:
    GivingUpEngine(qint64 givesUpAt, int trackLimit, std::shared_ptr<int> plays)
        : m_givesUpAt(givesUpAt), m_trackLimit(trackLimit), m_plays(std::move(plays))
    {
    }
    int trackLimit() const override { return m_trackLimit; }
    bool loadsSoundFontFirst(const QString &, const QStringList &) const override { return false; }
    void loadSoundFont(const QString &) override {}
    SongPlay playSong(const QByteArray &song, qint64 tick, const QString &, const QStringList &,
                      const PlaybackClock &clock) override
    {
        ++*m_plays;
        return {std::make_unique<GivingUpMotion>(clock, midi::readSmf(song).song.tempoMap, tick, m_givesUpAt),
                QStringLiteral("test"), {}, 0};
    }

private:
    qint64 m_givesUpAt;
    int m_trackLimit;
    std::shared_ptr<int> m_plays;
};

// A synthesizer heard through a device `latency` behind it, whose sound font
// loads when the test lets it, and which counts its loads and plays.
struct SoundFontLoads {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> loaded{false};
    std::atomic<int> loads{0};
    std::atomic<int> plays{0};
};

class LoadingEngine final : public SynthEngine {
public:
    LoadingEngine(std::shared_ptr<SoundFontLoads> loads, double latency)
        : m_loads(std::move(loads)), m_latency(latency)
    {
    }
    int trackLimit() const override { return 16; }
    bool loadsSoundFontFirst(const QString &, const QStringList &) const override { return !m_loads->loaded; }
    void loadSoundFont(const QString &) override
    {
        m_loads->released.wait();
        ++m_loads->loads;
        m_loads->loaded = true;
    }
    SongPlay playSong(const QByteArray &song, qint64 tick, const QString &soundFont, const QStringList &,
                      const PlaybackClock &clock) override
    {
        if (!m_loads->loaded)
            loadSoundFont(soundFont);
        ++m_loads->plays;
        return {std::make_unique<GivingUpMotion>(clock, midi::readSmf(song).song.tempoMap, tick, INT64_MAX),
                QStringLiteral("test"), {}, m_latency};
    }

private:
    std::shared_ptr<SoundFontLoads> m_loads;
    double m_latency;
};

class SongPlayerTest : public ::testing::Test {
protected:
    SongPlayerTest() : m_player(withoutDevice(m_clock)) {}

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void loadSong(const QByteArray &bytes = twoNotesWithATempoChange())
    {
        ASSERT_TRUE(m_player.setSong(writeFile(QStringLiteral("song.mid"), bytes))) << m_player.errorString().toStdString();
    }
    // Moves the clock on and lets the player's timer run once.
    qint64 after(double seconds)
    {
        m_clock->advance(seconds);
        m_player.refresh();
        return m_player.position();
    }

    // A player on a synthesizer that gives the song up at `givesUpAt` and
    // plays songs of `trackLimit` tracks at most.
    std::unique_ptr<SongPlayer> playerGivingUpAt(qint64 givesUpAt, int trackLimit = 16)
    {
        PlaybackEnvironment environment = withoutDevice(m_clock);
        environment.synthEngine = [this, givesUpAt, trackLimit] {
            return std::make_unique<GivingUpEngine>(givesUpAt, trackLimit, m_synthPlays);
        };
        return std::make_unique<SongPlayer>(environment);
    }

    // A player heard through a device on a LoadingEngine.
    std::unique_ptr<SongPlayer> playerLoading(std::shared_ptr<SoundFontLoads> loads, double latency = 0)
    {
        PlaybackEnvironment environment = withoutDevice(m_clock);
        environment.audioDrivers = {QStringLiteral("test")};
        environment.synthEngine = [loads, latency] { return std::make_unique<LoadingEngine>(loads, latency); };
        auto player = std::make_unique<SongPlayer>(environment);
        EXPECT_TRUE(player->setSong(writeFile(QStringLiteral("song.mid"), twoNotesWithATempoChange())));
        player->setSoundFont(QStringLiteral("font.sf2"));
        return player;
    }
    qint64 after(SongPlayer &player, double seconds)
    {
        m_clock->advance(seconds);
        player.refresh();
        return player.position();
    }

    QTemporaryDir m_folder;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    SongPlayer m_player;
    std::shared_ptr<int> m_synthPlays = std::make_shared<int>(0);
};

TEST_F(SongPlayerTest, AScriptWithoutASongPlaysOnTheClockAtTheTempoSet)
{
    const struct {
        int beatsPerMinute;
        qint64 from;
        qint64 afterTwoSeconds;
    } cases[] = {{120, 0, 1920}, {150, 0, 2400}, {60, 0, 960}, {120, 1000, 2920}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.beatsPerMinute);
        m_player.setTempoWithoutSong(c.beatsPerMinute);
        m_player.playFrom(c.from);
        EXPECT_EQ(m_player.silenceReason(), messages::kNoSong.arg(c.beatsPerMinute));
        EXPECT_EQ(m_player.timing().division, midi::kClockDivision);
        EXPECT_EQ(after(2.0), c.afterTwoSeconds);
        m_player.stop();
    }
}

TEST_F(SongPlayerTest, PausingHoldsThePlaceAndStopKeepsIt)
{
    QSignalSpy states(&m_player, &SongPlayer::stateChanged);
    QSignalSpy positions(&m_player, &SongPlayer::positionChanged);
    m_player.playFrom(0);
    EXPECT_EQ(after(0.5), 480);
    m_player.pause();
    EXPECT_EQ(after(10.0), 480) << "paused";
    m_player.resume();
    EXPECT_EQ(after(0.25), 720);
    m_clock->advance(0.25);
    m_player.stop();
    EXPECT_EQ(m_player.position(), 960) << "where it stopped, for the caret";
    EXPECT_EQ(after(1.0), 960);
    EXPECT_TRUE(m_player.silenceReason().isEmpty());
    using State = SongPlayer::State;
    const QList<State> expected{State::Playing, State::Paused, State::Playing, State::Stopped};
    QList<State> seen;
    for (const QList<QVariant> &signal : states)
        seen.append(signal.at(0).value<State>());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(positions.last().at(0).toLongLong(), 960);
}

TEST_F(SongPlayerTest, ASilentSongFollowsItsOwnTempoMap)
{
    loadSong();
    EXPECT_EQ(m_player.timing().lengthTicks, kSongEnd);
    m_player.playFrom(0);
    EXPECT_EQ(m_player.silenceReason(), messages::kNoSoundFont);
    EXPECT_NEAR(after(1.0), 960, kSynthSlackTicks);
    EXPECT_NEAR(after(1.0), 1920, kSynthSlackTicks);
    EXPECT_NEAR(after(0.5), 2880, kSynthSlackTicks) << "twice as fast after the tempo change";
}

TEST_F(SongPlayerTest, WithoutASoundDeviceTheSongPlaysSilentlyAndSaysSo)
{
    loadSong();
    m_player.setSoundFont(writeFile(QStringLiteral("font.sf2"), "RIFF\0\0\0\0sfbk"));
    m_player.playFrom(0);
    EXPECT_EQ(m_player.silenceReason(), messages::kNoSoundDevice);
    EXPECT_TRUE(m_player.audioDriverName().isEmpty());
    EXPECT_NEAR(after(1.0), 960, kSynthSlackTicks);
}

TEST_F(SongPlayerTest, ASoundFontLoadsOnAnotherThreadWhilePlaybackHoldsItsPlace)
{
    // A driver list that is not empty: the sound font would be loaded
    // before the song could sound (here the device fails first).
    PlaybackEnvironment environment = withoutDevice(m_clock);
    environment.audioDrivers = {QStringLiteral("no-such-driver")};
    SongPlayer player(environment);
    ASSERT_TRUE(player.setSong(writeFile(QStringLiteral("song.mid"), twoNotesWithATempoChange())));
    player.setSoundFont(writeFile(QStringLiteral("font.sf2"), "RIFF\0\0\0\0sfbk"));
    player.playFrom(960);
    EXPECT_EQ(player.state(), SongPlayer::State::Playing);
    EXPECT_EQ(player.silenceReason(), messages::kLoadingSoundFont);
    // The place holds until the play is made, wherever the user moves it.
    m_clock->advance(1.0);
    player.refresh();
    EXPECT_EQ(player.position(), 960);
    player.seek(1920);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.silenceReason() != messages::kLoadingSoundFont; }, 30000));
    EXPECT_EQ(player.silenceReason(), messages::kNoSoundDevice);
    EXPECT_EQ(player.position(), 1920);
    m_clock->advance(0.5);
    player.refresh();
    EXPECT_NEAR(player.position(), 2880, kSynthSlackTicks);

    // Stopped while it loads, the play made is let go; playing again
    // takes the load under way.
    player.stop();
    player.playFrom(0);
    player.stop();
    player.playFrom(960);
    EXPECT_EQ(player.silenceReason(), messages::kLoadingSoundFont);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.silenceReason() != messages::kLoadingSoundFont; }, 30000));
    EXPECT_EQ(player.position(), 960);
    EXPECT_EQ(player.state(), SongPlayer::State::Playing);
}

TEST_F(SongPlayerTest, ThePositionToldIsWhatTheDeviceLetsBeHeard)
{
    // 960 ticks a second, 1920 after the tempo change at 2 s; the device
    // plays an eighth of a second (120 ticks at first) behind the
    // synthesizer. Times a binary fraction, so that no tick is rounded.
    auto loads = std::make_shared<SoundFontLoads>();
    loads->loaded = true;
    std::unique_ptr<SongPlayer> player = playerLoading(loads, 0.125);
    const struct {
        const char *what;
        qint64 from;
        double seconds;
        qint64 heard;
    } steps[] = {
        {"nothing before the start", 0, 0.0625, 0},
        {"a buffer behind", 0, 0.9375, 840},
        {"taken back across the tempo change", 0, 1.0625, 1860},
        {"from a later tick, never before it", 960, 0.0625, 960},
        {"from a later tick, a buffer behind", 960, 0.1875, 1080},
    };
    qint64 from = -1;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.from != from) {
            player->stop();
            player->playFrom(step.from);
            from = step.from;
        }
        EXPECT_EQ(after(*player, step.seconds), step.heard);
    }
    // Paused, stopped: still what was heard, and going on from there.
    player->pause();
    EXPECT_EQ(player->position(), 1080);
    player->resume();
    EXPECT_EQ(after(*player, 0.125), 1200);
    m_clock->advance(0.125);
    player->stop();
    EXPECT_EQ(player->position(), 1320);
    EXPECT_EQ(loads->plays, 2);
}

TEST_F(SongPlayerTest, ASoundFontLoadedAheadLetsThePlayStartAtOnce)
{
    auto loads = std::make_shared<SoundFontLoads>();
    std::unique_ptr<SongPlayer> player = playerLoading(loads);
    QSignalSpy loading(player.get(), &SongPlayer::soundFontLoadingChanged);
    player->preloadSoundFont();
    EXPECT_TRUE(player->isLoadingSoundFont());
    EXPECT_EQ(player->state(), SongPlayer::State::Stopped);
    loads->release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->isLoadingSoundFont(); }, 30000));
    ASSERT_EQ(loading.size(), 2);
    EXPECT_EQ(loading.at(0).at(0).toBool(), true);
    EXPECT_EQ(loading.at(1).at(0).toBool(), false);

    // Kept: no play loads it again, nor does another preload.
    for (const qint64 from : {qint64(960), qint64(0)}) {
        player->playFrom(from);
        EXPECT_TRUE(player->silenceReason().isEmpty());
        EXPECT_EQ(player->audioDriverName(), QStringLiteral("test"));
        EXPECT_EQ(after(*player, 0.5), from + 480);
        player->stop();
        player->preloadSoundFont();
        EXPECT_FALSE(player->isLoadingSoundFont());
    }
    EXPECT_EQ(loads->loads, 1);
    EXPECT_EQ(loads->plays, 2);
}

TEST_F(SongPlayerTest, APlayStartedWhileTheSoundFontLoadsAheadWaitsForItWhereItWasMoved)
{
    auto loads = std::make_shared<SoundFontLoads>();
    std::unique_ptr<SongPlayer> player = playerLoading(loads);
    player->preloadSoundFont();
    player->playFrom(0);
    EXPECT_EQ(player->silenceReason(), messages::kLoadingSoundFont);
    EXPECT_EQ(after(*player, 1.0), 0) << "held";
    player->seek(960);
    // Playing, the synthesizer is not loaded again or twice.
    player->preloadSoundFont();
    loads->release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->silenceReason() != messages::kLoadingSoundFont; }, 30000));
    EXPECT_TRUE(player->silenceReason().isEmpty());
    EXPECT_EQ(player->state(), SongPlayer::State::Playing);
    EXPECT_EQ(after(*player, 0.5), 1440);
    EXPECT_EQ(loads->loads, 1);
    EXPECT_EQ(loads->plays, 1);
}

TEST_F(SongPlayerTest, WithoutTheSynthesizerModuleTheSongPlaysOnItsTempoMapAndSaysSo)
{
    SongPlayer player(withoutDevice(m_clock, m_folder.filePath(QStringLiteral("NarumoSynth.so"))));
    ASSERT_TRUE(player.setSong(writeFile(QStringLiteral("song.mid"), twoNotesWithATempoChange())));
    player.playFrom(960);
    EXPECT_EQ(player.silenceReason(), messages::kNoSynthModule.arg(QStringLiteral("NarumoSynth.so")));
    m_clock->advance(1.5);
    player.refresh();
    EXPECT_EQ(player.position(), 2880);
}

TEST_F(SongPlayerTest, PlayingFromATickTakesTheTempoInForceThere)
{
    loadSong();
    m_player.playFrom(2880);
    EXPECT_EQ(m_player.position(), 2880);
    EXPECT_NEAR(after(0.25), 2880 + 480, kSynthSlackTicks);
}

TEST_F(SongPlayerTest, JumpsWhilePlayingAndWhilePaused)
{
    loadSong();
    m_player.playFrom(0);
    EXPECT_NEAR(after(1.0), 960, kSynthSlackTicks);
    m_player.seek(0); // a bar back, to the start
    EXPECT_EQ(m_player.position(), 0);
    EXPECT_NEAR(after(0.5), 480, kSynthSlackTicks);

    m_player.pause();
    m_player.seek(1920);
    EXPECT_EQ(m_player.position(), 1920);
    EXPECT_EQ(after(1.0), 1920) << "still paused";
    m_player.resume();
    EXPECT_NEAR(after(0.25), 2400, kSynthSlackTicks);
}

TEST_F(SongPlayerTest, PastTheSongsEndPlaybackGoesOnInSilenceUntilTheEndTick)
{
    loadSong();
    m_player.setEndTick(kSongEnd + 2 * 1920);
    QSignalSpy finished(&m_player, &SongPlayer::finished);
    m_player.playFrom(0);
    EXPECT_NEAR(after(2.9), 2880 + 1920 * 0.4, kSynthSlackTicks);
    EXPECT_NEAR(after(0.2), kSongEnd + 1920 * 0.1, kSynthSlackTicks) << "past the song's last event";
    EXPECT_NEAR(after(1.0), kSongEnd + 1920 * 1.1, kSynthSlackTicks) << "at the song's last tempo";
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(after(1.0), kSongEnd + 2 * 1920);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(m_player.state(), SongPlayer::State::Stopped);

    // A jump back from the silence past the song plays the song again.
    m_player.playFrom(kSongEnd + 1920);
    m_player.seek(960);
    EXPECT_NEAR(after(0.5), 1440, kSynthSlackTicks);
}

TEST_F(SongPlayerTest, WithoutAnEndTickPlaybackEndsWithTheSong)
{
    loadSong();
    QSignalSpy finished(&m_player, &SongPlayer::finished);
    m_player.playFrom(1920);
    EXPECT_NEAR(after(0.65), kSongLastEvent - 192, kSynthSlackTicks);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(after(0.2), kSongLastEvent) << "not a beat later, where the track ends";
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(SongPlayerTest, APlayStartedWhileTheSongIsReadHoldsItsPlaceUntilItIsIn)
{
    m_player.setEndTick(0);
    m_player.awaitSong();
    m_player.playFrom(480);
    EXPECT_EQ(m_player.silenceReason(), messages::kLoadingSong);
    EXPECT_EQ(after(5.0), 480) << "held, and not ended at the end tick of the clock";
    EXPECT_EQ(m_player.state(), SongPlayer::State::Playing);
    m_player.seek(240);
    EXPECT_EQ(after(1.0), 240);

    // In, it plays from the tick given, in the song's timing.
    m_player.takeSong(readPlaybackSong(writeFile(QStringLiteral("song.mid"), twoNotesWithATempoChange())), 960);
    EXPECT_EQ(m_player.position(), 960);
    EXPECT_EQ(m_player.silenceReason(), messages::kNoSoundFont);
    EXPECT_NEAR(after(1.0), 1920, kSynthSlackTicks);

    // A song that cannot be read leaves the waiting play on the clock.
    m_player.awaitSong();
    m_player.playFrom(0);
    m_player.takeSong(readPlaybackSong(m_folder.filePath(QStringLiteral("missing.mid"))), 480);
    EXPECT_FALSE(m_player.song());
    EXPECT_TRUE(m_player.errorString().contains(QStringLiteral("missing.mid")));
    EXPECT_EQ(m_player.silenceReason(), messages::kNoSong.arg(120));
    EXPECT_EQ(m_player.state(), SongPlayer::State::Playing);
    EXPECT_EQ(m_player.position(), 480);

    // Read while nothing waits, it leaves playback stopped.
    m_player.awaitSong();
    m_player.takeSong(readPlaybackSong(m_folder.filePath(QStringLiteral("song.mid"))), 960);
    EXPECT_EQ(m_player.state(), SongPlayer::State::Stopped);
    EXPECT_TRUE(m_player.song());
}

TEST_F(SongPlayerTest, ASongTheSynthesizerGivesUpGoesOnOnTheClockAndSaysWhy)
{
    const std::unique_ptr<SongPlayer> player = playerGivingUpAt(1920);
    ASSERT_TRUE(player->setSong(writeFile(QStringLiteral("song.mid"), twoNotesWithATempoChange())));
    QSignalSpy finished(player.get(), &SongPlayer::finished);
    player->playFrom(0);
    EXPECT_EQ(player->audioDriverName(), QStringLiteral("test"));
    EXPECT_TRUE(player->silenceReason().isEmpty());
    m_clock->advance(1.5);
    player->refresh();
    EXPECT_EQ(player->position(), 1440);

    m_clock->advance(0.5);
    player->refresh();
    EXPECT_EQ(player->position(), 1920);
    EXPECT_EQ(player->silenceReason(), messages::kSynthEndedEarly);
    EXPECT_TRUE(player->audioDriverName().isEmpty()) << "nothing sounds any more";
    EXPECT_EQ(player->state(), SongPlayer::State::Playing);
    m_clock->advance(0.5);
    player->refresh();
    EXPECT_EQ(player->position(), 2880) << "at the song's own tempo";
    m_clock->advance(0.5);
    player->refresh();
    EXPECT_EQ(finished.count(), 1) << "at the song's end";

    // Played again from before where it gave up, the synthesizer has it.
    player->playFrom(960);
    EXPECT_EQ(*m_synthPlays, 2);
    EXPECT_TRUE(player->silenceReason().isEmpty());
}

TEST_F(SongPlayerTest, ASongOfMoreTracksThanTheSynthesizerPlaysSaysSoFromTheStart)
{
    // A synthesizer of one track, and one of FluidSynth's limit.
    const std::unique_ptr<SongPlayer> player = playerGivingUpAt(1'000'000, 1);
    ASSERT_TRUE(player->setSong(writeFile(QStringLiteral("two.mid"), narumo::testing::songOfTracks(2, 1920))));
    player->playFrom(0);
    EXPECT_EQ(player->silenceReason(), messages::kTooManyTracks.arg(2).arg(1));
    EXPECT_EQ(*m_synthPlays, 0);
    m_clock->advance(0.5);
    player->refresh();
    EXPECT_EQ(player->position(), 480) << "on the clock, at the song's tempo";

    loadSong(narumo::testing::songOfTracks(200, 1920));
    m_player.playFrom(0);
    EXPECT_TRUE(m_player.silenceReason().startsWith(QStringLiteral("曲のﾄﾗｯｸが 200 個あり")))
        << m_player.silenceReason().toStdString();
    EXPECT_EQ(after(0.5), 480);
}

TEST_F(SongPlayerTest, SongsThatCannotBePlayedAreRefusedWithTheReadersReason)
{
    const QByteArray song = twoNotesWithATempoChange();
    QByteArray timecode = song;
    timecode[12] = char(0xe7); // 25 frames a second
    timecode[13] = 40;
    const QString fifo = m_folder.filePath(QStringLiteral("fifo.mid"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString paths[] = {
        writeFile(QStringLiteral("text.mid"), "@wait(1,0)\r\n"),
        writeFile(QStringLiteral("timecode.mid"), timecode),
        writeFile(QStringLiteral("header.mid"), song.left(13)),
        m_folder.filePath(QStringLiteral("missing.mid")),
        fifo,
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        loadSong();
        EXPECT_FALSE(m_player.setSong(path));
        EXPECT_EQ(m_player.errorString(), midi::readSongFile(path).error);
        EXPECT_TRUE(m_player.errorString().contains(path));
        EXPECT_FALSE(m_player.song()) << "no song is left over";
    }
}

// FluidSynth's player plays nothing of a damaged file: the song it is given
// is mended, and it plays it as far as it reads.
TEST_F(SongPlayerTest, ADamagedSongPlaysOnTheSynthesizerAsFarAsItReads)
{
    // Cut 8 bytes short, inside the last note's end: the song ends with
    // that note's start, at tick 2880 (2.5 s).
    const QString cut = writeFile(QStringLiteral("cut.mid"), twoNotesWithATempoChange().chopped(8));
    ASSERT_TRUE(m_player.setSong(cut)) << m_player.errorString().toStdString();
    ASSERT_TRUE(m_player.song());
    EXPECT_TRUE(m_player.song()->damage.contains(cut)) << m_player.song()->damage.toStdString();
    EXPECT_TRUE(m_player.song()->damage.contains(QStringLiteral("ﾄﾗｯｸ 1 は 0:02.5 で終わります")))
        << m_player.song()->damage.toStdString();
    EXPECT_EQ(m_player.timing().lengthTicks, 2880);
    m_player.playFrom(0);
    EXPECT_NEAR(after(1.0), 960, kSynthSlackTicks);
    EXPECT_NEAR(after(1.25), 2400, kSynthSlackTicks) << "at the song's tempo change";
    EXPECT_EQ(m_player.silenceReason(), messages::kNoSoundFont) << "the synthesizer has not given it up";

    // The header alone is a song without events.
    ASSERT_TRUE(m_player.setSong(writeFile(QStringLiteral("header.mid"), twoNotesWithATempoChange().left(14))));
    EXPECT_TRUE(m_player.song()->damage.contains(QStringLiteral("1 個あるはずですが、0 個しかありません")))
        << m_player.song()->damage.toStdString();
    EXPECT_EQ(m_player.timing().lengthTicks, 0);
    EXPECT_TRUE(m_player.errorString().isEmpty());
}

// FluidSynth's "file" driver stands in for a sound device: like one, it
// runs the synthesizer on a thread of its own at the pace of the wall
// clock; it writes what it plays to fluidsynth.wav in the current folder.
TEST(HeardPlaybackTest, TheDevicesThreadMovesThePositionThroughPausesAndJumps)
{
    const SoundFontChoice soundFont = chooseSoundFont({});
    if (soundFont.path.isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed (fluid-soundfont-gm or timgm6mb-soundfont)";
    QTemporaryDir folder;
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    {
        QFile song(folder.filePath(QStringLiteral("song.mid")));
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        song.write(twoNotesWithATempoChange());
    }
    constexpr int kPatienceMilliseconds = 10'000;
    {
        PlaybackEnvironment fileDevice;
        fileDevice.audioDrivers = {QStringLiteral("file")};
        SongPlayer player(fileDevice);
        ASSERT_TRUE(player.setSong(folder.filePath(QStringLiteral("song.mid"))));
        player.setSoundFont(soundFont.path);
        // However slow the machine, playback is still on when paused.
        player.setEndTick(1'000'000);
        QSignalSpy heard(&player, &SongPlayer::positionChanged);
        player.playFrom(480);
        // The sound font loads on another thread first.
        EXPECT_EQ(player.silenceReason(), messages::kLoadingSoundFont);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player.audioDriverName().isEmpty(); }, kPatienceMilliseconds));
        EXPECT_EQ(player.audioDriverName(), QStringLiteral("file"));
        EXPECT_TRUE(player.silenceReason().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() > 1920; }, kPatienceMilliseconds));
        // The position told is what is heard, a buffer behind the
        // synthesizer, but never before where playback started.
        for (const QList<QVariant> &told : heard)
            EXPECT_GE(told.at(0).toLongLong(), 480);

        player.pause();
        const qint64 held = player.position();
        QTest::qWait(100);
        EXPECT_EQ(player.position(), held) << "paused";
        player.seek(0);
        EXPECT_EQ(player.position(), 0);
        QSignalSpy positions(&player, &SongPlayer::positionChanged);
        player.resume();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !positions.isEmpty(); }, kPatienceMilliseconds));
        // The song needs two seconds to get back to where it was paused.
        EXPECT_LT(positions.first().at(0).toLongLong(), held) << "the jump back is made, not the old place shown";

        player.stop();
        EXPECT_TRUE(player.audioDriverName().isEmpty()) << "the device is closed";
    }
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("fluidsynth.wav"))).size(), 44'100) << "the device was fed";
    QDir::setCurrent(previousFolder);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
