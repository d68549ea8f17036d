// Lines as players read them: the kind of line, the commands a player runs
// (in the form the players' traces print), and what the reader reports.
#include "reading_test_support.h"

#include <gtest/gtest.h>

namespace script {
namespace {

using namespace script::test;

// One expected reading of a single line: the label shown on failure, the raw bytes, the kind of
// line, the commands expected to run, and the problem kinds in the order they are reported.
struct LineCase {
    const char *why;
    QByteArray line;
    LineKind kind;
    // Filled through runs(), which keeps only commands whose runs flag is set. A command that is
    // read but does not run, such as "@gline(1,2,3,)" with too few arguments, therefore leaves
    // this empty.
    QByteArrayList runs;
    // Compared as a whole list against kinds(reading.problems), so each case fixes both the number
    // of problems and their order, as in "A0 after the cut" with LineTooLong before TextStops.
    QList<ProblemKind> problems;
};

using K = ProblemKind;
// Short aliases keep each table row on one line; the table uses only these two kinds, and
// LineKind::Blank is checked on its own at the end of the file.
constexpr LineKind Command_ = LineKind::Command;
constexpr LineKind Text = LineKind::Text;

// Every line example of the players' reading, and the issue's faults.
TEST(LineReader, LinesAsPlayersReadThem)
{
    // Kept as a variable so the same two bytes can be joined before "@" (read as
    // BlankBeforeCommand) and after it (read as BlankAfterAt).
    const QByteArray fullWidthBlank = "\x81\x40";
    // Numbers are kept modulo 65536, and NumberWrapsAround is reported only when the value goes
    // past 65535. Traced: "-1" gives 65536 - 1 = 65535 with no note; "65537" gives 1 with a note;
    // "65567" gives 31; "4294967329" is 65536 × 65536 + 33 and gives 33; "-65505" gives 65536 -
    // 65505 = 31 with no note. Palette entries keep their last three hex digits, so "1234" becomes
    // "234", and they are padded on the left, so "F" becomes "00F".
    const LineCase cases[] = {
        // The first byte decides the kind of line.
        {"blanks before @", "  @gcls(1)", Text, {}, {K::BlankBeforeCommand}},
        {"a tab before @", "\t@gline(0,0,9,9,1,0,0)", Text, {}, {K::BlankBeforeCommand}},
        {"a full-width blank before @", fullWidthBlank + "@gcls(2)", Text, {}, {K::BlankBeforeCommand}},
        {"^ starts a command line", "^_^ smile", Command_, {}, {K::HiddenLine}},
        {"a lone CR in a command line is comment", "@gcls(1)\rX", Command_, {"@GCLS(1)"}, {K::LoneCarriageReturn}},
        {"a lone CR in a text line", "abcdef\rXY", Text, {}, {K::LoneCarriageReturn}},
        {"tabs are blanks in a command line", "@gline(1,\t2,3,4,5,0,0)", Command_,
         {"@GLINE(1,2,3,4,5,0,0)"}, {}},
        // After ")": another command, ";" or ":", or a comment.
        {"two commands", "@gcls(3)@gcls(4)", Command_, {"@GCLS(3)", "@GCLS(4)"}, {}},
        {"a blank between", "@gcls(6) @gcls(7)", Command_, {"@GCLS(6)", "@GCLS(7)"}, {}},
        {"a ; between", "@gcls(8);@gcls(9)", Command_, {"@GCLS(8)", "@GCLS(9)"}, {}},
        {"a : between", "@gcls(16):@gcls(17)", Command_, {"@GCLS(16)", "@GCLS(17)"}, {}},
        {"text after is a comment", "@gcls(5) text after", Command_, {"@GCLS(5)"}, {K::TextAfterCommand}},
        {"a letter after is a comment", "@gcls(1)X", Command_, {"@GCLS(1)"}, {K::TextAfterCommand}},
        {"a lone @ at the end", "@gcls(22)@", Command_, {"@GCLS(22)"}, {}},
        {"a final ;", "@gcls(10);", Command_, {"@GCLS(10)"}, {}},
        {"blanks around ;", "@gcls(19) ; @gcls(20) ;", Command_, {"@GCLS(19)", "@GCLS(20)"}, {}},
        {"a comment after ;", "@gcls(15);comment", Command_, {"@GCLS(15)"}, {K::TextAfterCommand}},
        {"a command in the comment", "@gcls(5) then @gcls(2)", Command_, {"@GCLS(5)"}, {K::CommandInComment}},
        // ";" on text lines.
        {"a final ; joins the next line", "abc;", Text, {}, {K::TextJoinsNextLine}},
        {"two final ;", "ghi;;", Text, {}, {K::TextJoinsNextLine}},
        {"a blank after ; keeps it", "abc; ", Text, {}, {}},
        {"a ; inside", "mn;op", Text, {}, {}},
        {"; does not comment out", "; @gcls(15)", Text, {}, {K::CommentedOut}},
        {"; without a blank", ";@gcls(11)", Text, {}, {K::CommentedOut}},
        {"a plain ; line", ";comment", Text, {}, {K::SemicolonTextLine}},
        // After "@": a blank, another marker, a ";".
        {"a blank after @", "@ gcls(12)", Command_, {}, {K::BlankAfterAt}},
        {"a full-width blank after @", "@" + fullWidthBlank + "gcls(2)", Command_, {}, {K::BlankAfterAt}},
        {"a blank, then a command", "@ @gcls(1)", Command_, {"@GCLS(1)"}, {}},
        {"a ;, then a command", "@;@gcls(2)", Command_, {"@GCLS(2)"}, {}},
        {"@@", "@@gcls(21)", Command_, {}, {K::BlankAfterAt}},
        // Names.
        {"any case", "@GcLs(13)", Command_, {"@GCLS(13)"}, {}},
        {"a full-width digit", "@\x82\x50(2)", Command_, {}, {K::RemarkLine}},
        {"full-width letters", "@\x82\x66\x82\x62\x82\x6b\x82\x72(1)", Command_, {}, {K::FullWidthName}},
        {"misspelt", "@COLOUR(33)", Command_, {}, {K::UnknownCommand}},
        {"unknown", "@FOO(3)", Command_, {}, {K::UnknownCommand}},
        {"letters glued on", "@tonXYZ(0)", Command_, {}, {K::UnknownCommand}},
        {"a letter that begins no command", "@ABC(1)", Command_, {}, {K::UnknownCommand}},
        {"rem swallows the line", "@rem abc @gcls(1)", Command_, {"@REM"}, {}},
        {"rem in parentheses ends at )", "@rem(x)@gcls(2)", Command_, {"@REM", "@GCLS(2)"}, {}},
        {"startup's version without (", "@STARTUP 400 @gcls(2)", Command_, {"@STARTUP(400)", "@GCLS(2)"}, {}},
        // Extension commands.
        {"an ordinary name after ^", "^gcls(3)", Command_, {}, {K::WrongMarker}},
        {"an extension name after @", "@xcopy(1,2)", Command_, {}, {K::WrongMarker}},
        {"an extension command", "^vsget(1)", Command_, {"^VSGET(1)"}, {}},
        // No "(" after the name: the rest of the line.
        {"no parentheses", "@gcls 7", Command_, {"@GCLS(7)"}, {}},
        {"a line without parentheses", "@gline 1,2,3,4,5,0,0", Command_, {"@GLINE(1,2,3,4,5,0,0)"}, {}},
        {"locate without", "@locate 4,5", Command_, {"@LOCATE(4,5)"}, {}},
        // The blank after the name is the first entry's.
        {"pal without", "@pal " + sixteen("fff"), Command_, {palForm(0, "000")}, {K::BlankBeforePaletteEntry}},
        {"a blank before (", "@gcls (5)", Command_, {"@GCLS(0)"}, {K::BlankBeforeParenthesis}},
        {"a blank before ( read alike", "@tcls (2,3)", Command_, {"@TCLS(2,3,80,25,0,32)"}, {}},
        {"a bare name", "@gcls", Command_, {"@GCLS(0)"}, {}},
        {"no )", "@gcls(14", Command_, {"@GCLS(14)"}, {K::MissingClosingParenthesis}},
        // Separators and counts.
        {"; separates arguments", "@gline(1;2;3;4;5;1;6)", Command_, {"@GLINE(1,2,3,4,5,1,6)"}, {}},
        {"; among palette entries", "@pal(" + sixteen("000").replace(',', ';') + ")", Command_,
         {palForm(0, "000", "000")}, {}},
        {"a ; between coordinates", "@gline(10,20;30,40,1,0,0)", Command_, {"@GLINE(10,20,30,40,1,0,0)"}, {}},
        {"an empty last piece is not counted", "@gline(1,2,3,)", Command_, {}, {K::TooFewArguments}},
        {"other empty pieces are", "@gline(1,2,3,,)", Command_, {"@GLINE(1,2,3,0,0,0,0)"}, {}},
        {"gscreen with one", "@gscreen(1,)", Command_, {}, {K::TooFewArguments}},
        {"gscreen with an empty first", "@gscreen(,1)", Command_, {"@GSCREEN(0,1)"}, {}},
        {"fifteen entries and a comma", "@pal(" + sixteen("fff").mid(4) + ",)", Command_, {}, {K::TooFewArguments}},
        {"sixteen entries and a comma", "@pal(" + sixteen("fff") + ",)", Command_, {palForm(0)}, {}},
        {"too few for pal", "@pal(F00,0F0)", Command_, {}, {K::TooFewArguments}},
        {"too few for gscreen", "@gscreen(1)", Command_, {}, {K::TooFewArguments}},
        {"too few for gcircle", "@gcircle(1,2,3,4)", Command_, {}, {K::TooFewArguments}},
        {"gcircle's fill omitted", "@gcircle(100,200,3,4,5)", Command_, {"@GCIRCLE(100,200,3,4,5,0)"}, {}},
        {"gline's omitted", "@gline(1,2,3,4)", Command_, {"@GLINE(1,2,3,4,0,0,0)"}, {}},
        {"mag without a file", "@mag(,1,2)", Command_, {}, {K::TooFewArguments}},
        {"mag's defaults", "@mag(SONG.MAG)", Command_, {"@MAG(SONG.MAG,?,?,1,0)"}, {}},
        {"too many for gline", "@gline(1,2,3,4,5,6,7,8,9)", Command_, {"@GLINE(1,2,3,4,5,6,7)"},
         {K::TooManyArguments}},
        {"too many for gscreen", "@gscreen(1,0,1)", Command_, {"@GSCREEN(1,0)"}, {K::TooManyArguments}},
        {"too many for locate", "@locate(5,6,7)", Command_, {"@LOCATE(5,6)"}, {K::TooManyArguments}},
        {"a memory and seventeen entries", "@pal(#3," + sixteen("fff") + ",000)", Command_, {palForm(3)},
         {K::TooManyArguments}},
        {"a single number and more", "@color(3,4)", Command_, {"@COLOR(3)"}, {K::TooManyArguments}},
        {"gscreen's . separates", "@gscreen(1.0)", Command_, {"@GSCREEN(1,0)"}, {}},
        {"locate with ; is row first", "@locate(5;6)", Command_, {"@LOCATE(6,5)"}, {}},
        // Numbers.
        {"blanks around a number", "@gcls( 10 )", Command_, {"@GCLS(10)"}, {}},
        {"a plus sign", "@gcls(+24)", Command_, {"@GCLS(24)"}, {}},
        {"minus one", "@gcls(-1)", Command_, {"@GCLS(65535)"}, {}},
        {"modulo 65536", "@gcls(65537)", Command_, {"@GCLS(1)"}, {K::NumberWrapsAround}},
        {"letters after digits", "@gcls(7abc)", Command_, {"@GCLS(7)"}, {K::NotANumber}},
        {"two numbers", "@gcls(1 2)", Command_, {"@GCLS(1)"}, {K::NotANumber}},
        {"hexadecimal", "@gcls(0x1F)", Command_, {"@GCLS(0)"}, {K::NotANumber}},
        {"no digits", "@gcls(abc)", Command_, {"@GCLS(0)"}, {K::NotANumber}},
        {"empty", "@gcls()", Command_, {"@GCLS(0)"}, {}},
        {"a full-width digit", "@gcls(\x82\x50)", Command_, {"@GCLS(0)"}, {K::NotANumber}},
        {"first digit: a sign is lost", "@fade(1,2,-5)", Command_, {"@FADE(1,2,5)"}, {K::NotANumber}},
        {"first digit: none is the default", "@fade(1,2,abc)", Command_, {"@FADE(1,2,1)"}, {K::NotANumber}},
        {"tcls's default character", "@tcls(,,,,,A)", Command_, {"@TCLS(1,1,80,25,0,32)"}, {K::NotANumber}},
        {"fade's defaults", "@fade()", Command_, {"@FADE(0,0,1)"}, {}},
        {"wmode keeps an omitted mode", "@wmode(0)", Command_, {"@WMODE(0,?)"}, {}},
        {"wmode's -1 is 1", "@wmode(23,-1)", Command_, {"@WMODE(23,1)"}, {K::NotANumber}},
        // Palette entries and memories.
        {"a blank before an entry", "@pal(000, F00," + sixteen("0F0").mid(8) + ")", Command_,
         {palForm(0, "000", "0F0").replace("000,0F0", "000,000")}, {K::BlankBeforePaletteEntry}},
        {"a blank after an entry", "@pal(F00 ," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "F00")}, {}},
        {"lower case", "@pal(aaa," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "AAA")}, {}},
        {"one digit", "@pal(F," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "00F")}, {}},
        {"two digits", "@pal(F0," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "0F0")}, {}},
        {"four digits", "@pal(1234," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "234")},
         {K::BadPaletteEntry}},
        {"five digits", "@pal(12345," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "345")},
         {K::BadPaletteEntry}},
        {"minus one", "@pal(-1," + sixteen("000").mid(4) + ")", Command_, {palForm(0, "FFF", "000")},
         {K::BadPaletteEntry}},
        {"stops at G", "@pal(7G7," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "007")},
         {K::BadPaletteEntry}},
        {"no digit", "@pal(xyz," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "000")},
         {K::BadPaletteEntry}},
        {"an empty entry", "@pal(," + sixteen("fff").mid(4) + ")", Command_, {palForm(0, "000")}, {}},
        {"memory with #", "@pal(#3," + sixteen("fff") + ")", Command_, {palForm(3)}, {}},
        {"memory without #", "@pal(5," + sixteen("fff") + ")", Command_, {palForm(5)}, {}},
        {"a blank after #", "@pal(# 2," + sixteen("fff") + ")", Command_, {palForm(2)}, {}},
        {"a blank before #", "@pal( #4," + sixteen("fff") + ")", Command_, {palForm(0)},
         {K::BlankBeforePaletteEntry}},
        {"memory 17 is kept", "@pal(#17," + sixteen("fff") + ")", Command_, {palForm(17)}, {}},
        {"memory 19 is the last", "@pal(#19," + sixteen("fff") + ")", Command_, {palForm(19)}, {}},
        {"memory 20 is none", "@pal(#20," + sixteen("fff") + ")", Command_, {palForm(20)}, {K::NumberOutOfRange}},
        {"a memory before fifteen entries", "@pal(#1," + sixteen("fff").mid(4) + ")", Command_,
         {palForm(0, "000")}, {K::PaletteEntriesShifted}},
        // Values a player cannot use as meant.
        {"colour 16", "@gline(0,0,9,9,16,0,0)", Command_, {"@GLINE(0,0,9,9,16,0,0)"}, {K::NumberOutOfRange}},
        {"a negative coordinate", "@gline(-10,10,50,10,1,0,0)", Command_, {"@GLINE(65526,10,50,10,1,0,0)"},
         {K::NumberOutOfRange}},
        {"a circle that crashes a player", "@gcircle(320,200,300,4,0,0)", Command_,
         {"@GCIRCLE(320,200,300,4,0,0)"}, {K::CircleCrossesEdge}},
        {"a circle over the left edge", "@gcircle(0,100,20,7,2,7)", Command_, {"@GCIRCLE(0,100,20,7,2,7)"},
         {K::CircleCrossesEdge}},
        {"a circle one pixel over the top", "@gcircle(100,19,20,7,0,0)", Command_, {"@GCIRCLE(100,19,20,7,0,0)"},
         {K::CircleCrossesEdge}},
        {"a circle one pixel over the left", "@gcircle(19,100,20,7,2,7)", Command_, {"@GCIRCLE(19,100,20,7,2,7)"},
         {K::CircleCrossesEdge}},
        {"a circle touching both edges", "@gcircle(20,20,20,7,0,0)", Command_, {"@GCIRCLE(20,20,20,7,0,0)"}, {}},
        {"a circle past the right and bottom", "@gcircle(630,390,20,7,0,0)", Command_,
         {"@GCIRCLE(630,390,20,7,0,0)"}, {}},
        // Numbers past 65535 are kept modulo 65536, and noted.
        {"past 32 bits", "@color(4294967329)", Command_, {"@COLOR(33)"}, {K::NumberWrapsAround}},
        {"past 16 bits", "@color(65567)", Command_, {"@COLOR(31)"}, {K::NumberWrapsAround}},
        {"below 0 within 16 bits", "@color(-65505)", Command_, {"@COLOR(31)"}, {}},
        {"a coordinate of 65536 is 0", "@gline(0,0,65536,10,6,0,0)", Command_, {"@GLINE(0,0,0,10,6,0,0)"},
         {K::NumberWrapsAround}},
        {"65535 is kept as it is", "@gcls(65535)", Command_, {"@GCLS(65535)"}, {}},
        // Values the player replaces by its own.
        {"wmode 0 with a mode", "@wmode(0,1)", Command_, {"@WMODE(0,1)"}, {K::PlayersOwnValue}},
        {"wmode 0 alone", "@wmode(0)", Command_, {"@WMODE(0,?)"}, {}},
        {"a wait step past a bar", "@wait(2,250)", Command_, {"@WAIT(2,250)"}, {K::PlayersOwnValue}},
        {"a wait step of a whole bar", "@wait(2,192)", Command_, {"@WAIT(2,192)"}, {}},
        {"page 2 for gmove", "@gmove(0,0,7,7,8,8,2,0,0)", Command_, {"@GMOVE(0,0,7,7,8,8,2,0,0)"},
         {K::NumberOutOfRange}},
        {"page 2 for gscreen", "@gscreen(2,1)", Command_, {"@GSCREEN(2,1)"}, {K::NumberOutOfRange}},
        {"palrev's memory 20", "@palrev(20)", Command_, {"@PALREV(20)"}, {K::NumberOutOfRange}},
        {"locate past the screen", "@locate(100,1)", Command_, {"@LOCATE(100,1)"}, {K::NumberOutOfRange}},
        {"locate at 0", "@locate(0,0)", Command_, {"@LOCATE(0,0)"}, {}},
        // Text lines that hold commands, and those that only look so.
        {"a command after text", "text@gline(10,10,20,20,1,0,0)", Text, {}, {K::CommandOnTextLine}},
        {"a mail address", "mail me at foo@bar.com", Text, {}, {}},
        {"a known word after @ without (", "see @end of it", Text, {}, {}},
        {"a ^Z ends the line's reading", "ctrlz\x1A after", Text, {}, {}},
        {"the lyric marks of a text line", "|\x82\xa0|\x82\xa2|_\x82\xa4", Text, {}, {}},
        // Lines the player hides or shows otherwise than they look.
        {"@ and a number: a remark", "@2\x94\xd4\x82\xcc\x89\xcc\x8e\x8c", Command_, {}, {K::RemarkLine}},
        {"@ and a number in parentheses", "@1(2)", Command_, {}, {K::RemarkLine}},
        {"@ and an underscore", "@_x", Command_, {}, {K::RemarkLine}},
        {"@ and a blank before a word", "@ hello", Command_, {}, {K::RemarkLine}},
        {"text glued to a command", "@locate(10,3)Hello world", Command_, {"@LOCATE(10,3)"}, {K::TextAfterCommand}},
        {"text after a colour", "@color(33) yellow words", Command_, {"@COLOR(33)"}, {K::TextAfterCommand}},
        {"a remark after @rem(...)", "@rem(x) remark", Command_, {"@REM"}, {}},
        {"a remark line made with ;", ";---- verse 1 ----", Text, {}, {K::SemicolonTextLine}},
        {"a lone ; line", ";", Text, {}, {K::TextJoinsNextLine}},
        {"a CR inside a text line", "ABCDEFGH\rxy", Text, {}, {K::LoneCarriageReturn}},
        {"the byte A0 alone", "\xa0", Text, {}, {K::TextStops}},
        {"A0 after the cut", "a" + QByteArray(127, 'x').replace("x", "\x82\xa0"), Text, {},
         {K::LineTooLong, K::TextStops}},
        {"A0 as a second byte is no stop", "\x82\xa0", Text, {}, {}},
    };
    for (const LineCase &c : cases) {
        // The expectations below do not name the case, so the trace adds c.why to every failure
        // raised in this iteration.
        SCOPED_TRACE(c.why);
        // The circle cases are traced from centre and radius: (100,19) with radius 20 reaches y =
        // -1 and is one pixel over the top; (20,20) with radius 20 reaches exactly 0 on both axes
        // and is not reported; (630,390) running past the right and bottom is not reported either.
        const LineReading reading = readLine(c.line, 3);
        EXPECT_EQ(reading.kind, c.kind);
        // Commands are compared in the player's trace form that playerForm prints, upper-cased and
        // with defaults filled in. So "@gcircle(100,200,3,4,5)" is expected as
        // "@GCIRCLE(100,200,3,4,5,0)", and "@mag(SONG.MAG)" shows its kept values as "?".
        EXPECT_EQ(runs(reading), c.runs);
        // Only the kinds are compared here; the messages and ranges are checked generally in the
        // loop below.
        EXPECT_EQ(kinds(reading.problems), c.problems);
        // Every problem must carry the given line, a non-empty message, and a byte range with
        // begin ≤ end ≤ line size. For the one-byte line "\xa0", the range can therefore end at 1
        // at most.
        for (const Problem &problem : reading.problems) {
            EXPECT_EQ(problem.line, 3);
            EXPECT_FALSE(problem.message.isEmpty());
            EXPECT_LE(problem.range.begin, problem.range.end);
            EXPECT_LE(problem.range.end, c.line.size());
        }
    }
}

