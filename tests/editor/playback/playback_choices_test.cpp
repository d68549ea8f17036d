// What playback is given to play: the sound font, in the order the user's
// choice, the system's default and the small one are tried; the tempo for
// scripts without a song; and the song for a script, beside it or as the
// settings file remembers it for that very script.
#include "playback_settings.h"
#include "playback_texts.h"
#include "profile.h"
#include "song_lookup.h"
#include "sound_font_choice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace narumo;

namespace {

// Each test gets a fresh temporary folder, which QTemporaryDir removes when the fixture is
// destroyed. Every file a test makes, the settings file included, lives in it, so no test sees
// another's files.
class PlaybackChoicesTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // Opens for writing, creating or emptying the file. EXPECT rather than ASSERT lets the helper
    // still return the path when opening fails, and the failure is recorded.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Twelve bytes with a RIFF header and the sfbk form type. The cases below show that
    // chooseSoundFont takes this as usable, while plain text is refused.
    QString soundFont(const QString &name) const { return writeFile(name, QByteArray("RIFF\x10\0\0\0sfbk", 12)); }
    // Gives an empty array when the file is not there yet, so the contains() checks fail instead
    // of reading nothing silently.
    QByteArray settingsFile() const
    {
        QFile file(path(QStringLiteral("Narumo.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

TEST_F(PlaybackChoicesTest, TheSoundFontIsTheFirstUsableOfChosenSystemDefaultAndSmall)
{
    using Origin = SoundFontChoice::Origin;
    const QString chosen = soundFont(QStringLiteral("chosen.sf2"));
    const QString systemDefault = soundFont(QStringLiteral("default-GM.sf2"));
    const QString small = soundFont(QStringLiteral("TimGM6mb.sf2"));
    const QString text = writeFile(QStringLiteral("notes.txt"), "not a sound font");
    const QString missing = path(QStringLiteral("missing.sf2"));
    const QString fifo = path(QStringLiteral("fifo.sf2"));
    // Opening a named pipe for reading would block until a writer comes, so this case shows the
    // choice refuses it without opening it that way. ASSERT stops the test if the pipe cannot be
    // made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The temporary folder itself stands in the default's place, to show that a folder is passed
    // over like a missing file.
    const QString folder = m_folder.path();
    const struct {
        const char *name;
        QString chosen;
        SoundFontPlaces places;
        QString expectedPath;
        Origin expectedOrigin;
        // Whether the description must begin with the missing-choice message naming the chosen
        // path.
        bool chosenPassedOver;
    } cases[] = {
        {"the user's choice first", chosen, {systemDefault, small}, chosen, Origin::Chosen, false},
        {"no choice", {}, {systemDefault, small}, systemDefault, Origin::SystemDefault, false},
        {"a chosen file that is gone", missing, {systemDefault, small}, systemDefault, Origin::SystemDefault, true},
        {"a chosen file that is no sound font", text, {systemDefault, small}, systemDefault, Origin::SystemDefault, true},
        {"a FIFO, refused without waiting", fifo, {systemDefault, small}, systemDefault, Origin::SystemDefault, true},
        {"no system default", {}, {missing, small}, small, Origin::Small, false},
        {"a folder in the default's place", {}, {folder, small}, small, Origin::Small, false},
        {"nothing usable", missing, {missing, text}, {}, Origin::None, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SoundFontChoice choice = chooseSoundFont(c.chosen, c.places);
        EXPECT_EQ(choice.path, c.expectedPath);
        EXPECT_EQ(choice.origin, c.expectedOrigin);
        EXPECT_EQ(choice.description.startsWith(messages::kChosenSoundFontMissing.arg(c.chosen)), c.chosenPassedOver)
            << choice.description.toStdString();
        // When a font is found, the description's last line names it; when none is, the
        // description ends with the no-font message.
        if (c.expectedOrigin != Origin::None)
            EXPECT_TRUE(choice.description.section(u'\n', -1).contains(c.expectedPath)) << choice.description.toStdString();
        else
            EXPECT_TRUE(choice.description.endsWith(messages::kSoundFontNone));
    }
}

TEST_F(PlaybackChoicesTest, TheSoundFontAndTempoAreKeptInThePlaybackSection)
{
    const QString settingsPath = path(QStringLiteral("Narumo.ini"));
    // A path that a settings line cannot hold as it is comes back exactly.
    const QString fontPath = path(QStringLiteral("音源 = GM.sf2 "));
    {
        Profile profile(settingsPath);
        PlaybackSettings settings(profile);
        EXPECT_TRUE(settings.soundFontPath().isEmpty());
        EXPECT_EQ(settings.tempoWithoutSong(), 120);
        ASSERT_TRUE(settings.setSoundFontPath(fontPath));
        ASSERT_TRUE(settings.setTempoWithoutSong(90));
    }
    // The key sits under a [Playback] section, and lines end in CRLF.
    EXPECT_TRUE(settingsFile().contains("[Playback]\r\nSoundFont=")) << settingsFile().toStdString();
    EXPECT_TRUE(settingsFile().contains("\r\nTempo=90\r\n"));
    Profile profile(settingsPath);
    PlaybackSettings settings(profile);
    EXPECT_EQ(settings.soundFontPath(), fontPath);
    EXPECT_EQ(settings.tempoWithoutSong(), 90);

    ASSERT_TRUE(settings.setSoundFontPath({}));
    EXPECT_FALSE(settingsFile().contains("SoundFont=")) << "an empty choice is forgotten";

    const struct {
        int given;
        int kept;
    } tempos[] = {{400, 400}, {401, 400}, {19, 20}, {-5, 20}};
    for (const auto &tempo : tempos) {
        ASSERT_TRUE(settings.setTempoWithoutSong(tempo.given));
        EXPECT_EQ(settings.tempoWithoutSong(), tempo.kept) << tempo.given;
    }
    // Written straight through the profile, past the clamping setter. The last tempo set was -5,
    // kept as 20, yet these read as 120. So the value is read from the profile each time, and
    // anything unparsable or out of range falls back to the default.
    for (const char *stored : {"abc", "0", "1000"}) {
        ASSERT_TRUE(profile.writeString(QStringLiteral("Playback"), QStringLiteral("Tempo"), QString::fromLatin1(stored)));
        EXPECT_EQ(settings.tempoWithoutSong(), 120) << "a value out of range gives the default";
    }
}

TEST_F(PlaybackChoicesTest, TheSongChosenIsRememberedForThatScriptAlone)
{
    const QString settingsPath = path(QStringLiteral("Narumo.ini"));
    // Scripts whose paths differ in case alone, or hold what ends a key.
    const QString scripts[] = {path(QStringLiteral("a.wrd")), path(QStringLiteral("A.wrd")),
                               path(QStringLiteral("x=y/a.wrd")), path(QStringLiteral("[Songs]/a.wrd"))};
    {
        Profile profile(settingsPath);
        PlaybackSettings settings(profile);
        // Each script gets its own song, so a mix-up between any two keys would show below.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(settings.setSongChosenFor(scripts[i], path(QStringLiteral("song%1.mid").arg(i))));
    }
    Profile profile(settingsPath);
    PlaybackSettings settings(profile);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(settings.songChosenFor(scripts[i]), path(QStringLiteral("song%1.mid").arg(i))) << i;
    // A script never given a song reads as empty.
    EXPECT_TRUE(settings.songChosenFor(path(QStringLiteral("b.wrd"))).isEmpty());

    ASSERT_TRUE(settings.setSongChosenFor(scripts[0], {}));
    EXPECT_TRUE(settings.songChosenFor(scripts[0]).isEmpty()) << "forgotten";
    EXPECT_FALSE(settings.songChosenFor(scripts[1]).isEmpty());
    EXPECT_EQ(settingsFile().count("\r\n"), 4) << "the section and the three songs left:\n"
                                              << settingsFile().toStdString();
}

TEST_F(PlaybackChoicesTest, TheSongBesideTheScriptComesBeforeTheOneChosen)
{
    Profile profile(path(QStringLiteral("Narumo.ini")));
    PlaybackSettings settings(profile);
    const QString script = writeFile(QStringLiteral("song.wrd"), "A\r\n");
    const QString chosen = writeFile(QStringLiteral("other.mid"), "MThd");
    ASSERT_TRUE(settings.setSongChosenFor(script, chosen));
    EXPECT_EQ(findSongForScript(script, settings).path, chosen);
    EXPECT_EQ(findSongForScript(script, settings).origin, ScriptSong::Origin::Chosen);

    // The extension differs in case from .mid and the file holds only four bytes, yet it is found
    // and wins over the chosen song.
    const QString beside = writeFile(QStringLiteral("song.MID"), "MThd");
    EXPECT_EQ(findSongForScript(script, settings).path, beside);
    EXPECT_EQ(findSongForScript(script, settings).origin, ScriptSong::Origin::Beside);

    // With both files gone, the chosen song is not returned, even though the settings still name
    // it.
    ASSERT_TRUE(QFile::remove(beside));
    ASSERT_TRUE(QFile::remove(chosen));
    EXPECT_EQ(findSongForScript(script, settings).origin, ScriptSong::Origin::None) << "the chosen song is gone";
    // An empty script path has no folder to look beside and no remembered entry.
    EXPECT_EQ(findSongForScript({}, settings).origin, ScriptSong::Origin::None) << "an untitled script";
}

} // namespace
