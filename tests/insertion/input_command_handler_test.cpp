// Input commands from end to end on a real QPlainTextEdit: where the text
// goes, what a failure leaves alone, undo, nested calls, and the commands
// of the table run through the real and the stand-in libraries.
#include "command_library_runner.h"
#include "cp932.h"
#include "input_command_handler.h"
#include "message_recorder.h"
#include "plain_text_edit_target.h"
#include "test_support.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>

namespace {
// What the nested-call fixture runs while its "dialog" is open.
std::function<void()> g_whileOpen;
} // namespace

// C linkage and default visibility give it a plain exported name that code loaded into the process
// can look up; it does nothing when no action is set.
extern "C" __attribute__((visibility("default"))) void narumo_fixture_while_open()
{
    if (g_whileOpen)
        g_whileOpen();
}

namespace narumo {
namespace {

// Five three-character lines with no final line end, so line n starts at position 4n.
const QString kScript = QStringLiteral("aa0\nbb1\ncc2\ndd3\nee4");

struct At {
    int line;
    int column;
};

// A row of the command table served by the stand-in library.
InputCommand fixtureCommand(const char *entry, ArgumentKind argument, Placement placement)
{
    // Only the library, entry, argument kind and placement come from the caller; the id is 0, both
    // strings are empty and the group is TopLevel.
    return {0, u"", u"", "Fixture", entry, argument, placement, InputGroup::TopLevel};
}

class ScriptTest : public testing::Test {
protected:
    ScriptTest() { load(kScript); }
    // Clears the action, so a lambda that captured this fixture cannot run in a later test.
    ~ScriptTest() override { g_whileOpen = nullptr; }

    void load(const QString &text)
    {
        m_edit.setPlainText(text);
        // Clearing the modified flag lets tests check that a command sets it and that undo brings
        // it back.
        m_edit.document()->setModified(false);
    }
    int position(At at) const
    {
        // Block start plus column: {2, 1} is 8 + 1 = 9 in kScript.
        return m_edit.document()->findBlockByNumber(at.line).position() + at.column;
    }
    void select(At anchor, At caret)
    {
        QTextCursor cursor = m_edit.textCursor();
        // The anchor is set first and then the caret with KeepAnchor, so a selection can run
        // upwards.
        cursor.setPosition(position(anchor));
        cursor.setPosition(position(caret), QTextCursor::KeepAnchor);
        m_edit.setTextCursor(cursor);
    }
    QString text() const { return m_edit.toPlainText(); }

