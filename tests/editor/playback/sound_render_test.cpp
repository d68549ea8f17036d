// The song as it sounds: a hand-made song rendered through the synthesizer
// with the sound font that playback would choose, into a WAV file by
// FluidSynth's file renderer, and its loudness read back every 50 ms. The
// notes must sound where the song puts them (a tempo change included),
// playback from a later tick must start there, and a pause must silence
// the notes and hold the song's place; a damaged song, mended, sounds as
// far as it reads. And where FluidSynth's player gives a song up: more
// tracks than it takes.
#include "audio_device.h"
#include "manual_clock.h"
#include "midi_bytes.h"
#include "smf_reader.h"
#include "song_sequencer.h"
#include "sound_font_choice.h"
#include "synth_instrument.h"
#include "synth_motion.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <fluidsynth.h>
#include <functional>
#include <map>
#include <optional>

using namespace narumo;
using narumo::testing::ManualClock;
using narumo::testing::songOfTracks;
using narumo::testing::twoNotesWithATempoChange;

namespace {

constexpr double kWindowSeconds = 0.05;

// Where twoNotesWithATempoChange() sounds.
constexpr double kFirstNoteSeconds = 1.0;
constexpr double kSecondNoteSeconds = 2.5;

// Loudness of each 50 ms window, both channels together.
std::vector<double> windowLoudness(const QByteArray &wav)
{
    // RIFF header, then chunks: "fmt " says the layout, "data" holds it.
    std::optional<int> channels, sampleRate, bits;
    QByteArray samples;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const auto size = qsizetype(qFromLittleEndian<quint32>(wav.constData() + at + 4));
        const char *body = wav.constData() + at + 8;
        if (id == "fmt ") {
            channels = qFromLittleEndian<quint16>(body + 2);
            sampleRate = int(qFromLittleEndian<quint32>(body + 4));
            bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            samples = wav.mid(at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ(bits, 16);
    if (!channels || !sampleRate || bits != 16)
        return {};
    const qsizetype windowValues = qsizetype(*sampleRate * kWindowSeconds) * *channels;
    const auto *values = reinterpret_cast<const qint16 *>(samples.constData());
    const qsizetype count = samples.size() / 2;
    std::vector<double> loudness;
    for (qsizetype start = 0; start + windowValues <= count; start += windowValues) {
        double sum = 0;
        for (qsizetype i = start; i < start + windowValues; ++i) {
            const double value = qFromLittleEndian(values[i]) / 32768.0;
            sum += value * value;
        }
        loudness.push_back(std::sqrt(sum / double(windowValues)));
    }
    return loudness;
}

class SoundRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_soundFont = chooseSoundFont({});
        if (m_soundFont.path.isEmpty())
            GTEST_SKIP() << "no General MIDI sound font installed (fluid-soundfont-gm or timgm6mb-soundfont)";
        ASSERT_EQ(m_instrument.loadSoundFont(m_soundFont.path), std::nullopt);
    }

    // Plays `song` from `tick` for `seconds` into a WAV file, calling the
    // actions due at each moment of the rendering, and gives the loudness of
    // each window.
    std::vector<double> render(const QByteArray &song, qint64 tick, double seconds,
                               const std::map<double, std::function<void(SongSequencer &)>> &actions = {})
    {
        const QString path = m_folder.filePath(QStringLiteral("song.wav"));
        fluid_settings_setstr(m_instrument.settings(), "audio.file.name", QFile::encodeName(path).constData());
        fluid_settings_setstr(m_instrument.settings(), "audio.file.type", "wav");
        fluid_settings_setstr(m_instrument.settings(), "audio.file.format", "s16");
        int blockFrames = 64;
        fluid_settings_getint(m_instrument.settings(), "audio.period-size", &blockFrames);
        {
            SongSequencer sequencer(m_instrument, song);
            sequencer.prepareAt(tick);
            sequencer.resume();
            fluid_file_renderer_t *renderer = new_fluid_file_renderer(m_instrument.synth());
            EXPECT_NE(renderer, nullptr);
            if (!renderer)
                return {};
            auto nextAction = actions.begin();
            const auto blocks = qint64(seconds * m_instrument.sampleRate() / blockFrames);
            for (qint64 block = 0; block < blocks; ++block) {
                const double now = double(block * blockFrames) / m_instrument.sampleRate();
                for (; nextAction != actions.end() && nextAction->first <= now; ++nextAction)
                    nextAction->second(sequencer);
                fluid_file_renderer_process_block(renderer);
            }
            delete_fluid_file_renderer(renderer);
        }
        QFile wav(path);
        EXPECT_TRUE(wav.open(QIODevice::ReadOnly));
        return windowLoudness(wav.readAll());
    }

    QTemporaryDir m_folder;
    SoundFontChoice m_soundFont;
    SynthInstrument m_instrument{SynthInstrument::Kind::Audible};
};

// A window is loud against the loudest of the rendering, and silent when
// nothing above dither sounds.
constexpr double kSilent = 1e-4;
bool isLoud(double loudness, const std::vector<double> &all)
{
    return loudness > 0.1 * *std::max_element(all.begin(), all.end());
}

// The first loud window at or after `fromSeconds`, in seconds.
std::optional<double> onsetAfter(const std::vector<double> &loudness, double fromSeconds)
{
    for (auto window = std::size_t(fromSeconds / kWindowSeconds); window < loudness.size(); ++window) {
        if (isLoud(loudness[window], loudness))
            return window * kWindowSeconds;
    }
    return std::nullopt;
}

double loudestBetween(const std::vector<double> &loudness, double from, double to)
{
    double loudest = 0;
    for (auto window = std::size_t(from / kWindowSeconds); window < loudness.size() && window * kWindowSeconds < to;
         ++window)
        loudest = std::max(loudest, loudness[window]);
    return loudest;
}

TEST_F(SoundRenderTest, NotesSoundWhereTheSongPutsThemAndNothingBefore)
{
    const std::vector<double> loudness = render(twoNotesWithATempoChange(), 0, 3.5);
    ASSERT_GE(loudness.size(), 60u);
    EXPECT_LT(loudestBetween(loudness, 0, kFirstNoteSeconds), kSilent) << "silence before the first note";
    const std::optional<double> first = onsetAfter(loudness, 0);
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, kFirstNoteSeconds, kWindowSeconds);
    const std::optional<double> second = onsetAfter(loudness, kFirstNoteSeconds + 0.75);
    ASSERT_TRUE(second) << "the second note sounds";
    EXPECT_NEAR(*second, kSecondNoteSeconds, kWindowSeconds) << "after the tempo change";
}

