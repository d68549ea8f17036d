// Loads each built command library by absolute path, as a host does, and
// calls its common exports: the menu tables, the fixed commands and their
// Chr twins. Built twice: in a host with a running QApplication and in one
// without.
#include "contract.h"
#include "cp932.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// Builds an absolute path, so QLibrary does not search for the file. For example, "Timing" with
// NARUMO_BIN_DIR set to "/b" gives "/b/Timing.so".
QString libraryPath(const QString &name)
{
    return qEnvironmentVariable("NARUMO_BIN_DIR") + "/" + name + ".so";
}

// One load of a library for the length of a scope.
class Loaded {
public:
    // A failed load is reported with ADD_FAILURE rather than an assertion, so the test goes on.
    // Later resolve calls then return null and fail their own checks.
    explicit Loaded(const QString &name) : m_library(libraryPath(name))
    {
        // ResolveAllSymbolsHint binds every symbol at load time, so an unresolved import makes the
        // load fail here rather than at a later call.
        m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!m_library.load())
            ADD_FAILURE() << m_library.errorString().toStdString();
    }
    // Drops this scope's load, so the next Loaded of the same name loads again unless something
    // else still holds the library.
    ~Loaded() { m_library.unload(); }

    // Casts the resolved address to the given function pointer type. A missing export is a
    // non-fatal failure that returns null, so callers must ASSERT on the pointer before calling
    // it.
    template <class Function>
    Function resolve(const char *symbol)
    {
        auto function = reinterpret_cast<Function>(m_library.resolve(symbol));
        EXPECT_NE(function, nullptr) << symbol;
        return function;
    }

private:
    QLibrary m_library;
};

// Encodes the caption to CP932, the encoding MenuName hands back, so the comparison is byte for
// byte.
std::string sjis(const char16_t *text) { return cp932::encode(QStringView(text)).toStdString(); }

// One expected menu row: its index, its caption and the name of the Chr export it runs.
struct MenuRow {
    int index;
    const char16_t *caption;
    const char *fnc;
};

// Checks the listed rows first, then probes indices that must yield empty strings, passing 12345
// as the first argument. For Pixmor, with 11 rows and table size 12, the probes are 11, 11, 12,
// 13, -1 and -1000.
void expectMenu(const QString &library, int tableSize, const std::vector<MenuRow> &rows)
{
    Loaded loaded(library);
    auto menuName = loaded.resolve<contract::MenuEntry>("MenuName");
    auto menuFnc = loaded.resolve<contract::MenuEntry>("MenuFnc");
    // Leaves the function if either export is missing, so a null pointer is never called.
    ASSERT_TRUE(menuName && menuFnc);
    for (const MenuRow &row : rows) {
        EXPECT_EQ(menuName(0, row.index), sjis(row.caption)) << row.index;
        EXPECT_STREQ(menuFnc(0, row.index), row.fnc) << row.index;
    }
    for (int index : {int(rows.size()), tableSize - 1, tableSize, tableSize + 1, -1, -1000}) {
        EXPECT_STREQ(menuName(12345, index), "") << index;
        EXPECT_STREQ(menuFnc(12345, index), "") << index;
    }
}

// The table has 12 slots but only 11 rows, so slot 11 must come back empty.
TEST(PixmorLibrary, ListsItsElevenCommands)
{
    expectMenu("Pixmor", 12,
               {{0, u"画面初期化", "GinitChr"},
                {1, u"画面消去", "GclsChr"},
                {2, u"画面設定", "GscreenChr"},
                {3, u"表示ON/OFF", "GonChr"},
                {4, u"直線/四角形描画", "GlineChr"},
                {5, u"円描画", "GcircleChr"},
                {6, u"パレット設定", "PalChr"},
                {7, u"パレット反転", "PalrevChr"},
                {8, u"フェード処理", "FadeChr"},
                {9, u"矩形範囲移動/コピー", "GmoveChr"},
                {10, u"画像ファイル読み込み", "ImgChr"}});
}

TEST(LyricLibrary, ListsItsOneCommand)
{
    expectMenu("Lyric", 10, {{0, u"歌詞入力", "LyricChr"}});
}

TEST(TimingLibrary, ListsItsFourCommands)
{
    expectMenu("Timing", 10,
               {{0, u"表示モード", "WmodeChr"},
                {1, u"表示ウェイト", "WaitChr"},
                {2, u"オフセット", "OffsetChr"},
                {3, u"終了処理", "EndChr"}});
}

