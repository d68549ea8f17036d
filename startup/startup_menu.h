#pragma once

#include "menu_table.h"

#include <array>

namespace startup {

// The library's menu: ten records, one used, captioned as in the editor's
// Input menu.
inline constexpr std::array<frame::MenuEntry, 10> kMenu{{
    {u"初期設定", "StartupChr"},
}};

// Size of the static buffers behind MenuName, MenuFnc and StartupChr.
inline constexpr std::size_t kResultBufferBytes = 256;

} // namespace startup
