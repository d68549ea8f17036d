// The Input commands: one row per WRD command that the editor composes
// through a command library. Menus, status prompts and the handlers that
// call the libraries are all built from this one table.
#pragma once

#include <array>
#include <span>

namespace narumo {

// What the editor hands the entry point as its argument text.
enum class ArgumentKind {
    Empty,          // nothing
    CurrentLine255, // the current line when text is selected, cut to 255 bytes
    CurrentLine79,  // the same, cut to 79 bytes
    DocumentFolder, // the folder of the script's file
};

// Where the handed-back text goes.
enum class Placement {
    AtSelection,            // replaces the selection, or goes in at the caret
    AfterLineWithLineEnd,   // at the start of the next line, "\r\n" appended
    AfterLine,              // at the start of the next line, as handed back
};

// The submenus of "入力(&I)"; the lyric command stands directly in it.
enum class InputGroup { TopLevel, Startup, Timing, Text, Graphic };

struct InputCommand {
    int id;                   // menu command number, also its status prompt's
    const char16_t *caption;  // menu caption
    const char16_t *prompt;   // status bar prompt
    const char *library;      // bare library name
    const char *entry;        // <Cmd>Set entry point
    ArgumentKind argument;
    Placement placement;
    InputGroup group;
};

struct InputGroupInfo {
    InputGroup group;
    const char16_t *caption; // submenu caption; nullptr for the top level
};

// In menu order: the top-level item first, then each submenu.
inline constexpr std::array<InputGroupInfo, 5> kInputGroups{{
    {InputGroup::TopLevel, nullptr},
    {InputGroup::Startup, u"初期設定命令(&I)"},
    {InputGroup::Timing, u"タイミング処理命令(&W)"},
    {InputGroup::Text, u"テキスト処理命令(&T)"},
    {InputGroup::Graphic, u"グラフィック処理命令(&G)"},
}};

// The enumerators are spelt bare inside the table only.
namespace input_command_table {
using enum ArgumentKind;
using enum Placement;
using enum InputGroup;

inline constexpr std::array<InputCommand, 22> kInputCommands{{
    {32771, u"歌詞入力(&L)...", u"歌詞入力支援", "Lyric", "LyricSet", CurrentLine255, AfterLineWithLineEnd, TopLevel},
    {32772, u"初期設定(&I)...", u"@startup", "Startup", "StartupSet", Empty, AtSelection, Startup},
    {32773, u"表示モード(&M)...", u"@wmode", "Timing", "WmodeSet", Empty, AtSelection, Timing},
    {32774, u"表示ウェイト(&W)...", u"@wait", "Timing", "WaitSet", Empty, AtSelection, Timing},
    {32775, u"オフセット(&O)...", u"@offset", "Timing", "OffsetSet", Empty, AtSelection, Timing},
    {32776, u"終了待ち(&E)", u"@end", "Timing", "EndSet", Empty, AtSelection, Timing},
    {32777, u"表示位置(&L)...", u"@locate", "Text", "LocateSet", Empty, AtSelection, Text},
    {32778, u"テキスト表示ON/OFF(&O)...", u"@ton", "Text", "TonSet", Empty, AtSelection, Text},
    {32779, u"テキスト文字色(&C)...", u"@color", "Text", "ColorSet", Empty, AtSelection, Text},
    {32780, u"矩形範囲消去(&D)...", u"@tcls", "Text", "TclsSet", Empty, AtSelection, Text},
    {32781, u"矩形範囲スクロール(&S)...", u"@scroll", "Text", "ScrollSet", Empty, AtSelection, Text},
    {32782, u"画面初期化(&I)", u"@ginit", "Pixmor", "GinitSet", Empty, AtSelection, Graphic},
    {32783, u"画面消去(&D)...", u"@gcls", "Pixmor", "GclsSet", Empty, AtSelection, Graphic},
    {32784, u"画面設定(&S)...", u"@gscreen", "Pixmor", "GscreenSet", Empty, AtSelection, Graphic},
    {32785, u"表示ON/OFF(&O)...", u"@gon", "Pixmor", "GonSet", Empty, AtSelection, Graphic},
    {32786, u"直線/四角形描画(&L)...", u"@gline", "Pixmor", "GlineSet", Empty, AtSelection, Graphic},
    {32787, u"円描画(&C)...", u"@gcircle", "Pixmor", "GcircleSet", Empty, AtSelection, Graphic},
    {32788, u"パレット設定(&P)...", u"@pal", "Pixmor", "PalSet", CurrentLine79, AfterLine, Graphic},
    {32789, u"パレット反転(&R)...", u"@palrev", "Pixmor", "PalrevSet", Empty, AtSelection, Graphic},
    {32790, u"フェード処理(&F)...", u"@fade", "Pixmor", "FadeSet", Empty, AtSelection, Graphic},
    {32791, u"矩形範囲移動/コピー(&M)...", u"@gmove", "Pixmor", "GmoveSet", Empty, AtSelection, Graphic},
    {32792, u"画像ファイル読み込み(&G)...", u"@mag,@pload", "Pixmor", "ImgSet", DocumentFolder, AtSelection, Graphic},
}};
} // namespace input_command_table

using input_command_table::kInputCommands;

// The row with this command number, or nullptr.
constexpr const InputCommand *findInputCommand(int id)
{
    for (const InputCommand &command : kInputCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

} // namespace narumo
