// What the reader reports and where: errors and notes, the one edit that
// mends a line, and lines longer than a player reads at once.
#include "reading_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace script {
namespace {

using namespace script::test;

struct FixCase {
    const char *why;
    QByteArray line;
    ByteRange range;          // of the problem
    QByteArray mendedLine;    // with the fix applied; empty for no fix
};

// Where one edit makes a line read as meant, the edit is offered; applied,
// the line reads clean.
TEST(LineReader, ProblemsStandWhereTheyAreAndOneEditMendsThem)
{
    const FixCase cases[] = {
        {"blanks before @", "  @gcls(1)", {0, 7}, "@gcls(1)"},
        {"; before a command", "; @gcls(15)", {0, 7}, "@rem @gcls(15)"},
        {"a blank before (", "@gcls (5)", {0, 9}, "@gcls(5)"},
        {"no )", "@gon(1", {0, 6}, "@gon(1)"},
        {"no ) before a final ;", "@wait(1,0;", {0, 10}, "@wait(1,0);"},
        {"a blank before an entry", "@pal(000, F00," + sixteen("0F0").mid(8) + ")", {9, 13},
         "@pal(000,F00," + sixteen("0F0").mid(8) + ")"},
        {"a blank after @", "@ gcls(12)", {0, 6}, "@gcls(12)"},
        {"@@", "@@gcls(21)", {0, 6}, "@gcls(21)"},
        {"full-width letters", "@\x82\x66\x82\x62\x82\x6b\x82\x72(1)", {0, 9}, "@GCLS(1)"},
        {"misspelt", "@COLOUR(33)", {0, 7}, "@COLOR(33)"},
        {"misspelt in lower case", "@glin(0,0,9,9,1,0,0)", {0, 5}, "@gline(0,0,9,9,1,0,0)"},
        {"an extension after @", "@xcopy(1,2)", {0, 6}, "^xcopy(1,2)"},
        {"too many", "@gon(1,2,3) ", {6, 10}, "@gon(1) "},
        {"a full-width digit", "@gcls(\x82\x50)", {6, 8}, "@gcls(1)"},
        {"a final ; on a text line", "abc;", {3, 4}, "abc; "},
        {"full-width bars", "\x81\x62\x82\xb3\x82\xad\x81\x62\x82\xe7", {0, 8}, "|\x82\xb3\x82\xad|\x82\xe7"},
        {"a command after text", "text@gline(1,2,3,4)", {4, 10}, ""},
        {"too few", "@gscreen(1)", {0, 11}, ""},
        {"the first letter of no command", "@zap(1)", {0, 4}, ""},
        {"a remark line made with ;", ";---- verse 1 ----", {0, 1}, "@rem ---- verse 1 ----"},
        {"a circle over the top", "@gcircle(100,19,20,7,0,0)", {0, 25}, ""},
        {"a number past 65535", "@color(65567)", {7, 12}, ""},
        {"a remark line", "@1(2)", {0, 5}, ""},
    };
    for (const FixCase &c : cases) {
        SCOPED_TRACE(c.why);
        const LineReading reading = readLine(c.line);
        ASSERT_EQ(reading.problems.size(), 1);
        const Problem &problem = reading.problems[0];
        EXPECT_EQ(problem.range, c.range) << problem.range.begin << "-" << problem.range.end;
        if (c.mendedLine.isEmpty()) {
            EXPECT_FALSE(problem.fix);
            continue;
        }
        ASSERT_TRUE(problem.fix);
        EXPECT_FALSE(problem.fix->label.isEmpty());
        EXPECT_EQ(mended(c.line, *problem.fix), c.mendedLine);
        EXPECT_TRUE(readLine(c.mendedLine).problems.isEmpty());
    }
}

// Fixes that put a line end in: each line of the mended text reads clean,
// but for the ";" that joins a split text line to the next.
TEST(LineReader, SomeFixesSplitTheLine)
{
    struct SplitCase {
        const char *why;
        QByteArray line;
        LineEnd end;
        ProblemKind kind;
        QByteArray mendedText;
    };
    const QByteArray longA0 = "a" + QByteArray(127, 'x').replace("x", "\x82\xa0");
    const SplitCase cases[] = {
        {"text after a command", "@color(33) yellow words", LineEnd::CrLf, ProblemKind::TextAfterCommand,
         "@color(33);\r\nyellow words"},
        {"text glued to a command", "@locate(10,3)Hello world", LineEnd::CrLf, ProblemKind::TextAfterCommand,
         "@locate(10,3);\r\nHello world"},
        {"a CR inside a line", "ABCDEFGH\rxy", LineEnd::CrLf, ProblemKind::LoneCarriageReturn, "ABCDEFGH\r\nxy"},
        // The editor ends a line at a lone CR: the fix takes that line end.
        {"a line ended by a CR", "ABCDEFGH", LineEnd::Cr, ProblemKind::LoneCarriageReturn, "ABCDEFGH\r\n"},
        {"A0 after the cut", longA0, LineEnd::CrLf, ProblemKind::TextStops,
         longA0.left(251) + ";\r\n" + longA0.mid(251)},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.why);
        const LineReading reading = readLine(c.line, 0, c.end);
        const auto problem = std::find_if(reading.problems.begin(), reading.problems.end(),
                                          [&c](const Problem &p) { return p.kind == c.kind; });
        ASSERT_NE(problem, reading.problems.end());
        ASSERT_TRUE(problem->fix);
        const QByteArray text = c.end == LineEnd::Cr ? c.line + '\r' : c.line;
        EXPECT_EQ(mended(text, *problem->fix), c.mendedText);
        for (const QByteArray &line : mended(text, *problem->fix).split('\n')) {
            const QByteArray content = line.endsWith('\r') ? line.chopped(1) : line;
            for (const Problem &left : readLine(content).problems)
                EXPECT_EQ(left.kind, ProblemKind::TextJoinsNextLine) << content.constData();
        }
    }
}

