#include "script_reading.h"

#include <gtest/gtest.h>

namespace script {
namespace {

QList<int> problemLines(const ScriptReading &reading)
{
    QList<int> lines;
    for (const Problem &problem : reading.problems())
        lines.append(problem.line);
    return lines;
}

TEST(ScriptReading, SplitsAtLineEndsAndKeepsTheLastLine)
{
    EXPECT_EQ(splitLines("a\r\nb\nc"), (QList<QByteArrayView>{"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\r\n"), (QList<QByteArrayView>{"a", ""}));
    EXPECT_EQ(splitLines(""), (QList<QByteArrayView>{""}));
    // A lone CR stays in its line.
    EXPECT_EQ(splitLines("a\rb"), (QList<QByteArrayView>{"a\rb"}));
}

TEST(ScriptReading, AnUnclosedCommandAtTheEndOfTheFile)
{
    ScriptReading reading;
    reading.readScript("@wait(1,0)\r\n@gon(1");
    ASSERT_EQ(reading.problemCount(), 1);
    EXPECT_EQ(reading.problems()[0].line, 1);
    EXPECT_EQ(reading.problems()[0].kind, ProblemKind::MissingClosingParenthesis);
}

TEST(ScriptReading, AnEditReadsItsLinesAndRenumbersTheRest)
{
    ScriptReading reading;
    reading.readScript("@gon(2)\r\nok\r\n@ton(9)\r\n|open\r\n");
    EXPECT_EQ(problemLines(reading), (QList<int>{0, 2, 3}));

    // Line 1 becomes three lines, one of them faulty.
    reading.replaceLines(1, 1, {"a", "@glin()", "b"});
    EXPECT_EQ(reading.lineCount(), 7);
    EXPECT_EQ(problemLines(reading), (QList<int>{0, 2, 4, 5}));
    EXPECT_EQ(reading.problemCount(), 4);

    // Lines 2 to 4 go, and line 0 is mended.
    reading.replaceLines(2, 3, {});
    reading.replaceLines(0, 1, {"@gon(1)"});
    EXPECT_EQ(problemLines(reading), (QList<int>{2}));
    EXPECT_EQ(reading.problemCount(), 1);
    EXPECT_EQ(reading.line(2).problems[0].kind, ProblemKind::OpenLyricBar);
}

TEST(ScriptReading, ALargeScriptReadsWhole)
{
    // 1,048,575 bytes: commands and lyric lines, one fault near the end.
    const QByteArray block = "@wait(1,0) \r\n\x82\xb3|\x82\xad\x82\xe7|_\r\n@gline(  0,  0,639,399, 7,1, 0);\r\n";
    QByteArray script;
    while (script.size() + block.size() < 1048575 - 16)
        script += block;
    script += "@gon(3)\r\n";
    script += QByteArray(1048575 - script.size(), 'x');
    ASSERT_EQ(script.size(), 1048575);

    ScriptReading reading;
    reading.readScript(script);
    EXPECT_EQ(reading.problemCount(), 1);
    EXPECT_EQ(reading.problems()[0].line, reading.lineCount() - 2);
}

} // namespace
} // namespace script
