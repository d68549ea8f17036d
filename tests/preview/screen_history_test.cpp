// The history hands out the same screen as a fresh run of the lines up to
// the one asked for, whatever was asked before and whatever was edited.
#include "page_packing.h"
#include "screen_history.h"
#include "screen_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace preview {
namespace {

using preview_test::ScriptRun;
using preview_test::sjis;

// A line of every kind the runner knows, drawn by the generator.
QByteArray someLine(std::mt19937 &random)
{
    // Draws a whole number from low to high, both ends included, from the shared generator, and
    // gives it as decimal text.
    auto number = [&](int low, int high) {
        return QByteArray::number(std::uniform_int_distribution<int>(low, high)(random));
    };
    // Fourteen equally likely outcomes: 0 to 12 pick the cases below and 13 falls to the default
    // text line.
    switch (std::uniform_int_distribution<int>(0, 13)(random)) {
    case 0:
        return "@gline(" + number(-50, 700) + "," + number(-50, 450) + "," + number(-50, 700) + "," +
               number(-50, 450) + "," + number(0, 15) + "," + number(0, 2) + "," + number(0, 15) + ");";
    case 1:
        return "@gcircle(" + number(0, 639) + "," + number(0, 399) + "," + number(0, 500) + "," +
               number(0, 15) + "," + number(0, 2) + "," + number(0, 15) + ");";
    case 2:
        return "@gmove(" + number(0, 640) + "," + number(0, 399) + "," + number(0, 640) + "," +
               number(0, 399) + "," + number(0, 640) + "," + number(0, 399) + "," + number(0, 1) + "," +
               number(0, 1) + "," + number(0, 1) + ") ";
    case 3:
        return "@gcls(" + number(0, 15) + ") ";
    case 4:
        return "@gscreen(" + number(0, 1) + "," + number(0, 1) + ") ";
    case 5:
        return "@pal(#" + number(1, 16) + ",123,456,789,abc,def,fed,cba,987,654,321,000,111,222,333,444,555);";
    case 6:
        return "@fade(0," + number(0, 16) + ",48) @palrev(" + number(0, 19) + ") ";
    case 7:
        return "@locate(" + number(1, 80) + "," + number(1, 25) + ") @color(" + number(30, 47) + ") ";
    case 8:
        return "@tcls(" + number(1, 40) + "," + number(1, 12) + "," + number(41, 80) + "," + number(13, 25) +
               "," + number(0, 15) + "," + number(32, 126) + ") ";
    case 9:
        return "@scroll(1,1,80,25," + number(0, 3) + ",0,32) ";
    case 10:
        return "@mag(A" + number(0, 99) + ".MAG,0,0,1,0) ";
    case 11:
        return "@wait(1,0) ";
    case 12:
        // An empty line, so blank lines also appear among the lines the history runs.
        return "";
    default:
        // A Shift-JIS lyric line with bars and underscores, plus a number so that text lines
        // differ from one another.
        return sjis("|さく|_ら_ やよいの") + number(0, 9999);
    }
}

// Every line, the last included, ends in CR LF, so the script ends with a line end.
QByteArray someScript(std::mt19937 &random, int lines)
{
    QByteArray script;
    for (int i = 0; i < lines; ++i)
        script += someLine(random) + "\r\n";
    return script;
}

// The parameter is the work the history allows between the screens it keeps.
class ScreenHistoryTest : public ::testing::TestWithParam<std::int64_t> {
protected:
    void SetUp() override
    {
        // A new fixture is built for each test with the generator seeded 17, so every test and
        // every spacing starts from the same 300-line script.
        m_run = std::make_unique<ScriptRun>(someScript(m_random, 300));
        // The history takes line text through this callback, so it reads the run's current lines,
        // edits included.
        m_history = std::make_unique<ScreenHistory>(m_run->reading(),
                                                    [this](int line) { return m_run->line(line); });
        m_history->setWorkBetweenScreens(GetParam());
    }

    // Asks for lines in a shuffled order and compares each with a fresh run.
    void expectEveryLineAsFresh(int queries)
    {
        // The range starts at -1, the start screen before any line.
        std::uniform_int_distribution<int> line(-1, m_run->lineCount() - 1);
        for (int i = 0; i < queries; ++i) {
            // Every third query is the last line (i = 2, 5, 8, ...), so a full run to the end is
            // mixed in with the random lines.
            const int wanted = i % 3 == 2 ? m_run->lineCount() - 1 : line(m_random);
            SCOPED_TRACE(wanted);
            // ASSERT stops the test at the first screen that differs, and the trace gives the line
            // asked for.
            ASSERT_EQ(m_history->screenAfter(wanted), m_run->screenAfter(wanted));
        }
    }

    void replaceLines(int first, int removed, int added)
    {
        QList<QByteArray> lines;
        for (int i = 0; i < added; ++i)
            lines.append(someLine(m_random));
        // The run is edited first, so that once the history is told to forget from first, the
        // callback already gives the new lines.
        m_run->replaceLines(first, removed, lines);
        m_history->forgetFrom(first);
    }