TEST(StartupLibrary, ListsItsOneCommand)
{
    expectMenu("Startup", 10, {{0, u"初期設定", "StartupChr"}});
}

TEST(TextLibrary, ListsItsFiveCommands)
{
    expectMenu("Text", 10,
               {{0, u"表示位置", "LocateChr"},
                {1, u"テキスト表示ON/OFF", "TonChr"},
                {2, u"テキスト文字色", "ColorChr"},
                {3, u"矩形範囲消去", "TclsChr"},
                {4, u"矩形範囲スクロール", "ScrollChr"}});
}

// A command without a dialog: the library, the names of its Set and Chr exports, and the fixed
// text both of them hand back.
struct FixedCommand {
    const char *library;
    const char *set;
    const char *chr;
    const char *text;
};

class FixedCommandTest : public testing::TestWithParam<FixedCommand> {};

// Both texts are 9 bytes long. Set returns 9 whatever size it is given, and writes only when there
// is room for the terminator too, that is a size of at least 10. Sizes 9, 1 and 0 must leave the
// buffer as it was.
TEST_P(FixedCommandTest, HandsBackItsTextOnlyWhenItFits)
{
    const FixedCommand &c = GetParam();
    Loaded loaded(c.library);
    auto set = loaded.resolve<contract::SetEntry>(c.set);
    auto chr = loaded.resolve<contract::ChrEntry>(c.chr);
    ASSERT_TRUE(set && chr);

    // The buffer starts empty, so a Set that writes nothing shows up as a mismatch.
    char buffer[contract::kExchangeBufferSize] = "";
    EXPECT_EQ(set(buffer, contract::kExchangeBufferSize), 9);
    EXPECT_STREQ(buffer, c.text);

    for (int size : {9, 1, 0}) {
        std::strcpy(buffer, "untouched");
        EXPECT_EQ(set(buffer, size), 9) << size;
        EXPECT_STREQ(buffer, "untouched") << size;
    }
    // Putting "x" in first shows that a size of exactly 10 does write, replacing the old contents.
    std::strcpy(buffer, "x");
    EXPECT_EQ(set(buffer, 10), 9);
    EXPECT_STREQ(buffer, c.text);

    // For a fixed command the argument makes no difference: any text, an overlong one and null all
    // yield the same text.
    EXPECT_STREQ(chr("anything"), c.text);
    const std::string overlong(5000, 'a'); // longer than the twin's buffer
    EXPECT_STREQ(chr(overlong.c_str()), c.text);
    EXPECT_STREQ(chr(nullptr), c.text);
}

// The Set export names each instance, for example .../GinitSet.
INSTANTIATE_TEST_SUITE_P(Libraries, FixedCommandTest,
                         testing::Values(FixedCommand{"Pixmor", "GinitSet", "GinitChr", "@ginit() "},
                                         FixedCommand{"Timing", "EndSet", "EndChr", "@End();\r\n"}),
                         [](const auto &info) { return std::string(info.param.set); });

constexpr int kCycles = 1000;

// The resident memory of this process, in bytes.
qint64 residentBytes()
{
    // The second field of statm is the count of resident pages. For example, "1000 250 ..." with
    // 4096-byte pages gives 1,024,000 bytes. The function returns 0 if the file cannot be opened
    // or has fewer than two fields.
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// What is left behind by a cycle that leaks: memory that grows with the
// count. The sanitizers keep freed memory in quarantine on purpose and
// find leaks themselves, so the figure means nothing under them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryMeansSomething = false;
#else
constexpr bool kResidentMemoryMeansSomething = true;
#endif
// 16 MiB of growth is allowed between the baseline and the end of the cycles.
constexpr qint64 kNoiseBytes = 16 * 1024 * 1024;

// Each cycle uses a fresh QLibrary for each library and requires unload to succeed, so every load
// must really be released before the next one.
TEST(CommandLibraries, SurviveManyLoadCallReleaseCycles)
{
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        for (const char *name : {"Pixmor", "Lyric", "Timing", "Startup", "Text"}) {
            QLibrary library(libraryPath(name));
            ASSERT_TRUE(library.load()) << name;
            auto menuName = reinterpret_cast<contract::MenuEntry>(library.resolve("MenuName"));
            ASSERT_NE(menuName, nullptr);
            ASSERT_STRNE(menuName(0, 0), "");
            ASSERT_TRUE(library.unload()) << name;
        }
        QLibrary timing(libraryPath("Timing"));
        ASSERT_TRUE(timing.load());
        char buffer[contract::kExchangeBufferSize] = "";
        reinterpret_cast<contract::SetEntry>(timing.resolve("EndSet"))(buffer, sizeof buffer);
        ASSERT_STREQ(buffer, "@End();\r\n");
        ASSERT_TRUE(timing.unload());
    }
}