// Messages quote the script as it is written, decoded from code page 932,
// and state the value a player reads and what it does with it.
TEST(LineReader, MessagesQuoteTheScriptAndTellTheValueRead)
{
    struct MessageCase {
        const char *why;
        QByteArray line;
        const char *message; // UTF-8
    };
    const MessageCase cases[] = {
        {"a full-width comma", "@gline(10\x81\x43" "10,20,20,1,0,0)",
         "「10，10」は数として 10 と読まれます。"},
        {"full-width digits", "@gcls(\x82\x50\x82\x4f)",
         "全角の数字は数として読まれません。「１０」は数として読まれず、0 になります。"},
        {"a coordinate of 65536", "@gline(0,0,65536,10,6,0,0)",
         "65536 は 65535 を超えるため、プレーヤーは 65536 で割った余りの 0 として使います。"},
        {"a colour past 32 bits", "@color(4294967329)",
         "4294967329 は 65535 を超えるため、プレーヤーは 65536 で割った余りの 33 として使います。"},
        {"a negative coordinate", "@gline(-10,10,50,10,1,0,0)",
         "座標 -10 は 65526 として読まれ、画面の外になります。どう描かれるかはプレーヤーによって違います。"},
        {"text after a command", "@color(33) \x89\xa9\x82\xa2\x95\xb6\x8e\x9a",
         "コマンドの後の「黄い文字」は注釈として読まれ、表示されません。表示するには行を分けます。"},
        {"a blank before ( with a Japanese file name", "@mag (\x89\xe6.MAG,8,8)",
         "コマンド名と「(」の間に空白があるため、@MAG((画.MAG,8,8,1,0) として読まれます。"},
        {"a byte that is no character", "@gcls(\xa0x)",
         "「\\xa0x」は数として読まれず、0 になります。"},
    };
    for (const MessageCase &c : cases) {
        SCOPED_TRACE(c.why);
        const LineReading reading = readLine(c.line);
        ASSERT_EQ(reading.problems.size(), 1);
        EXPECT_EQ(reading.problems[0].message.toStdString(), std::string(c.message));
    }
}

TEST(LineReader, ErrorsAndNotes)
{
    EXPECT_EQ(readLine("@gcls (5)").problems[0].severity, Severity::Error);
    EXPECT_EQ(readLine("@gon(1,2)").problems[0].severity, Severity::Note);
    EXPECT_EQ(readLine("abc;").problems[0].severity, Severity::Note);
    // The message says what the player does.
    EXPECT_EQ(readLine("  @gcls(1)").problems[0].message,
              QString::fromUtf8("行頭が「@」でないため、この行は文字として表示されます。"));
    EXPECT_TRUE(readLine("@gcls (5)").problems[0].message.contains("@GCLS(0)"));
}