    // A fixed seed makes each failure come back the same way.
    std::mt19937 m_random{17};
    std::unique_ptr<ScriptRun> m_run;
    std::unique_ptr<ScreenHistory> m_history;
};

TEST_P(ScreenHistoryTest, AnyLineInAnyOrderAsAFreshRun)
{
    expectEveryLineAsFresh(60);
    // The start screen, and past the end the last line.
    EXPECT_EQ(m_history->screenAfter(-1), Screen{});
    // A line far past the end gives the screen after the last line.
    EXPECT_EQ(m_history->screenAfter(100000), m_run->screen());
}

TEST_P(ScreenHistoryTest, AfterEditsAndForgetting)
{
    expectEveryLineAsFresh(20);
    replaceLines(150, 1, 1);  // one line changed
    expectEveryLineAsFresh(20);
    replaceLines(40, 0, 25);  // lines inserted
    expectEveryLineAsFresh(20);
    replaceLines(200, 60, 0); // lines removed
    expectEveryLineAsFresh(20);
    replaceLines(0, 3, 2);    // at the top
    expectEveryLineAsFresh(20);
    // Replaces the last two lines with four new ones, so the script grows at its end.
    replaceLines(m_run->lineCount() - 2, 2, 4); // at the end
    expectEveryLineAsFresh(20);
}

TEST_P(ScreenHistoryTest, RunningAheadBetweenQueriesAndEdits)
{
    // A reference into the history, checked below to show that running ahead leaves a screen
    // already handed out unchanged.
    const Screen &shown = m_history->screenAfter(10);
    const Screen before = shown;
    // With 300 lines still to run, one unit of work leaves more to do, so this reports true.
    EXPECT_TRUE(m_history->runAhead(1));
    // The screen handed out stays as it was.
    EXPECT_EQ(shown, before);
    // Runs ahead until the history reports that nothing is left to run.
    while (m_history->runAhead(50000)) {
    }
    expectEveryLineAsFresh(20);
    replaceLines(120, 2, 5);
    m_history->runAhead(100000);
    expectEveryLineAsFresh(10);
    m_history->runAhead(100000);
    // An edit made after work was done ahead of any query.
    replaceLines(60, 1, 0);
    while (m_history->runAhead(1000000)) {
    }
    expectEveryLineAsFresh(20);
    // With every line run, even a large budget finds nothing left to do.
    EXPECT_FALSE(m_history->runAhead(1000000));
}

// Screens kept after nearly every line, after every few, and as shipped.
INSTANTIATE_TEST_SUITE_P(Spacing, ScreenHistoryTest,
                         ::testing::Values(std::int64_t(1), std::int64_t(20000),
                                           ScreenHistory::kDefaultWorkBetweenScreens));

TEST(ScreenHistory, KeptScreensHoldTheirPagesPacked)
{
    QByteArray script;
    for (int i = 0; i < 50; ++i)
        script += "@gline(0," + QByteArray::number(i) + ",639," + QByteArray::number(i * 7) + ",3,0,0)\n";
    ScriptRun run(script);
    ScreenHistory history(run.reading(), [&](int line) { return run.line(line); });
    // A spacing of 1 keeps a screen after nearly every line.
    history.setWorkBetweenScreens(1);
    // Asking for the line count, one past the last line, runs the whole script.
    history.screenAfter(run.lineCount());
    EXPECT_GE(history.keptScreenCount(), 50);
    // Far less than a page per kept screen.
    EXPECT_LE(history.keptBytes(),
              std::size_t(history.keptScreenCount()) * kScreenWidth * kScreenHeight / 4);
    EXPECT_EQ(history.screenAfter(20), run.screenAfter(20));
}

TEST(PagePacking, EveryPageUnpacksAsItWas)
{
    std::mt19937 random(4);
    std::uniform_int_distribution<int> colour(0, 15);
    GraphicPage noise;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
        noise.mutablePixels()[i] = std::uint8_t(colour(random));
    GraphicPage runs; // runs of every length from 1 to 300 across the rows
    int at = 0;
    // length % 300 + 1 counts 1, 2, ..., 300 and then starts again at 1 (299 gives 300, 300 gives
    // 1).
    for (int length = 1; at < kScreenWidth * kScreenHeight; length = length % 300 + 1) {
        for (int i = 0; i < length && at < kScreenWidth * kScreenHeight; ++i)
            runs.mutablePixels()[at++] = std::uint8_t(length % 16);
    }
    GraphicPage one;
    // Only the far corner pixel is set, to check that the last byte of a page survives packing.
    one.setPixel(639, 399, 9);
    for (const GraphicPage &page : {noise, runs, one, GraphicPage()})
        EXPECT_EQ(unpackPage(packPage(page)), page);
    // A page with nothing drawn packs to no bytes at all.
    EXPECT_TRUE(packPage(GraphicPage()).isEmpty());
    // Noise grows by at most one byte in 128.
    EXPECT_LE(packPage(noise).size(), kScreenWidth * kScreenHeight / 128 * 129 + 1);
    // A page with one set pixel packs into at most 4096 bytes.
    EXPECT_LE(packPage(one).size(), 4096);
}

} // namespace
} // namespace preview