// A user who presses buttons, by caption, in the dialog that a library
// opens. A helper thread waits until an application runs (in a host without
// one, the library starts it for the call) and hands the work to its event
// loop, where it waits for the dialog to show.
class DialogUser {
public:
    // m_captions is declared before m_thread, so it is initialised before the thread that reads it
    // starts. Swapping the two fields would race.
    explicit DialogUser(QStringList captions)
        : m_captions(std::move(captions)), m_thread([this] { postWhenApplicationRuns(); })
    {
    }
    // Waits only for the helper thread. The queued pressWhenShown captures this too, so the object
    // must stay alive until that call has run.
    ~DialogUser() { m_thread.join(); }

private:
    void postWhenApplicationRuns()
    {
        // Spins until an application exists and has finished starting. In the host without one,
        // that happens only inside the library call.
        while (!QCoreApplication::instance() || QCoreApplication::startingUp())
            std::this_thread::yield();
        // A queued call runs pressWhenShown in the application's event loop, on its thread, where
        // widgets may be touched.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { pressWhenShown(); }, Qt::QueuedConnection);
    }

    void pressWhenShown()
    {
        // Clicks, in the order of m_captions, every button whose text matches a caption in the
        // first visible top-level QDialog. For example, {"1小節1行", OK} picks the option and then
        // confirms. If no such dialog is shown yet, it checks again 5 ms later.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!qobject_cast<QDialog *>(window) || !window->isVisible())
                continue;
            for (const QString &caption : m_captions)
                for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
                    if (button->text() == caption)
                        button->click();
            // Only the first visible dialog is handled on each pass.
            return;
        }
        QTimer::singleShot(5, QCoreApplication::instance(), [this] { pressWhenShown(); });
    }

    const QStringList m_captions;
    std::thread m_thread;
};

// The argument goes to the Chr export, and expected is the text that Chr must return.
struct DialogCommand {
    const char *entry;
    QStringList captions; // pressed in this order
    const char *argument;
    const char *expected;
};

// Cancel is labelled in half-width katakana, as the dialogs label it. On cancel, WmodeChr hands
// its argument "x" back unchanged, while WaitChr and OffsetChr return empty text.
TEST(TimingLibrary, DialogCommandsHandBackTheirTexts)
{
    const QString ok = "OK", cancel = "ｷｬﾝｾﾙ";
    const DialogCommand commands[] = {
        {"WmodeChr", {"1小節1行", ok}, "", "@wmode(0) "},
        {"WmodeChr", {cancel}, "x", "x"},
        {"WaitChr", {ok}, "", "@wait(1,0) "},
        {"WaitChr", {cancel}, "x", ""},
        {"OffsetChr", {ok}, "", "@offset(0) "},
        {"OffsetChr", {cancel}, "x", ""},
    };
    for (const DialogCommand &command : commands) {
        Loaded timing("Timing");
        auto chr = timing.resolve<contract::ChrEntry>(command.entry);
        ASSERT_TRUE(chr);
        // The user is created before the Chr call, so its thread is already waiting when the
        // dialog opens. It is joined at the end of the iteration, after the call has returned.
        DialogUser user(command.captions);
        EXPECT_STREQ(chr(command.argument), command.expected) << command.entry;
    }

    Loaded timing("Timing");
    auto waitSet = timing.resolve<contract::SetEntry>("WaitSet");
    ASSERT_TRUE(waitSet);
    char buffer[contract::kExchangeBufferSize] = "";
    DialogUser user({ok});
    // 11 is the length of "@wait(1,0) ", the text Set writes.
    EXPECT_EQ(waitSet(buffer, contract::kExchangeBufferSize), 11);
    EXPECT_STREQ(buffer, "@wait(1,0) ");
}

