#pragma once

#include "menu_table.h"

#include <array>

namespace text {

// The library's menu: ten records, the five used ones first, captioned as
// in the editor's Input menu.
inline constexpr std::array<frame::MenuEntry, 10> kMenu{{
    {u"表示位置", "LocateChr"},
    {u"テキスト表示ON/OFF", "TonChr"},
    {u"テキスト文字色", "ColorChr"},
    {u"矩形範囲消去", "TclsChr"},
    {u"矩形範囲スクロール", "ScrollChr"},
}};

// Size of the static buffers behind MenuName, MenuFnc and each Chr twin.
inline constexpr std::size_t kResultBufferBytes = 256;

} // namespace text
