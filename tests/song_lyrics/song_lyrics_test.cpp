// Lyrics taken from hand-made songs: karaoke text events and lyric events
// read into lines of syllables, the lines composed for a script, and the
// result read back through the timeline, where each syllable must come on
// the display step nearest its event, never before the one before it.
#include "cp932.h"
#include "lyric_composer.h"
#include "script_timeline.h"
#include "smf_bytes.h"
#include "song_lyrics.h"

#include <gtest/gtest.h>

using namespace smf_bytes;
using song_lyrics::LyricSource;
using song_lyrics::Syllable;

namespace {

// Meta types 0x01 and 0x05 are the text and lyric events of the Standard MIDI File format; sjis
// gives the code page 932 bytes that the Japanese songs store.
QByteArray text(const QByteArray &bytes) { return meta(0x01, bytes); }
QByteArray lyric(const QByteArray &bytes) { return meta(0x05, bytes); }
QByteArray sjis(const QString &text) { return cp932::encode(text); }

midi::SmfReadResult readSong(const QByteArray &file)
{
    // Texts are kept so that read.texts holds the text and lyric events that findLyricTracks and
    // readLyrics work on.
    midi::SmfReadResult read = midi::readSmf(file, midi::SmfTexts::Kept);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and cannot
    // be used in one that returns a value; the result is handed back either way.
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read;
}

// Format 1: a conductor track with its own text event, and the karaoke
// words in track 2: headers, "\" and "/" line marks.
QByteArray karaokeSong()
{
    // The conductor's single text event makes track 1 a second candidate that likeliestSource has
    // to pass over.
    const QByteArray conductor =
        timedTrack({{0, timeSignature(4, 2)}, {0, tempo(500000)}, {0, text("@KMIDI KARAOKE FILE")}, {0, endOfTrack()}});
    const QByteArray words = timedTrack({{0, text("@LENGL")},
                                         {0, text("@TLondon Bridge")},
                                         {0, text("@TTraditional")},
                                         {0, text("@Isung by all")},
                                         {1920, text("\\Lon")},
                                         {2160, text("don")},
                                         {2400, text(" Bridge")},
                                         {3840, text("/Fall")},
                                         {4090, text("ing")},
                                         {5000, endOfTrack()}});
    // Format 1, two tracks, 480 ticks a quarter: in 4/4 a bar is 1920 ticks, so the words start on
    // bar 2 and the "/" line on bar 3.
    return header(1, 2, 480) + conductor + words;
}

// Format 0: Japanese syllables in lyric events, a line ended by CR and one
// by LF, a tempo change inside the second line.
QByteArray japaneseSong()
{
    // Format 0, one track; the tempo change at 2400 falls between the two syllables of the second
    // line.
    return header(0, 1, 480) + timedTrack({{0, tempo(500000)},
                                           {0, lyric(sjis(u"さ"_qs))},
                                           {480, lyric(sjis(u"く"_qs))},
                                           {960, lyric(sjis(u"ら"_qs) + "\r")},
                                           {1920, lyric(sjis(u"は"_qs))},
                                           {2400, tempo(250000)},
                                           {2880, lyric(sjis(u"なが"_qs) + "\n")},
                                           {4000, endOfTrack()}});
}

song_lyrics::SongLyrics lyricsOf(const midi::SmfReadResult &read)
{
    // value_or lets the test go on with an empty source after a failed EXPECT, so the failure is
    // reported instead of the test throwing.
    const auto source = song_lyrics::likeliestSource(song_lyrics::findLyricTracks(read.texts));
    EXPECT_TRUE(source.has_value());
    return song_lyrics::readLyrics(read.texts, source.value_or(LyricSource{}));
}

TEST(SongLyrics, TracksAreFoundWithCountAndSampleAndTheWordsTrackIsChosen)
{
    const midi::SmfReadResult read = readSong(karaokeSong());
    const auto tracks = song_lyrics::findLyricTracks(read.texts);
    ASSERT_EQ(tracks.size(), 2);
    EXPECT_EQ(tracks[0].source, (LyricSource{1, midi::kSmfTextType}));
    EXPECT_EQ(tracks[0].count, 1);
    EXPECT_EQ(tracks[1].source, (LyricSource{2, midi::kSmfTextType}));
    // Nine texts: the four "@" headers and the five syllables.
    EXPECT_EQ(tracks[1].count, 9);
    // The sample is the first 24 characters of the track's texts run together: "@LENGL" (6) and
    // "@TLondon Bridge" (15) make 21, and "@TT" makes 24.
    EXPECT_EQ(tracks[1].sample, u"@LENGL@TLondon Bridge@TT"_qs);
    EXPECT_EQ(song_lyrics::likeliestSource(tracks), (LyricSource{2, midi::kSmfTextType}));
}

TEST(SongLyrics, KaraokeMarksAndLyricLineEndsMakeTheLines)
{
    const song_lyrics::SongLyrics karaoke = lyricsOf(readSong(karaokeSong()));
    // Only the "@T" headers give titles; the "@L" and "@I" headers and the conductor's text do
    // not.
    EXPECT_EQ(karaoke.titles, (QStringList{u"London Bridge"_qs, u"Traditional"_qs}));
    ASSERT_EQ(karaoke.lines.size(), 2);
    // The "\" and "/" marks start a line and are taken out of the text, while the blank before
    // "Bridge" stays in its syllable.
    EXPECT_EQ(karaoke.lines[0], (song_lyrics::LyricLine{{1920, u"Lon"_qs}, {2160, u"don"_qs}, {2400, u" Bridge"_qs}}));
    EXPECT_EQ(karaoke.lines[1], (song_lyrics::LyricLine{{3840, u"Fall"_qs}, {4090, u"ing"_qs}}));

    const song_lyrics::SongLyrics japanese = lyricsOf(readSong(japaneseSong()));
    EXPECT_TRUE(japanese.titles.isEmpty());
    ASSERT_EQ(japanese.lines.size(), 2);
    // The CR ends the line and is not kept in the syllable's text.
    EXPECT_EQ(japanese.lines[0],
              (song_lyrics::LyricLine{{0, u"さ"_qs}, {480, u"く"_qs}, {960, u"ら"_qs}}));
    // Ticks stay ticks: the tempo change at 2400 neither moves "なが" off 2880 nor splits the line.
    EXPECT_EQ(japanese.lines[1], (song_lyrics::LyricLine{{1920, u"は"_qs}, {2880, u"なが"_qs}}));
    EXPECT_TRUE(japanese.notes.isEmpty());
}

TEST(SongLyrics, ScriptMarksAndCharactersOutsideTheCodePageAreDroppedWithANote)
{
    const QByteArray file =
        header(0, 1, 480) + timedTrack({{0, lyric("a|b_")}, {480, lyric("\xF0\x9F\x8E\xB5" "c\r")}, {960, endOfTrack()}});
    const midi::SmfReadResult read = readSong(file);
    const LyricSource source{1, midi::kSmfLyricType};
    // The bytes do not read as code page 932, so they are read as UTF-8 instead.
    EXPECT_FALSE(song_lyrics::readsAs(read.texts, source, song_lyrics::kCodePage932));
    const song_lyrics::SongLyrics lyrics = song_lyrics::readLyrics(read.texts, source, "UTF-8");
    ASSERT_EQ(lyrics.lines.size(), 1);
    // "a|b_" loses both marks and stays one syllable "ab" at tick 0; "c" loses the character
    // before it and keeps its tick 480.
    EXPECT_EQ(lyrics.lines[0], (song_lyrics::LyricLine{{0, u"ab"_qs}, {480, u"c"_qs}}));
    EXPECT_EQ(lyrics.notes.size(), 3) << lyrics.notes.join(u'\n').toStdString(); // "|", "_" and the note sign
}

TEST(SongLyrics, GarbledLyricsOfferTheEncodingsThatReadThem)
{
    const QByteArray utf8 = QString(u"さくら"_qs).toUtf8();
    const midi::SmfReadResult read =
        readSong(header(0, 1, 480) + timedTrack({{0, lyric(utf8)}, {480, endOfTrack()}}));
    const LyricSource source{1, midi::kSmfLyricType};
    const QList<QByteArray> readable = song_lyrics::readableEncodings(read.texts, source);
    // UTF-8 kana do not read as code page 932, so that encoding is not offered while UTF-8 is.
    EXPECT_FALSE(readable.contains(song_lyrics::kCodePage932));
    EXPECT_TRUE(readable.contains("UTF-8"));
    EXPECT_EQ(song_lyrics::readLyrics(read.texts, source, "UTF-8").lines.value(0).value(0).text, u"さくら"_qs);

    const midi::SmfReadResult plain = readSong(japaneseSong());
    EXPECT_TRUE(song_lyrics::readableEncodings(plain.texts, source).contains(song_lyrics::kCodePage932));
}

// The composed lines, read back: every syllable's unit on the display step
// nearest its event, each after the one before. Returns the unit ticks.
void expectEachSyllableOnItsNearestStep(const QByteArray &script, const song_lyrics::SongLyrics &lyrics,
                                        const midi::SongTiming &song, int displayStep, bool title)
{
    // A display step n spans (n+1)/24 of a quarter: at 480 ticks a quarter, step 23 is 480 ticks,
    // 11 is 240 and 3 is 80.
    const std::int64_t step = std::int64_t(displayStep + 1) * song.division / 24;
    const timeline::ScriptBytesSource source(script);
    timeline::ScriptTimeline timeline(song, source);
    timeline.timeScript(source.lineCount());
    QList<timeline::Event> units;
    // Events that show nothing are left out, so they never take a syllable's turn.
    for (const timeline::Event &event : timeline.allEvents())
        if (event.kind == timeline::EventKind::Unit && !event.shown.isEmpty())
            units.append(event);
    // With a title line asked for and titles present, the first shown unit is the title line,
    // which carries no syllable.
    if (title && !lyrics.titles.isEmpty())
        units.removeFirst();
    qsizetype unit = 0;
    QString shownSoFar;
    std::int64_t before = -1;
    for (const song_lyrics::LyricLine &line : lyrics.lines)
        for (const Syllable &syllable : line) {
            // A unit may show several syllables merged on one step, so the next unit is taken only
            // once the text of the last is used up; each unit must come strictly later than the
            // one before.
            while (shownSoFar.isEmpty()) {
                ASSERT_LT(unit, units.size()) << "no unit for " << syllable.text.toStdString();
                shownSoFar = cp932::decode(units[unit].shown);
                EXPECT_GT(units[unit].tick, before) << "unit " << unit;
                before = units[unit].tick;
                ++unit;
            }
            // Syllables are matched by prefix in order, so the shown text must carry them with
            // nothing in between.
            ASSERT_TRUE(shownSoFar.startsWith(syllable.text)) << shownSoFar.toStdString();
            shownSoFar.remove(0, syllable.text.size());
            // The unit must lie within half a step of the event. With quarters, "don" at 2160 is
            // 240 from both 1920 and 2400; since "Lon" holds 1920 it goes to 2400, and 240 * 2 =
            // 480 meets the bound exactly.
            EXPECT_LE(std::abs(before - syllable.tick) * 2, step)
                << syllable.text.toStdString() << " at " << syllable.tick << " shown at " << before;
        }
    // Every unit must have been used and no shown text left over, so the script shows nothing
    // beyond the syllables.
    EXPECT_EQ(unit, units.size());
    EXPECT_TRUE(shownSoFar.isEmpty());
}

struct ComposeCase {
    const char *name;
    QByteArray (*song)();
    // The first value is the display step, the second whether a title line is written.
    song_lyrics::ComposeOptions options;
    QByteArray expected;
};

TEST(LyricComposer, LinesAsComposed)
{
    // The title line joins the two titles with a blank; the lines wait to bars 2 and 3. The
    // Japanese song has no titles, so it gets no title line even when one is asked for. With
    // triplets a step is 80 ticks, so kana 480 apart lie six steps apart.
    const ComposeCase cases[] = {
        {"karaoke, quarters, merged on one step", karaokeSong, {23, true},
         "@wmode(23,1);\r\n|London Bridge Traditional|\r\n@wait(2,0);\r\n|Lon||don Bridge|\r\n"
         "@wait(3,0);\r\n|Fall||ing|\r\n"},
        {"karaoke, eighths, no title", karaokeSong, {11, false},
         "@wmode(11,1);\r\n@wait(2,0);\r\n|Lon||don|| Bridge|\r\n@wait(3,0);\r\n|Fall||ing|\r\n"},
        {"Japanese lyric events, quarters", japaneseSong, {23, true},
         "@wmode(23,1);\r\n@wait(1,0);\r\n\x82\xb3\x82\xad\x82\xe7\r\n@wait(2,0);\r\n\x82\xcd_|\x82\xc8\x82\xaa|\r\n"},
        {"Japanese lyric events, sixteenth triplets", japaneseSong, {3, true},
         "@wmode(3,1);\r\n@wait(1,0);\r\n\x82\xb3_____\x82\xad_____\x82\xe7\r\n@wait(2,0);\r\n"
         "\x82\xcd___________|\x82\xc8\x82\xaa|\r\n"},
    };
    for (const ComposeCase &test : cases) {
        SCOPED_TRACE(test.name);
        const midi::SmfReadResult read = readSong(test.song());
        const song_lyrics::SongLyrics lyrics = lyricsOf(read);
        const QByteArray script = song_lyrics::composeLyricLines(lyrics, read.song, test.options);
        EXPECT_EQ(script, test.expected) << script.toStdString();
        // Each composed script is also read back, so an expected string that timed its syllables
        // wrongly would fail here too.
        expectEachSyllableOnItsNearestStep(script, lyrics, read.song, test.options.displayStep,
                                           test.options.titleLine);
    }
}

TEST(LyricComposer, ALineThatStartsBeforeTheLastHasEndedFollowsWithoutAWaitBack)
{
    song_lyrics::SongLyrics lyrics;
    lyrics.lines = {{{0, u"a"_qs}, {480, u"b"_qs}}, {{960, u"c"_qs}, {1920, u"d"_qs}}};
    const midi::SongTiming song = midi::SongTiming::clock();
    // The default options write @wmode(23,1), quarters with a title line.
    const QByteArray script = song_lyrics::composeLyricLines(lyrics, song);
    // The first line ends at 1440 (two units and its line end); a wait back
    // to 960 would hold "c" there anyway.
    EXPECT_EQ(script, "@wmode(23,1);\r\n@wait(1,0);\r\nab\r\ncd\r\n");
}

TEST(LyricComposer, OffGridSyllablesWaitToTheNearestStepAndSignaturesCount)
{
    // 3/4 at TB 96: a bar is 288 ticks, a @wait step 2 ticks.
    const QByteArray file = header(0, 1, 96) + timedTrack({{0, timeSignature(3, 2)},
                                                           {301, lyric("x")},
                                                           {333, lyric("y\r")},
                                                           {640, lyric("z\r")},
                                                           {700, endOfTrack()}});
    const midi::SmfReadResult read = readSong(file);
    const song_lyrics::SongLyrics lyrics = lyricsOf(read);
    // "z" at 640 is bar 3 (576) plus 64 ticks, 32 steps of 2 ticks: @wait(3,32).
    const QByteArray script = song_lyrics::composeLyricLines(lyrics, read.song, {11, true});
    // 301 = bar 2 (288) + 13: step 6 (12 ticks) and 7 (14) are as near, and
    // the earlier is taken; y (333) comes an eighth (48) on, at 348.
    EXPECT_EQ(script, "@wmode(11,1);\r\n@wait(2,6);\r\nxy\r\n@wait(3,32);\r\nz\r\n") << script.toStdString();
    expectEachSyllableOnItsNearestStep(script, lyrics, read.song, 11, true);
}

TEST(LyricComposer, ALineTooLongForPlayersGoesOnAfterASemicolonOnItsSteps)
{
    song_lyrics::SongLyrics lyrics;
    song_lyrics::LyricLine line;
    // 300 one-letter syllables a quarter apart make one line of 300 bytes.
    for (int i = 0; i < 300; ++i)
        line.append(Syllable{std::int64_t(i) * 480, u"a"_qs});
    // The second line begins 2000 ticks after the first line's last syllable.
    lyrics.lines = {line, {{300 * 480 + 2000, u"b"_qs}}};
    const midi::SongTiming song = midi::SongTiming::clock();
    const QByteArray script = song_lyrics::composeLyricLines(lyrics, song);
    for (const QByteArray &scriptLine : script.split('\n'))
        EXPECT_LE(scriptLine.chopped(scriptLine.endsWith('\r') ? 1 : 0).size(), 254);
    // The 253 letters and the semicolon make up exactly the 254 bytes allowed.
    EXPECT_TRUE(script.contains(QByteArray(253, 'a') + ";\r\n"));
    expectEachSyllableOnItsNearestStep(script, lyrics, song, 23, true);
}

} // namespace
