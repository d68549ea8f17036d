#include "line_reader.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace script {
namespace {

QByteArray sixteen(const QByteArray &entry)
{
    QByteArrayList entries;
    for (int i = 0; i < 16; ++i)
        entries.append(entry);
    return entries.join(',');
}

// The texts the Input dialogs hand back (with their line ends cut off, as
// the view holds them), in their ordinary forms and at the ends of their
// ranges. Not one of them may read as a problem.
TEST(LineReader, EveryComposedCommandReadsClean)
{
    const QByteArray composed[] = {
        "@ginit() ", "@gcls() ", "@gcls(0) ", "@gcls(13) ",
        "@gscreen(0,0) ", "@gscreen(1,0) ", "@gon(0) ", "@gon(1) ",
        "@gline(  0,  0,  0,  0, 0,0, 0);", "@gline(  0,  0,  0,  0, 0,0, 0)",
        "@gline( 10, 20,300,200, 3,1, 5);", "@gline(  0,  0,  0,  0, 7,2, 7);",
        "@gline(1000,  0,400,399,15,0,15);",
        "@gline(2147483647,2147483647,2147483647,  0, 0,0, 0);",
        "@gline(2147483647,  0,-2147483648,  0, 0,0, 0);",
        "@gcircle(320,200,100,15,2,15);", "@gcircle(  0,  0,1000, 0,0, 3)",
        "@pal(" + sixteen("fff") + ");", "@pal(#16," + sixteen("0a9") + ");",
        "@PAL(#1," + sixteen("FFF") + ");",
        "@palrev(0) ", "@palrev(1) ", "@palrev(19) ",
        "@fade(0,0,192) ", "@fade(0,16,48) ", "@fade(16,0,0) ",
        "@gmove(  0,  0,  0,  0,  0,  0,0,0,0) ", "@gmove(640,399,640,399,640,399,1,0,0) ",
        "@gmove(  0,  0, 63, 31, 32, 16,0,1,1) ",
        "@mag(SONG.MAG,0,0,1,0) ", "@mag(A.MAG,639,399,16,1) ", "@mag(A.MAG,8,16,2,2) ",
        "@mag(\x8a\x47\x82\x60" "B.MAG,0,0,1,0) ", "@mag(A%2.MAG,5,6,7,0) ",
        "@pload(BACK.PHO) ", "@pload(GRAPHO) ",
        "@wmode(0) ", "@wmode(95,0) ", "@wmode(47,0) ", "@wmode(3,1) ", "@wmode(47)",
        "@wait(1,0) ", "@wait(32767,32767) ", "@wait(1) ",
        "@offset() ", "@offset(0) ", "@offset(007) ", "@offset(32767) ",
        "@End();",
        "@startup(0) ", "@startup(1) ", "@startup(32767) ",
        "@locate(1,1) ", "@locate(80,25) ",
        "@ton(0) ", "@ton(2) ",
        "@color(0) ", "@color(37) ", "@color(47) ",
        "@tcls(1,1,80,25,0,32) ", "@tcls(1,2,80,25,8,32) ",
        "@scroll(1,1,80,25,0,0,32) ", "@scroll(2,3,40,12,3,10,177) ",
        // A composed lyric: bars closed, "_" for each further step.
        "\x82\xb3|\x82\xad\x82\xe7|_\x82\xc6__",
    };
    for (const QByteArray &text : composed) {
        const LineReading reading = readLine(text);
        EXPECT_TRUE(reading.problems.isEmpty())
            << text.constData() << ": " << reading.problems.value(0).message.toStdString();
    }
}

TEST(LineReader, CommandsTheDialogsDoNotMakeAreKnownByName)
{
    for (const char *line : {"@rem(x,y,z,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17)",
                             "@path(DATA\\)", "@MIDI(hello)", "@Esc([2J)", "@exec(a.com)",
                             "@inkey()", "@loop(3)", "@palchg(1)", "@gmode(999)",
                             "@screen(0,0,0,0)", "@stop()", "@remark(\x95\\)", "@vsget(1)",
                             "@vrel(1)", "@vcopy(1)", "@xcopy(1)", "@fadestep(8)"}) {
        const LineReading reading = readLine(line);
        EXPECT_TRUE(reading.problems.isEmpty()) << line;
        ASSERT_EQ(reading.commands.size(), 1) << line;
        EXPECT_TRUE(reading.commands[0].known) << line;
    }
}

struct ProblemCase {
    const char *name;
    QByteArray line;
    ProblemKind kind;
    ByteRange range;
};

TEST(LineReader, ProblemsAreFoundWhereTheyStand)
{
    const ProblemCase cases[] = {
        {"misspelt name", "@glin(0,0,9,9,1,0,0)", ProblemKind::UnknownCommand, {0, 5}},
        {"unknown after text", "ab @foo() ", ProblemKind::UnknownCommand, {3, 7}},
        {"no closing parenthesis", "@gon(1", ProblemKind::MissingClosingParenthesis, {0, 6}},
        {"too many arguments", "@gon(1,2,3) ", ProblemKind::TooManyArguments, {6, 10}},
        {"ginit takes none", "@ginit(1)", ProblemKind::TooManyArguments, {6, 8}},
        {"empty extra argument", "@gon(1,)", ProblemKind::TooManyArguments, {6, 7}},
        {"colour of 16", "@gline(0,0,9,9,16,0,0)", ProblemKind::NumberOutOfRange, {15, 17}},
        {"page 2", "@gscreen(0, 2 )", ProblemKind::NumberOutOfRange, {11, 14}},
        {"below the range", "@locate(0,1)", ProblemKind::NumberOutOfRange, {8, 9}},
        {"palette memory 17", "@pal(#17," + sixteen("fff") + ")",
         ProblemKind::NumberOutOfRange, {5, 8}},
        {"word for a number", "@fade(0,0,abc) ", ProblemKind::NotANumber, {10, 13}},
        {"digits and more", "@wait(1x,0)", ProblemKind::NotANumber, {6, 8}},
        {"entry of two digits", "@pal(ff," + sixteen("fff").mid(4) + ")",
         ProblemKind::BadPaletteEntry, {5, 7}},
        {"entry not hexadecimal", "@pal(" + sixteen("fff").mid(4) + ",ffg)",
         ProblemKind::BadPaletteEntry, {65, 68}},
        {"seventeen entries", "@pal(" + sixteen("fff") + ",000)",
         ProblemKind::TooManyArguments, {68, 72}},
        {"open lyric bar", "\x82\xa0|\x82\xa2\x82\xa4", ProblemKind::OpenLyricBar, {2, 7}},
        {"third bar left open", "|a|b|c", ProblemKind::OpenLyricBar, {4, 6}},
    };
    for (const ProblemCase &c : cases) {
        const LineReading reading = readLine(c.line, 7);
        ASSERT_EQ(reading.problems.size(), 1) << c.name;
        const Problem &problem = reading.problems[0];
        EXPECT_EQ(problem.kind, c.kind) << c.name;
        EXPECT_EQ(problem.range, c.range) << c.name << " " << problem.range.begin << "-"
                                          << problem.range.end;
        EXPECT_EQ(problem.line, 7) << c.name;
        EXPECT_FALSE(problem.message.isEmpty()) << c.name;
    }
}

TEST(LineReader, NamesAreReadInAnyCase)
{
    for (const char *line : {"@pal(" "fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff)",
                             "@PAL(fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff)",
                             "@Pal(fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff,fff)",
                             "@END();", "@end();"}) {
        const LineReading reading = readLine(line);
        EXPECT_TRUE(reading.problems.isEmpty()) << line;
        EXPECT_TRUE(reading.commands.value(0).known) << line;
    }
    // The range still holds in upper case.
    EXPECT_EQ(readLine("@GON(5)").problems.value(0).kind, ProblemKind::NumberOutOfRange);
}

TEST(LineReader, SeveralCommandsAndTextBetweenThem)
{
    const QByteArray line = "@wait(1,0) \x89\xcc|\x8e\x8c|_ @locate(3,4)x";
    const LineReading reading = readLine(line);
    EXPECT_EQ(reading.kind, LineKind::Command);
    EXPECT_TRUE(reading.problems.isEmpty());
    ASSERT_EQ(reading.commands.size(), 2);

    const Command &wait = reading.commands[0];
    EXPECT_EQ(wait.name, "wait");
    EXPECT_EQ(wait.range, (ByteRange{0, 10}));
    EXPECT_EQ(wait.nameRange, (ByteRange{0, 5}));
    ASSERT_EQ(wait.arguments.size(), 2);
    EXPECT_EQ(wait.arguments[0].text, "1");
    EXPECT_EQ(wait.arguments[0].range, (ByteRange{6, 7}));
    EXPECT_EQ(wait.arguments[1].range, (ByteRange{8, 9}));
    EXPECT_EQ(wait.arguments[1].value, ArgumentValue::Number);

    const Command &locate = reading.commands[1];
    EXPECT_EQ(locate.range, (ByteRange{19, 31}));
    EXPECT_EQ(locate.arguments[1].text, "4");
    EXPECT_EQ(reading.lyricMarks, (QList<qsizetype>{13, 16, 17}));
}

TEST(LineReader, LineKinds)
{
    EXPECT_EQ(readLine("").kind, LineKind::Blank);
    EXPECT_EQ(readLine(" \t ").kind, LineKind::Blank);
    EXPECT_EQ(readLine("  @gon(1)").kind, LineKind::Command);
    EXPECT_EQ(readLine("\x82\xb3\x82\xad\x82\xe7").kind, LineKind::Text);
    // An "@" before no name is text, and no command.
    const LineReading mail = readLine("a@ b @");
    EXPECT_EQ(mail.kind, LineKind::Text);
    EXPECT_TRUE(mail.commands.isEmpty());
}

// The second byte of a double-byte character is never taken for a mark or
// a command; a lead byte before "(" or ")" leaves them standing, as the view
// shows them.
TEST(LineReader, DoubleByteCharactersAreReadWhole)
{
    // "ポ" is 83 7C and "ｱ" stands alone: no bar, no problem.
    EXPECT_TRUE(readLine("\x83\x7c\x83\x7c").lyricMarks.isEmpty());
    EXPECT_TRUE(readLine("\x83\x7c").problems.isEmpty());
    // "＠" is 81 97; "\x81\x40" (a full-width blank) hides an "@".
    EXPECT_TRUE(readLine("\x81\x40gon(9)").commands.isEmpty());
    // A "ー" (81 5B) and "表" (95 5C) inside an argument.
    const LineReading file = readLine("@mag(\x95\x5c\x81\x5b.MAG,0,0,1,0)");
    EXPECT_TRUE(file.problems.isEmpty());
    EXPECT_EQ(file.commands[0].arguments[0].text, "\x95\x5c\x81\x5b.MAG");
    // A stray lead byte before ")" : the parenthesis still closes.
    const LineReading stray = readLine("@rem(\x95)x");
    EXPECT_TRUE(stray.problems.isEmpty());
    EXPECT_EQ(stray.commands[0].range, (ByteRange{0, 7}));
    // A stray lead byte at the very end of an unclosed command.
    const LineReading end = readLine("@rem(\x95");
    ASSERT_EQ(end.problems.size(), 1);
    EXPECT_EQ(end.problems[0].kind, ProblemKind::MissingClosingParenthesis);
}

TEST(LineReader, ProblemsOfOneCommandComeTogether)
{
    const LineReading reading = readLine("@glin( @gon(7,8");
    QList<ProblemKind> kinds;
    for (const Problem &problem : reading.problems)
        kinds.append(problem.kind);
    // The unknown command runs to the line's end: the rest is its argument.
    EXPECT_EQ(kinds, (QList<ProblemKind>{ProblemKind::UnknownCommand,
                                         ProblemKind::MissingClosingParenthesis}));
    EXPECT_EQ(reading.commands.size(), 1);
}

} // namespace
} // namespace script