// The baseline is taken at cycle 100 (kCycles / 10), after the first loads have settled. The
// growth over the remaining 900 cycles must stay under kNoiseBytes, and this is checked only
// without the sanitizer.
TEST(CommandLibraries, SurviveManyCyclesWithADialogShown)
{
    qint64 settled = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        if (cycle == kCycles / 10)
            settled = residentBytes();
        Loaded timing("Timing");
        auto waitChr = timing.resolve<contract::ChrEntry>("WaitChr");
        ASSERT_TRUE(waitChr);
        DialogUser user({"OK"});
        ASSERT_STREQ(waitChr(""), "@wait(1,0) ") << "cycle " << cycle;
    }
    if (kResidentMemoryMeansSomething) {
        EXPECT_LT(residentBytes() - settled, kNoiseBytes);
    }
}

TEST(PixmorLibrary, DrawDialogsHandBackTheirTexts)
{
    // Pressing the semicolon option before OK drops the trailing ';' from the text.
    const QString ok = "OK", cancel = "ｷｬﾝｾﾙ", noSemicolon = "行末セミコロン有り";
    const DialogCommand commands[] = {
        {"GlineChr", {ok}, "", "@gline(  0,  0,  0,  0, 0,0, 0);\r\n"},
        {"GlineChr", {noSemicolon, ok}, "", "@gline(  0,  0,  0,  0, 0,0, 0)\r\n"},
        {"GlineChr", {cancel}, "x", ""},
        {"GcircleChr", {ok}, "", "@gcircle(  0,  0,  0, 0,0, 0);\r\n"},
        {"GcircleChr", {cancel}, "x", ""},
    };
    for (const DialogCommand &command : commands) {
        Loaded pixmor("Pixmor");
        auto chr = pixmor.resolve<contract::ChrEntry>(command.entry);
        ASSERT_TRUE(chr);
        DialogUser user(command.captions);
        EXPECT_STREQ(chr(command.argument), command.expected) << command.entry;
    }

    Loaded pixmor("Pixmor");
    auto gcircleSet = pixmor.resolve<contract::SetEntry>("GcircleSet");
    ASSERT_TRUE(gcircleSet);
    char buffer[contract::kExchangeBufferSize] = "";
    DialogUser user({ok});
    // 32 is the length of "@gcircle(  0,  0,  0, 0,0, 0);\r\n", including the semicolon and CRLF.
    EXPECT_EQ(gcircleSet(buffer, contract::kExchangeBufferSize), 32);
    EXPECT_STREQ(buffer, "@gcircle(  0,  0,  0, 0,0, 0);\r\n");
}

TEST(StartupAndTextLibraries, DialogCommandsHandBackTheirTexts)
{
    const QString ok = "OK", cancel = "ｷｬﾝｾﾙ";
    // Each row is paired with its library, because the rows cover two libraries.
    const std::pair<const char *, DialogCommand> commands[] = {
        {"Startup", {"StartupChr", {ok}, "", "@startup(1) "}},
        {"Startup", {"StartupChr", {cancel}, "x", ""}},
        {"Text", {"LocateChr", {ok}, "", "@locate(1,1) "}},
        {"Text", {"TonChr", {"表示しない (OFF)", ok}, "", "@ton(0) "}},
        {"Text", {"ColorChr", {"反転", ok}, "", "@color(47) "}},
        {"Text", {"TclsChr", {ok}, "", "@tcls(1,1,80,25,0,32) "}},
        {"Text", {"ScrollChr", {"左へ", ok}, "", "@scroll(1,1,80,25,3,0,32) "}},
        {"Text", {"ScrollChr", {cancel}, "x", ""}},
    };
    for (const auto &[library, command] : commands) {
        Loaded loaded(library);
        auto chr = loaded.resolve<contract::ChrEntry>(command.entry);
        ASSERT_TRUE(chr);
        DialogUser user(command.captions);
        EXPECT_STREQ(chr(command.argument), command.expected) << command.entry;
    }

    // The editor's own call: Set with its exchange buffer.
    for (const auto &[library, entry, expected] :
         {std::tuple{"Startup", "StartupSet", "@startup(1) "},
          std::tuple{"Text", "LocateSet", "@locate(1,1) "}, std::tuple{"Text", "TonSet", "@ton(1) "},
          std::tuple{"Text", "ColorSet", "@color(37) "},
          std::tuple{"Text", "TclsSet", "@tcls(1,1,80,25,0,32) "},
          std::tuple{"Text", "ScrollSet", "@scroll(1,1,80,25,0,0,32) "}}) {
        // These are the texts the dialogs give when only OK is pressed. For example, TonSet gives
        // @ton(1), while TonChr above gives @ton(0) after choosing OFF. The expected return is the
        // strlen of that text.
        Loaded loaded(library);
        auto set = loaded.resolve<contract::SetEntry>(entry);
        ASSERT_TRUE(set);
        char buffer[contract::kExchangeBufferSize] = "";
        DialogUser user({ok});
        EXPECT_EQ(set(buffer, contract::kExchangeBufferSize), int(std::strlen(expected))) << entry;
        EXPECT_STREQ(buffer, expected) << entry;
    }
}

