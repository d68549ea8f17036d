// Loads each built command library by absolute path, as a host does, and
// calls its common exports: the menu tables, the fixed commands and their
// Chr twins. Built twice: in a host with a running QApplication and in one
// without.
#include "contract.h"
#include "cp932.h"

#include <QApplication>
#include <QLibrary>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

QString libraryPath(const QString &name)
{
    return qEnvironmentVariable("NARUMO_BIN_DIR") + "/" + name + ".so";
}

// One load of a library for the length of a scope.
class Loaded {
public:
    explicit Loaded(const QString &name) : m_library(libraryPath(name))
    {
        m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!m_library.load())
            ADD_FAILURE() << m_library.errorString().toStdString();
    }
    ~Loaded() { m_library.unload(); }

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

std::string sjis(const char16_t *text) { return cp932::encode(QStringView(text)).toStdString(); }

struct MenuRow {
    int index;
    const char16_t *caption;
    const char *fnc;
};

void expectMenu(const QString &library, int tableSize, const std::vector<MenuRow> &rows)
{
    Loaded loaded(library);
    auto menuName = loaded.resolve<contract::MenuEntry>("MenuName");
    auto menuFnc = loaded.resolve<contract::MenuEntry>("MenuFnc");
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

struct FixedCommand {
    const char *library;
    const char *set;
    const char *chr;
    const char *text;
};

class FixedCommandTest : public testing::TestWithParam<FixedCommand> {};

TEST_P(FixedCommandTest, HandsBackItsTextOnlyWhenItFits)
{
    const FixedCommand &c = GetParam();
    Loaded loaded(c.library);
    auto set = loaded.resolve<contract::SetEntry>(c.set);
    auto chr = loaded.resolve<contract::ChrEntry>(c.chr);
    ASSERT_TRUE(set && chr);

    char buffer[contract::kExchangeBufferSize] = "";
    EXPECT_EQ(set(buffer, contract::kExchangeBufferSize), 9);
    EXPECT_STREQ(buffer, c.text);

    for (int size : {9, 1, 0}) {
        std::strcpy(buffer, "untouched");
        EXPECT_EQ(set(buffer, size), 9) << size;
        EXPECT_STREQ(buffer, "untouched") << size;
    }
    std::strcpy(buffer, "x");
    EXPECT_EQ(set(buffer, 10), 9);
    EXPECT_STREQ(buffer, c.text);

    EXPECT_STREQ(chr("anything"), c.text);
    const std::string overlong(5000, 'a'); // longer than the twin's buffer
    EXPECT_STREQ(chr(overlong.c_str()), c.text);
    EXPECT_STREQ(chr(nullptr), c.text);
}

INSTANTIATE_TEST_SUITE_P(Libraries, FixedCommandTest,
                         testing::Values(FixedCommand{"Pixmor", "GinitSet", "GinitChr", "@ginit() "},
                                         FixedCommand{"Timing", "EndSet", "EndChr", "@End();\r\n"}),
                         [](const auto &info) { return std::string(info.param.set); });

TEST(CommandLibraries, SurviveManyLoadCallReleaseCycles)
{
    for (int cycle = 0; cycle < 200; ++cycle) {
        for (const char *name : {"Pixmor", "Lyric", "Timing"}) {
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

TEST(CommandLibraries, ExportExactlyTheirEntryPoints)
{
    using Set = std::set<std::string>;
    EXPECT_EQ(definedDynamicSymbols(libraryPath("Pixmor")),
              (Set{"GinitSet", "GinitChr", "MenuName", "MenuFnc"}));
    EXPECT_EQ(definedDynamicSymbols(libraryPath("Lyric")), (Set{"MenuName", "MenuFnc"}));
    EXPECT_EQ(definedDynamicSymbols(libraryPath("Timing")),
              (Set{"EndSet", "EndChr", "MenuName", "MenuFnc"}));
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
#ifdef NARUMO_HOST_WITH_APPLICATION
    QApplication application(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