TEST_F(SoundRenderTest, PlayingFromATickStartsThereWithoutTheNotesBefore)
{
    // From the second bar: the first note is not played again, the second
    // comes half a second in.
    const std::vector<double> loudness = render(twoNotesWithATempoChange(), 1920, 1.5);
    ASSERT_GE(loudness.size(), 20u);
    EXPECT_LT(loudestBetween(loudness, 0, 0.5), kSilent);
    const std::optional<double> onset = onsetAfter(loudness, 0);
    ASSERT_TRUE(onset);
    EXPECT_NEAR(*onset, 0.5, kWindowSeconds);
}

TEST_F(SoundRenderTest, APauseSilencesTheNoteAndTheSongGoesOnWhereItWas)
{
    // Paused 0.1 s into the first note for one second: the note stops, and
    // the second note comes one second later than it would have.
    const std::vector<double> loudness =
        render(twoNotesWithATempoChange(), 0, 4.5,
               {{1.1, [](SongSequencer &sequencer) { sequencer.pause(); }},
                {2.1, [](SongSequencer &sequencer) { sequencer.resume(); }}});
    ASSERT_GE(loudness.size(), 80u);
    EXPECT_TRUE(isLoud(loudness[std::size_t(1.05 / kWindowSeconds)], loudness)) << "the note sounds before the pause";
    // The reverb's echo of the cut note dies away within half a second.
    EXPECT_FALSE(isLoud(loudestBetween(loudness, 1.15, 2.1), loudness)) << "the note is cut at the pause";
    EXPECT_LT(loudestBetween(loudness, 1.7, 2.1), kSilent) << "nothing sounds during the pause";
    const std::optional<double> second = onsetAfter(loudness, 2.2);
    ASSERT_TRUE(second);
    EXPECT_NEAR(*second, kSecondNoteSeconds + 1.0, kWindowSeconds);
}

