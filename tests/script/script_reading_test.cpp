// A whole script read as players read it: what a line takes from the lines
// before it, the ^Z that ends the script, line ends, and the reading kept
// up to date through edits.
#include "cp932.h"
#include "problem_report.h"
#include "script_reading.h"

#include <gtest/gtest.h>

#include <random>

namespace script {
namespace {

using K = ProblemKind;

// Turns UTF-8 source text into the CP932 bytes a script holds, so cases with non-ASCII lyrics can
// be written readably.
QByteArray sjis(const char *utf8)
{
    return cp932::encode(QString::fromUtf8(utf8));
}

// "line:kind" for each problem, kinds by number, for short comparisons.
QList<std::pair<int, ProblemKind>> found(const ScriptReading &reading)
{
    QList<std::pair<int, ProblemKind>> problems;
    // Pairs keep the order that problems() returns, so comparisons check order as well as content.
    for (const Problem &problem : reading.problems())
        problems.append({problem.line, problem.kind});
    return problems;
}

TEST(ScriptReading, SplitsAtLineEndsAndKeepsTheLastLine)
{
    // Both CR LF and LF end a line.
    EXPECT_EQ(splitLines("a\r\nb\nc"), (QList<QByteArrayView>{"a", "b", "c"}));
    // The text after the last line end is kept as a line even when empty: "a\r\n" gives two lines
    // and "" gives one, so a script always has at least one line.
    EXPECT_EQ(splitLines("a\r\n"), (QList<QByteArrayView>{"a", ""}));
    EXPECT_EQ(splitLines(""), (QList<QByteArrayView>{""}));
    // A lone CR stays in its line.
    EXPECT_EQ(splitLines("a\rb"), (QList<QByteArrayView>{"a\rb"}));
    // Each line records its own end; the last line, which no line end follows, gets None.
    EXPECT_EQ(lineEndsOf("a\r\nb\nc"), (QList<LineEnd>{LineEnd::CrLf, LineEnd::Lf, LineEnd::None}));
}

// Expected problems for a whole script, as (line, kind) pairs in reported order.
struct ScriptCase {
    const char *why;
    QByteArray script;
    QList<std::pair<int, ProblemKind>> problems;
};

TEST(ScriptReading, WhatALineTakesFromTheLinesBefore)
{
    const QByteArray lyric = sjis("|さく|_ら_");
    // In the wait cases, a wait is reported exactly when its bar plus the latest offset is below
    // 1: -1 + 1 = 0 and 0 + 0 = 0 are reported, while 1 + 0 and 0 + 1 are not. The length limit
    // counts the line end: 253 bytes plus CR LF (255) is LineTooLong, 253 plus LF (254) is not,
    // and a last line with no line end is not reported.
    const ScriptCase cases[] = {
        {"a wait before bar 1 after an offset", "@offset(-1);\r\n@wait(1,0)\r\nA", {{1, K::WaitBeforeFirstBar}}},
        {"bar 0", "@wait(0,0)\r\nA", {{0, K::WaitBeforeFirstBar}}},
        {"an empty bar", "@wait(,)\r\nA", {{0, K::WaitBeforeFirstBar}}},
        {"bar 1", "@wait(1,0)\r\nA", {}},
        {"an offset makes bar 0 the first", "@offset(1);\r\n@wait(0,0)", {}},
        {"the latest offset counts", "@offset(-1);\r\n@offset(0);\r\n@wait(1,0)", {}},
        {"a wait on a text line is text", "@offset(-5);\r\nsee @wait(1,0) later", {{1, K::CommandOnTextLine}}},
        {"lyric marks in line display", lyric, {{0, K::LyricMarksInLineMode}}},
        {"in character display", "@wmode(23,1);\r\n" + lyric, {}},
        {"@wmode(0) keeps the display", "@wmode(23,1);\r\n@wmode(0);\r\n" + lyric, {}},
        {"back to line display", "@wmode(23,1);\r\n@wmode(23,0);\r\n" + lyric, {{2, K::LyricMarksInLineMode}}},
        {"an open group", "@wmode(23,1);\r\n|unterminated", {{1, K::OpenLyricBar}}},
        {"full-width bars", "@wmode(23,1);\r\n" + sjis("｜さく｜ら"), {{1, K::FullWidthLyricBar}}},
        {"one full-width bar is a character", "@wmode(23,1);\r\n" + sjis("作詞｜作曲"), {}},
        {"an underscore in a word", "my_file.txt", {}},
        {"a ^Z at the end", "A\r\n\x1A", {}},
        {"a ^Z and a line end at the end", "A\r\n\x1A\r\n", {}},
        {"a ^Z before the end", "A\r\n\x1A\r\nB\r\n@gcls(1", {{1, K::ScriptEndsEarly}}},
        {"a ^Z inside a line", "ctrlz\x1A after", {{0, K::ScriptEndsEarly}}},
        {"nothing read after a ^Z", "\x1A\r\n@wait(0,0)\r\n  @gcls(1)", {{0, K::ScriptEndsEarly}}},
        {"253 bytes at the end", QByteArray(253, 'x'), {}},
        {"253 bytes and CR LF", QByteArray(253, 'x') + "\r\nA", {{0, K::LineTooLong}}},
        {"253 bytes and LF", QByteArray(253, 'x') + "\nA", {}},
    };
    for (const ScriptCase &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh reading per case, so no context such as offset or display mode carries over
        // between cases.
        ScriptReading reading;
        reading.readScript(c.script);
        EXPECT_EQ(found(reading), c.problems);
        // problemCount must agree with the list itself.
        EXPECT_EQ(reading.problemCount(), c.problems.size());
    }
}

TEST(ScriptReading, NothingAfterTheScriptsEndIsRead)
{
    ScriptReading reading;
    reading.readScript("A\r\nB\x1A\r\n@gcls(1\r\nC");
    EXPECT_EQ(reading.endLine(), 1);
    EXPECT_TRUE(reading.isRead(1));
    EXPECT_FALSE(reading.isRead(2));
    EXPECT_EQ(reading.errorCount(), 1);
    const Problem end = reading.problems().value(0);
    // In "B\x1A" the ^Z is byte 1, so the range is 1 to 2, and the empty replacement deletes just
    // that byte.
    EXPECT_EQ(end.range, (ByteRange{1, 2}));
    ASSERT_TRUE(end.fix);
    EXPECT_EQ(end.fix->replacement, "");
    // Taking the ^Z away brings the lines after it back.
    reading.replaceLines(1, 1, {"B"});
    EXPECT_EQ(reading.endLine(), -1);
    EXPECT_TRUE(reading.isRead(3));
    EXPECT_EQ(found(reading), (QList<std::pair<int, ProblemKind>>{{2, K::MissingClosingParenthesis}}));
}

TEST(ScriptReading, ErrorsAndNotesAreCountedApart)
{
    ScriptReading reading;
    // The blank before "(" is the only error; "abc;" and the extra argument to @gon count as
    // notes. The final empty line after "\r\n" adds nothing.
    reading.readScript("@gcls (5)\r\nabc;\r\n@gon(1,2)\r\n");
    EXPECT_EQ(reading.errorCount(), 1);
    EXPECT_EQ(reading.noteCount(), 2);
    EXPECT_EQ(reading.problemCount(), 3);
}

TEST(ScriptReading, AnEditReadsItsLinesAndRenumbersTheRest)
{
    ScriptReading reading;
    // Five lines plus the empty line after the last "\r\n" gives six lines in all.
    reading.readScript("@gon(2\r\nok\r\n@ton (9)\r\n@wmode(23,1);\r\n|open\r\n");
    EXPECT_EQ(found(reading), (QList<std::pair<int, ProblemKind>>{
                                  {0, K::MissingClosingParenthesis}, {2, K::BlankBeforeParenthesis}, {4, K::OpenLyricBar}}));

    // Line 1 becomes three lines, one of them faulty.
    reading.replaceLines(1, 1, {"a", "@glin()", "b"});
    EXPECT_EQ(reading.lineCount(), 8);
    EXPECT_EQ(found(reading), (QList<std::pair<int, ProblemKind>>{{0, K::MissingClosingParenthesis},
                                                                   {2, K::UnknownCommand},
                                                                   {4, K::BlankBeforeParenthesis},
                                                                   {6, K::OpenLyricBar}}));
    // Lines 2 to 5 go, @wmode with them, and line 0 is mended; the open
    // bar is then read in line display, where it is a mark shown as typed.
    reading.replaceLines(2, 4, {});
    reading.replaceLines(0, 1, {"@gon(1)"});
    EXPECT_EQ(found(reading), (QList<std::pair<int, ProblemKind>>{{2, K::LyricMarksInLineMode}}));
    EXPECT_EQ(reading.problemCount(), 1);
}

// A line from a pool that holds every kind of line the context follows.
QByteArray someLine(std::mt19937 &random)
{
    // Built once; it mixes lines that change later context (offsets, display modes, ^Z) with lines
    // that are faulty on their own.
    static const QByteArray pool[] = {
        "@offset(-1);", "@offset(2);", "@offset(0)", "@wait(1,0) ", "@wait(0,0) ", "@wait(,)",
        "@wmode(23,1);", "@wmode(23,0);", "@wmode(0);", "|a|_b", "|open", "\x81\x62" "a\x81\x62",
        "\x1A", "x\x1A", "@gcls (5)", "text;", "  @gcls(1)", "", "plain", "@gon(1,2)",
    };
    // Both bounds are inclusive, so any pool entry can be picked.
    return pool[std::uniform_int_distribution<size_t>(0, std::size(pool) - 1)(random)];
}

// However the script was edited, its reading is the one a fresh reading of
// the edited script gives.
TEST(ScriptReading, EditsGiveWhatAFreshReadingGives)
{
    // A fixed seed makes every run choose the same edits, and a failure names its round and edit.
    std::mt19937 random(26);
    for (int round = 0; round < 200; ++round) {
        QList<QByteArray> lines;
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        for (int i = 0; i < count; ++i)
            lines.append(someLine(random));
        ScriptReading edited;
        edited.readScript(lines.join("\r\n"));
        for (int edit = 0; edit < 5; ++edit) {
            const int first = std::uniform_int_distribution<int>(0, int(lines.size()) - 1)(random);
            // removed ranges from 0 to size - first, so the removed span never runs past the last
            // line.
            const int removed = std::uniform_int_distribution<int>(0, int(lines.size()) - first)(random);
            QList<QByteArray> added;
            // At least one line is added when none is removed, so every edit changes the script;
            // otherwise up to three lines are added.
            for (int i = std::uniform_int_distribution<int>(removed == 0 ? 1 : 0, 3)(random); i > 0; --i)
                added.append(someLine(random));
            // A script always has at least one line, because splitting "" gives one, so an edit
            // that would empty it adds an empty line instead.
            if (lines.size() - removed + added.size() == 0)
                added.append("");
            // The same edit is applied to the plain list, which is then read from scratch for
            // comparison.
            lines.remove(first, removed);
            for (qsizetype i = 0; i < added.size(); ++i)
                lines.insert(first + i, added[i]);
            edited.replaceLines(first, removed, QList<QByteArrayView>(added.begin(), added.end()));

            ScriptReading fresh;
            fresh.readScript(lines.join("\r\n"));
            // Line count, problems, both counts and endLine must all match the fresh reading after
            // every edit, not just at the end.
            ASSERT_EQ(edited.lineCount(), fresh.lineCount());
            ASSERT_EQ(found(edited), found(fresh)) << "round " << round << " edit " << edit;
            ASSERT_EQ(edited.errorCount(), fresh.errorCount());
            ASSERT_EQ(edited.noteCount(), fresh.noteCount());
            ASSERT_EQ(edited.endLine(), fresh.endLine());
        }
    }
}

TEST(ScriptReading, ALargeScriptReadsWhole)
{
    // 1,048,575 bytes: commands and lyric lines, one fault near the end.
    const QByteArray block = "@wait(1,0) \r\n\x82\xb3|\x82\xad\x82\xe7|_\r\n@gline(  0,  0,639,399, 7,1, 0);\r\n";
    QByteArray script = "@wmode(23,1);\r\n";
    // The loop leaves at most one block plus 16 bytes to fill. The @gon line (11 bytes) and the
    // padding of "x" then bring the size to exactly 1048575.
    while (script.size() + block.size() < 1048575 - 16)
        script += block;
    script += "@gon(3,4)\r\n";
    // The padding is the last line and has no line end, so the length limit does not report it;
    // the @gon line is the only problem.
    script += QByteArray(1048575 - script.size(), 'x');
    ASSERT_EQ(script.size(), 1048575);

    ScriptReading reading;
    reading.readScript(script);
    EXPECT_EQ(reading.problemCount(), 1);
    // The padding line follows the @gon line, so the problem sits on the second-to-last line.
    EXPECT_EQ(reading.problems()[0].line, reading.lineCount() - 2);
}

TEST(ProblemReport, CompilerStyleLines)
{
    // "@wait(1,0)" is bar 1 with no offset, so it reports nothing. The two problems are the error
    // on line index 1 and the note on index 2.
    const QList<Problem> problems = checkScript("@wait(1,0)\r\n@gcls (5)\r\nabc;\r\n");
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(compilerStyle("song.wrd", problems[0]),
              QStringLiteral("song.wrd:2:1: error: ") + problems[0].message);
    // The note on "abc;" points at column 4, the ";" counted from 1.
    EXPECT_TRUE(compilerStyle("song.wrd", problems[1]).startsWith(QStringLiteral("song.wrd:3:4: note: ")));
}

} // namespace
} // namespace script