    // Members are built in this order: m_target refers to m_edit and m_handler to m_runner, so
    // each must follow what it uses. The runner looks in the fixture folder before the build's
    // folder.
    QPlainTextEdit m_edit;
    PlainTextEditTarget m_target{m_edit};
    CommandLibraryRunner m_runner{LibraryLocator({fixtureFolder(), binFolder()})};
    InputCommandHandler m_handler{m_runner};
    MessageRecorder m_messages;
};

// --- where the text goes ------------------------------------------------

struct InsertionCase {
    const char *name;
    ArgumentKind argument;
    Placement placement;
    At anchor;
    At caret;
    QString expected;
    At caretAfter;
};

class InsertionRuleTest : public ScriptTest, public testing::WithParamInterface<InsertionCase> {};

TEST_P(InsertionRuleTest, PutsTheTextWhereItsCommandSaysAsOneUndoableEdit)
{
    const InsertionCase &c = GetParam();
    select(c.anchor, c.caret);

    // EchoSet hands back its argument in angle brackets, so the inserted text shows both the
    // argument and where it went.
    m_handler.handle(fixtureCommand("EchoSet", c.argument, c.placement), m_target);

    EXPECT_EQ(text(), c.expected);
    EXPECT_FALSE(m_edit.textCursor().hasSelection());
    EXPECT_EQ(m_edit.textCursor().position(), position(c.caretAfter));
    EXPECT_TRUE(m_edit.document()->isModified());
    EXPECT_TRUE(m_messages.requests().isEmpty());

    // A single undo restores the script and clears the modified flag, so the insertion is one undo
    // step.
    m_edit.undo();
    EXPECT_EQ(text(), kScript);
    EXPECT_FALSE(m_edit.document()->isModified());
}

using enum ArgumentKind;
using enum Placement;

// In the rows, AfterLine puts the text at the start of the next line with no line end and leaves
// the caret after it, as {2, 5} shows; AtSelection inserts at the caret or replaces the selection.
INSTANTIATE_TEST_SUITE_P(
    Rules, InsertionRuleTest,
    testing::Values(
        // The line commands: nothing selected, so the argument is empty, and
        // the text still goes to the start of the next line.
        InsertionCase{"LyricCaretInMiddleLine", CurrentLine255, AfterLineWithLineEnd, {2, 1}, {2, 1},
                      "aa0\nbb1\ncc2\n<>\ndd3\nee4", {4, 0}},
        InsertionCase{"LyricCaretInLastLine", CurrentLine255, AfterLineWithLineEnd, {4, 1}, {4, 1},
                      "aa0\nbb1\ncc2\ndd3\ne<>\ne4", {5, 0}},
        // The argument is the selection's start line alone; the selection is
        // dropped and its text stays.
        InsertionCase{"LyricSelectionOverLines", CurrentLine255, AfterLineWithLineEnd, {1, 1}, {3, 2},
                      "aa0\nbb1\n<bb1>\ncc2\ndd3\nee4", {3, 0}},
        InsertionCase{"LyricSelectionMadeUpwards", CurrentLine255, AfterLineWithLineEnd, {3, 2}, {1, 1},
                      "aa0\nbb1\n<bb1>\ncc2\ndd3\nee4", {3, 0}},
        InsertionCase{"PaletteAppendsNothing", CurrentLine79, AfterLine, {1, 0}, {1, 2},
                      "aa0\nbb1\n<bb1>cc2\ndd3\nee4", {2, 5}},
        InsertionCase{"PaletteCaretInFirstLine", CurrentLine79, AfterLine, {0, 0}, {0, 0},
                      "aa0\n<>bb1\ncc2\ndd3\nee4", {1, 2}},
        InsertionCase{"StandardAtCaret", Empty, AtSelection, {1, 1}, {1, 1},
                      "aa0\nb<>b1\ncc2\ndd3\nee4", {1, 3}},
        InsertionCase{"StandardReplacesSelection", Empty, AtSelection, {1, 1}, {3, 1},
                      "aa0\nb<>d3\nee4", {1, 3}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ScriptTest, LineCommandsPassTheWholeLineCutToTheirBufferByWholeCharacters)
{
    const QString line = QString(78, u'a') + QStringLiteral("表") + QString(200, u'b');
    load(line + "\nnext");
    select({0, 0}, {0, 1});
    // The line is 78 a, 表 and 200 b. For CurrentLine79, 78 + 2 = 80 bytes is past 79, so 表 is
    // dropped and only the a's go.
    m_handler.handle(fixtureCommand("EchoSet", CurrentLine79, AfterLine), m_target);
    EXPECT_EQ(m_edit.document()->findBlockByNumber(1).text(), "<" + QString(78, u'a') + ">next");

    load(line + "\nnext");
    select({0, 0}, {0, 1});
    // left(254) takes 78 a, 表 and 175 b, which is 78 + 2 + 175 = 255 bytes; one more b would pass
    // the limit.
    m_handler.handle(fixtureCommand("EchoSet", CurrentLine255, AfterLineWithLineEnd), m_target);
    EXPECT_EQ(m_edit.document()->findBlockByNumber(1).text(), "<" + line.left(254) + ">");
}

TEST_F(ScriptTest, TheImageCommandPassesTheScriptsFolder)
{
    const InputCommand image = fixtureCommand("EchoSet", DocumentFolder, AtSelection);
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("/home/表/song.wrd"), QStringLiteral("</home/表>")},
        {QStringLiteral("/song.wrd"), QStringLiteral("</>")},
        {QString(), QStringLiteral("<>")}, // never saved
        {QStringLiteral("/home/café/song.wrd"), QStringLiteral("<>")},
    };
    // Each case starts from an empty script, so the text is only the echoed folder; a never-saved
    // script and a folder that cannot be encoded still insert, with an empty argument.
    for (const auto &[path, expected] : cases) {
        load(QString());
        m_target.setDocumentPath(path);
        m_handler.handle(image, m_target);
        EXPECT_EQ(text(), expected) << path.toStdString();
    }
}

// --- nothing handed back ----------------------------------------------------

struct NothingCase {
    // One failing or cancelled call: the library and entry to run and the only message expected.
    const char *name;
    const char *library;
    const char *entry;
    const char16_t *message; // nullptr: none
};

class NothingInsertedTest
    : public ScriptTest,
      public testing::WithParamInterface<std::tuple<NothingCase, Placement, bool>> {};

TEST_P(NothingInsertedTest, LeavesScriptSelectionAndModifiedFlagAlone)
{
    // Each case runs for both placements, with the flag set and with it clear: 6 × 2 × 2 = 24
    // runs.
    const auto &[c, placement, modified] = GetParam();
    select({1, 1}, {3, 2});
    m_edit.document()->setModified(modified);
    // Each placement gets an argument kind it is paired with in the insertion rows above.
    const ArgumentKind argument = placement == AtSelection ? Empty : CurrentLine255;

    m_handler.handle({0, u"", u"", c.library, c.entry, argument, placement, InputGroup::TopLevel}, m_target);

    EXPECT_EQ(text(), kScript);
    EXPECT_EQ(m_edit.textCursor().anchor(), position({1, 1}));
    EXPECT_EQ(m_edit.textCursor().position(), position({3, 2}));
    EXPECT_EQ(m_edit.document()->isModified(), modified);
    // No undo step may be left behind, not even an empty one.
    EXPECT_EQ(m_edit.document()->availableUndoSteps(), 0);
    if (c.message)
        EXPECT_EQ(m_messages.texts(), QStringList{QString::fromUtf16(c.message)});
    else
        EXPECT_TRUE(m_messages.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    FailuresAndCancel, NothingInsertedTest,
    testing::Combine(
        testing::Values(NothingCase{"Cancelled", "Fixture", "CancelSet", nullptr},
                        NothingCase{"TooLong", "Fixture", "TooLongSet", nullptr},
                        NothingCase{"Negative", "Fixture", "FailSet", u"Fixture.soエラー"},
                        NothingCase{"Unterminated", "Fixture", "UnterminatedSet", u"Fixture.soエラー"},
                        NothingCase{"NoEntryPoint", "Fixture", "MissingSet", u"関数が読み込めませんでした"},
                        NothingCase{"NoLibrary", "Absent", "AbsentSet", u"Absent.so が読み込めませんでした"}),
        testing::Values(AtSelection, AfterLineWithLineEnd), testing::Bool()),
    [](const auto &info) {
        // Builds names such as CancelledAtSelectionModified, which must hold only letters, digits
        // and underscores.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == AtSelection ? "AtSelection" : "AfterLine") +
               (std::get<2>(info.param) ? "Modified" : "Unmodified");
    });

// --- nested calls -------------------------------------------------------------

TEST_F(ScriptTest, ANestedCallInsertsFirstAndTheOuterOneAtTheSelectionOfItsOwnMoment)
{
    select({0, 3}, {0, 3});
    // Run from inside NestedSet: the inner call inserts "<>" at the end of "ee4" while the outer
    // library is still loaded, and then the selection moves to "cc2", which the outer text
    // replaces.
    g_whileOpen = [this] {
        select({4, 3}, {4, 3});
        m_handler.handle(fixtureCommand("EchoSet", Empty, AtSelection), m_target);
        EXPECT_TRUE(isMapped("Fixture.so")) << "the outer call's library was released";
        select({2, 0}, {2, 3});
    };

    m_handler.handle(fixtureCommand("NestedSet", Empty, AtSelection), m_target);

    EXPECT_EQ(text(), "aa0\nbb1\nouter() \ndd3\nee4<>");
    EXPECT_FALSE(isMapped("Fixture.so"));
}

TEST_F(ScriptTest, ANestedCallLeavesTheOuterLineCommandItsArgumentAndLineNumber)
{
    select({2, 0}, {2, 1});
    g_whileOpen = [this] {
        select({0, 0}, {0, 0});
        ASSERT_TRUE(m_handler.handle(32776, m_target)); // @End();\r\n through Timing.so
    };

    m_handler.handle(fixtureCommand("NestedSet", CurrentLine255, AfterLineWithLineEnd), m_target);

    // Line 2 was "cc2" when the outer call began; it is "bb1" by the time
    // the call returns, and the outer text goes below it.
    EXPECT_EQ(text(), "@End();\naa0\nbb1\nouter(cc2) \ncc2\ndd3\nee4");
}

// The outer call writes nothing after a nested call wrote its command: the
// nested command goes in once, and the outer call inserts nothing.
TEST_F(ScriptTest, AnOuterCallCancelledAfterANestedOneInsertsNothing)
{
    select({0, 3}, {0, 3});
    // The inner EchoSet inserts "<>" at the caret after "aa0".
    g_whileOpen = [this] { m_handler.handle(fixtureCommand("EchoSet", Empty, AtSelection), m_target); };

    m_handler.handle(fixtureCommand("NestedThenCancelSet", Empty, AtSelection), m_target);

    EXPECT_EQ(text(), "aa0<>\nbb1\ncc2\ndd3\nee4");
}

// --- the command table ------------------------------------------------------

TEST(InputCommandTable, FindsEveryCommandByItsNumber)
{
    // Ids 32771 to 32792, 22 commands, must each be found with their own id; the ids just outside
    // that range give null.
    for (int id = 32771; id <= 32792; ++id) {
        ASSERT_NE(findInputCommand(id), nullptr) << id;
        EXPECT_EQ(findInputCommand(id)->id, id);
    }
    EXPECT_EQ(findInputCommand(32770), nullptr);
    EXPECT_EQ(findInputCommand(32793), nullptr);
}

TEST_F(ScriptTest, AnUnknownNumberIsNoCommand)
{
    // An unknown id returns false and leaves the script alone.
    EXPECT_FALSE(m_handler.handle(32793, m_target));
    EXPECT_EQ(text(), kScript);
}

TEST_F(ScriptTest, ScreenInitialisationInsertsAtTheCaretThroughPixmor)
{
    select({1, 1}, {1, 1});
    // The command text goes in at the caret, inside "bb1", and one undo removes it.
    ASSERT_TRUE(m_handler.handle(32782, m_target));
    EXPECT_EQ(text(), "aa0\nb@ginit() b1\ncc2\ndd3\nee4");
    m_edit.undo();
    EXPECT_EQ(text(), kScript);
}

TEST_F(ScriptTest, EndWaitEndsItsOwnLineThroughTiming)
{
    select({2, 0}, {2, 0});
    ASSERT_TRUE(m_handler.handle(32776, m_target));
    EXPECT_EQ(text(), "aa0\nbb1\n@End();\ncc2\ndd3\nee4");
    EXPECT_EQ(m_edit.textCursor().position(), position({3, 0}));
    m_edit.undo();
    EXPECT_EQ(text(), kScript);
}

TEST_F(ScriptTest, TheStartupCommandInsertsWhatAStartupLibraryHandsBack)
{
    select({0, 0}, {0, 3});
    // The selection over "aa0" is replaced by the text handed back.
    ASSERT_TRUE(m_handler.handle(32772, m_target));
    EXPECT_EQ(text(), "@startup(1) \nbb1\ncc2\ndd3\nee4");
}

TEST_F(ScriptTest, StartupAndTextCommandsWithoutTheirLibrariesShowTheLoadMessage)
{
    // The build puts the real libraries beside the program: a system
    // without them is a folder that holds none.
    QTemporaryDir withoutLibraries;
    ASSERT_TRUE(withoutLibraries.isValid());
    CommandLibraryRunner runner{LibraryLocator({withoutLibraries.path()})};
    InputCommandHandler handler(runner);
    // Ids 32772 to 32781, skipping those served by Timing: each must show exactly one load message
    // naming its own library, and the recorder is cleared before the next id.
    for (int id = 32772; id <= 32781; ++id) {
        const InputCommand &command = *findInputCommand(id);
        if (QByteArray(command.library) == "Timing")
            continue;
        handler.handle(id, m_target);
        ASSERT_EQ(m_messages.requests().size(), 1) << id;
        EXPECT_EQ(m_messages.requests().front().text,
                  QString::fromLatin1(command.library) + ".so が読み込めませんでした");
        m_messages.clear();
    }
    // None of the failed commands may touch the script or its modified flag.
    EXPECT_EQ(text(), kScript);
    EXPECT_FALSE(m_edit.document()->isModified());
}

} // namespace
} // namespace narumo