struct PieceCase {
    const char *why;
    QByteArray line;
    LineEnd end;
    QList<LineKind> kinds;
    QList<qsizetype> lengths;
    bool strayCr; // the first piece ends in the line end's CR
};

// A player takes 254 bytes at a time, the line end counted: a longer line
// is read in pieces, each judged by its own first byte.
TEST(LineReader, LongLinesAreReadInPiecesOf254Bytes)
{
    const QByteArray c300(300, 'C');
    const QByteArray rem = "@rem " + QByteArray(260, 'D') + "@gcls(9)";
    const PieceCase cases[] = {
        {"300 bytes", c300, LineEnd::CrLf, {LineKind::Text, LineKind::Text}, {254, 46}, false},
        {"a rem cut", rem, LineEnd::CrLf, {LineKind::Command, LineKind::Text}, {254, 19}, false},
        {"253 and CR LF", QByteArray(253, 'x'), LineEnd::CrLf, {LineKind::Text, LineKind::Blank}, {253, 0}, true},
        {"254 and CR LF", QByteArray(254, 'x'), LineEnd::CrLf, {LineKind::Text, LineKind::Blank}, {254, 0}, false},
        {"252 and CR LF", QByteArray(252, 'x'), LineEnd::CrLf, {LineKind::Text}, {252}, false},
        {"253 and LF", QByteArray(253, 'x'), LineEnd::Lf, {LineKind::Text}, {253}, false},
        {"254 at the script's end", QByteArray(254, 'x'), LineEnd::None, {LineKind::Text}, {254}, false},
    };
    for (const PieceCase &c : cases) {
        SCOPED_TRACE(c.why);
        const LineReading reading = readLine(c.line, 0, c.end);
        QList<LineKind> kinds;
        QList<qsizetype> lengths;
        for (int index = 0; index < reading.pieceCount(); ++index) {
            kinds.append(reading.piece(index).kind);
            lengths.append(reading.piece(index).range.length());
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(reading.piece(0).strayCr, c.strayCr);
        const bool cut = c.kinds.size() > 1;
        EXPECT_EQ(reading.problems.size(), cut ? 1 : 0);
        if (cut)
            EXPECT_EQ(reading.problems[0].kind, ProblemKind::LineTooLong);
    }
    // The rem's text past the cut is a text line of its own.
    EXPECT_TRUE(readLine(rem).commands.size() == 1);
}

// The issue's line of nine commands, 296 bytes: the eighth loses its last
// arguments at the cut, the ninth is text; the line splits in one edit.
TEST(LineReader, NineLineCommandsOnOneLine)
{
    QByteArrayList commands;
    for (int i = 1; i <= 9; ++i)
        commands.append(QByteArray("@gline(  0, ") + QByteArray::number(i * 10) + ",639, " +
                        QByteArray::number(i * 10) + ", 7,0,  0)");
    const QByteArray line = commands.join(';');
    ASSERT_EQ(line.size(), 296);
    const LineReading reading = readLine(line);
    const QByteArrayList expected = {"@GLINE(0,10,639,10,7,0,0)", "@GLINE(0,20,639,20,7,0,0)",
                                     "@GLINE(0,30,639,30,7,0,0)", "@GLINE(0,40,639,40,7,0,0)",
                                     "@GLINE(0,50,639,50,7,0,0)", "@GLINE(0,60,639,60,7,0,0)",
                                     "@GLINE(0,70,639,70,7,0,0)", "@GLINE(0,80,639,80,0,0,0)"};
    EXPECT_EQ(runs(reading), expected);
    ASSERT_EQ(kinds(reading.problems), (QList<ProblemKind>{ProblemKind::LineTooLong}));
    const Problem &problem = reading.problems[0];
    ASSERT_TRUE(problem.fix);
    // Split before the eighth command: the first half ends in ";", so the
    // two lines take the one step the line took.
    const QByteArray split = mended(line, *problem.fix);
    const qsizetype lineBreak = split.indexOf("\r\n");
    EXPECT_EQ(split.left(lineBreak), commands.mid(0, 7).join(';') + ";;");
    EXPECT_TRUE(readLine(split.left(lineBreak)).problems.isEmpty());
    EXPECT_TRUE(readLine(split.mid(lineBreak + 2)).problems.isEmpty());
}

} // namespace
} // namespace script