// The texts the Input dialogs hand back (with their line ends cut off, as
// the view holds them), in their ordinary forms and at the ends of their
// ranges: not one of them may read as a problem.
TEST(LineReader, EveryComposedCommandReadsClean)
{
    // Each text ends as the dialogs leave it: a blank, a ";", or nothing. Each text uses the ends
    // of the ranges the table above treats as limits, such as memory 19 for @palrev, step 192 for
    // @wait and (80,25) for @locate. None of them may produce a problem.
    const QByteArray composed[] = {
        "@ginit() ", "@gcls() ", "@gcls(0) ", "@gcls(13) ",
        "@gscreen(0,0) ", "@gscreen(1,0) ", "@gon(0) ", "@gon(1) ",
        "@gline(  0,  0,  0,  0, 0,0, 0);", "@gline(  0,  0,  0,  0, 0,0, 0)",
        "@gline( 10, 20,300,200, 3,1, 5);", "@gline(  0,  0,  0,  0, 7,2, 7);",
        "@gline(1000,  0,400,399,15,0,15);",
        "@gcircle(320,200,100,15,2,15);", "@gcircle(  0,  0,  0, 0,0, 3)",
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
        "@wait(1,0) ", "@wait(32767,192) ", "@wait(1) ",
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
    // Each text is read without a line number, because only the presence of problems matters here.
    for (const QByteArray &text : composed) {
        const LineReading reading = readLine(text);
        // QList::value(0) returns a default Problem when the list is empty, so the message can be
        // printed without indexing past the end.
        EXPECT_TRUE(reading.problems.isEmpty())
            << text.constData() << ": " << reading.problems.value(0).message.toStdString();
        // Reading without problems is not enough: each command read must also be one the player
        // runs.
        for (const Command &command : reading.commands)
            EXPECT_TRUE(command.runs) << text.constData();
    }
}

// How a @pal's arguments are coloured: each entry as a palette entry,
// whatever it looks like, the memory as a number, an empty one as nothing.
TEST(LineReader, PalArgumentsAreEntriesAndAMemory)
{
    using V = ArgumentValue;
    // The shape of a @pal with all sixteen entries and no memory; cases that have a memory put one
    // Number in front of it.
    const QList<V> sixteenEntries(16, V::PaletteEntry);
    // One @pal line and the value kind expected for each of its arguments, in order.
    struct PalCase {
        const char *why;
        QByteArray line;
        QList<V> values;
    };
    // The kind follows the argument's position, not its look. "000" or "444" is an entry here but
    // a Number in @gcls, and "ggg" and "1234" are still entries. A first piece is a memory only
    // when sixteen entries follow: "12," before sixteen entries is a Number, while "@pal(000,999)"
    // has two entries.
    const PalCase cases[] = {
        {"entries that look like numbers and that do not",
         "@pal(000,f00,444,c44," + QByteArrayList(12, "0F0").join(',') + ")", sixteenEntries},
        {"a memory with #", palForm(3, "000", "444"), QList<V>{V::Number} + sixteenEntries},
        {"a memory without #", "@pal(12," + sixteen("999") + ")", QList<V>{V::Number} + sixteenEntries},
        {"without parentheses", "@PAL " + sixteen("111"), sixteenEntries},
        {"too few to run", "@pal(000,999)", {V::PaletteEntry, V::PaletteEntry}},
        {"misread entries", "@pal( 000,0f,ggg,1234)", QList<V>(4, V::PaletteEntry)},
        {"an empty entry", "@pal(000,,f00)", {V::PaletteEntry, V::Empty, V::PaletteEntry}},
    };
    for (const PalCase &c : cases) {
        const LineReading reading = readLine(c.line);
        // ASSERT rather than EXPECT, so that commands[0] below is never read from an empty list.
        ASSERT_EQ(reading.commands.size(), 1) << c.why;
        QList<V> values;
        // Arguments come in the order written, including the memory and any empty piece.
        for (const Argument &argument : reading.commands[0].arguments)
            values.append(argument.value);
        EXPECT_EQ(values, c.values) << c.why;
    }
    // A number elsewhere stays a number.
    EXPECT_EQ(readLine("@gcls(444)").commands[0].arguments[0].value, V::Number);
}

TEST(LineReader, CommandsArgumentsAndMarksWhereTheyStand)
{
    // Ranges are byte offsets with an exclusive end. "@wait(1,0)" has 10 bytes and spans 0 to 10.
    // After the blank at 10, "@locate( 3 ,4)" has 14 bytes and spans 11 to 25. The trailing "x" is
    // outside both commands.
    const LineReading reading = readLine("@wait(1,0) @locate( 3 ,4)x");
    EXPECT_EQ(reading.kind, LineKind::Command);
    ASSERT_EQ(reading.commands.size(), 2);
    const Command &wait = reading.commands[0];
    // The name is kept as written, without the "@" and without upper-casing, even though nameRange
    // (0 to 5) includes the "@".
    EXPECT_EQ(wait.name, "wait");
    EXPECT_EQ(wait.id, CommandId::Wait);
    EXPECT_EQ(wait.range, (ByteRange{0, 10}));
    EXPECT_EQ(wait.nameRange, (ByteRange{0, 5}));
    ASSERT_EQ(wait.arguments.size(), 2);
    // The first argument "1" is the single byte just after "(" at offset 5.
    EXPECT_EQ(wait.arguments[0].range, (ByteRange{6, 7}));
    EXPECT_EQ(wait.arguments[1].value, ArgumentValue::Number);
    const Command &locate = reading.commands[1];
    EXPECT_EQ(locate.range, (ByteRange{11, 25}));
    // An argument's text keeps its surrounding blanks, while the number read from it is the bare
    // value.
    EXPECT_EQ(locate.arguments[0].text, " 3 ");
    EXPECT_EQ(locate.arguments[0].number, 3);

    // Marks are those of text lines, and a "|" that is the second byte of
    // a double-byte character ("ポ" is 83 7C) is none.
    EXPECT_EQ(readLine("\x89\xcc|\x8e\x8c|_").lyricMarks, (QList<qsizetype>{2, 5, 6}));
    // Both "|" bytes sit at odd offsets 1 and 3, as the second bytes of their characters, so no
    // mark is recorded.
    EXPECT_TRUE(readLine("\x83\x7c\x83\x7c").lyricMarks.isEmpty());
    // The "|" and "_" here fall on a command line inside @rem, so they are not lyric marks.
    EXPECT_TRUE(readLine("@rem(|_)").lyricMarks.isEmpty());
    // An "@" that is the second byte of a full-width blank (81 40) is none.
    EXPECT_TRUE(readLine("a\x81\x40gcls(9)").problems.isEmpty());
    // Blank lines are text lines that show nothing.
    EXPECT_EQ(readLine("").kind, LineKind::Blank);
    // Blanks and a tab with nothing else still make a Blank line, not a Text line.
    EXPECT_EQ(readLine(" \t ").kind, LineKind::Blank);
}

} // namespace
} // namespace script