// Move/copy, image load and screen commands through the loaded library.
TEST(PixmorLibrary, ScreenDialogCommandsHandBackTheirTexts)
{
    const QString ok = "OK", cancel = "ｷｬﾝｾﾙ";
    const DialogCommand commands[] = {
        {"GclsChr", {ok}, "", "@gcls() "},
        {"GclsChr", {"E ﾌﾟﾚｰﾝ", ok}, "", "@gcls(7) "},
        {"GscreenChr", {ok}, "", "@gscreen(0,0) "},
        {"GonChr", {"グラフィック画面無効", ok}, "", "@gon(0) "},
        {"GmoveChr", {"移動", ok}, "", "@gmove(  0,  0,  0,  0,  0,  0,0,0,1) "},
        {"GmoveChr", {cancel}, "x", ""},
        {"ImgChr", {cancel}, "x", ""},
    };
    for (const DialogCommand &command : commands) {
        Loaded pixmor("Pixmor");
        auto chr = pixmor.resolve<contract::ChrEntry>(command.entry);
        ASSERT_TRUE(chr);
        DialogUser user(command.captions);
        EXPECT_STREQ(chr(command.argument), command.expected) << command.entry;
    }
}

// Keeps only lines of nm output with three fields (address, type, name) and takes the name. For
// example, "0000000000001139 T MenuName" gives MenuName, and empty lines are skipped.
std::set<std::string> definedDynamicSymbols(const QString &library)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", library});
    EXPECT_TRUE(nm.waitForFinished());
    std::set<std::string> symbols;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3)
            symbols.insert(fields[2].toStdString());
    }
    return symbols;
}

// The sets are compared for exact equality, so an extra exported symbol fails the test as surely
// as a missing one.
TEST(CommandLibraries, ExportExactlyTheirEntryPoints)
{
    using Set = std::set<std::string>;
    EXPECT_EQ(definedDynamicSymbols(libraryPath("Pixmor")),
              (Set{"GinitSet", "GinitChr", "MenuName", "MenuFnc",
                   // drawing
                   "GlineSet", "GlineChr", "GcircleSet", "GcircleChr",
                   // move/copy, image load and screen commands
                   "GclsSet", "GclsChr", "GscreenSet", "GscreenChr", "GonSet", "GonChr",
                   "GmoveSet", "GmoveChr", "ImgSet", "ImgChr",
                   // palette setting, palette reverse and fade
                   "PalSet", "PalChr", "PalrevSet", "PalrevChr", "FadeSet", "FadeChr"}));
    EXPECT_EQ(definedDynamicSymbols(libraryPath("Lyric")),
              (Set{"LyricSet", "LyricChr", "MenuName", "MenuFnc"}));
    EXPECT_EQ(definedDynamicSymbols(libraryPath("Timing")),
              (Set{"WmodeSet", "WmodeChr", "WaitSet", "WaitChr", "OffsetSet", "OffsetChr", "EndSet",
                   "EndChr", "MenuName", "MenuFnc"}));
    EXPECT_EQ(definedDynamicSymbols(libraryPath("Startup")),
              (Set{"StartupSet", "StartupChr", "MenuName", "MenuFnc"}));
    EXPECT_EQ(definedDynamicSymbols(libraryPath("Text")),
              (Set{"LocateSet", "LocateChr", "TonSet", "TonChr", "ColorSet", "ColorChr", "TclsSet",
                   "TclsChr", "ScrollSet", "ScrollChr", "MenuName", "MenuFnc"}));
}

} // namespace

// With NARUMO_HOST_WITH_APPLICATION, a QApplication exists before any test runs. Without it there
// is none, and DialogUser waits for the library to start one.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
#ifdef NARUMO_HOST_WITH_APPLICATION
    QApplication application(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
