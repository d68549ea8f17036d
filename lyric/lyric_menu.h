#pragma once

#include "menu_table.h"

#include <array>

namespace lyric {

// The library's menu: ten records, one used.
inline constexpr std::array<frame::MenuEntry, 10> kMenu{{
    {u"歌詞入力", "LyricChr"},
}};

// A converted lyric can be long: the static buffers behind MenuName,
// MenuFnc and LyricChr hold as much as the editor's exchange buffer.
inline constexpr std::size_t kResultBufferBytes = 2048;

} // namespace lyric