TEST_F(SoundRenderTest, ADamagedSongMendedSoundsAsFarAsItReads)
{
    // Cut inside the second note's end: both notes start, the second is
    // held to the end of what is played.
    const midi::SmfReadResult damaged = midi::readSmf(twoNotesWithATempoChange().chopped(8));
    ASSERT_TRUE(damaged.isDamaged()) << damaged.error.toStdString();
    const std::vector<double> loudness = render(damaged.mended, 0, 3.0);
    ASSERT_GE(loudness.size(), 50u);
    const std::optional<double> first = onsetAfter(loudness, 0);
    ASSERT_TRUE(first) << "FluidSynth plays the mended song";
    EXPECT_NEAR(*first, kFirstNoteSeconds, kWindowSeconds);
    const std::optional<double> second = onsetAfter(loudness, kFirstNoteSeconds + 0.75);
    ASSERT_TRUE(second);
    EXPECT_NEAR(*second, kSecondNoteSeconds, kWindowSeconds);
}

// The limit the editor holds songs to is the player's own: a song of that
// many tracks plays, one of a track more plays nothing, and the player
// stops on its own, which the motion tells only while it is meant to play.
TEST(SynthPlayerLimitTest, ASongOfMoreTracksThanTheLimitIsGivenUpAndTheMotionSaysSo)
{
    for (const int tracks : {SongSequencer::kTrackLimit, SongSequencer::kTrackLimit + 1}) {
        SCOPED_TRACE(tracks);
        ManualClock clock;
        SynthInstrument instrument(SynthInstrument::Kind::Silent);
        // Four seconds long (120 bpm); three are played.
        SynthMotion motion(instrument, clock, songOfTracks(tracks, 4 * 960), 0);
        motion.resume();
        clock.advance(3.0);
        motion.advance();
        EXPECT_EQ(motion.hasEnded(), tracks > SongSequencer::kTrackLimit);
        motion.pause();
        EXPECT_FALSE(motion.hasEnded()) << "a paused player is stopped, but has not ended";
    }
}

// The device's buffer is the one chosen to keep the tempo on a loaded
// machine, not the driver's default, and the lag told (by which the window
// takes the position back) is that buffer's length. FluidSynth's file
// driver stands in for the device.
TEST(AudioDeviceTest, TheDeviceRunsTheChosenBufferAndTellsItsLength)
{
    QTemporaryDir folder;
    SynthInstrument instrument(SynthInstrument::Kind::Audible);
    fluid_settings_setstr(instrument.settings(), "audio.file.name",
                          QFile::encodeName(folder.filePath(QStringLiteral("heard.wav"))).constData());
    const std::unique_ptr<AudioDevice> device = AudioDevice::open(instrument, {QStringLiteral("file")});
    ASSERT_TRUE(device);
    int periodFrames = 0, periods = 0;
    fluid_settings_getint(instrument.settings(), "audio.period-size", &periodFrames);
    fluid_settings_getint(instrument.settings(), "audio.periods", &periods);
    EXPECT_EQ(periodFrames, AudioDevice::kPeriodFrames);
    EXPECT_EQ(periods, AudioDevice::kPeriods);
    EXPECT_DOUBLE_EQ(device->latencySeconds(), double(periodFrames) * periods / instrument.sampleRate());
    // Long enough not to underrun under load, short enough that a pause
    // or a jump is still heard at once.
    EXPECT_GT(device->latencySeconds(), 0.05);
    EXPECT_LT(device->latencySeconds(), 0.15);
}

} // namespace
