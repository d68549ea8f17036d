#pragma once

#include "menu_table.h"

#include <array>

namespace timing {

// The library's menu: ten records, the four used ones first. The end
// command is called "終了処理" here; the editor's menu has its own caption.
inline constexpr std::array<frame::MenuEntry, 10> kMenu{{
    {u"表示モード", "WmodeChr"},
    {u"表示ウェイト", "WaitChr"},
    {u"オフセット", "OffsetChr"},
    {u"終了処理", "EndChr"},
}};

// Size of the static buffers behind MenuName, MenuFnc and each Chr twin.
inline constexpr std::size_t kResultBufferBytes = 256;

} // namespace timing
