#pragma once

#include "menu_table.h"

#include <array>

namespace pixmor {

// The library's menu: twelve records, the eleven used ones first.
inline constexpr std::array<frame::MenuEntry, 12> kMenu{{
    {u"画面初期化", "GinitChr"},
    {u"画面消去", "GclsChr"},
    {u"画面設定", "GscreenChr"},
    {u"表示ON/OFF", "GonChr"},
    {u"直線/四角形描画", "GlineChr"},
    {u"円描画", "GcircleChr"},
    {u"パレット設定", "PalChr"},
    {u"パレット反転", "PalrevChr"},
    {u"フェード処理", "FadeChr"},
    {u"矩形範囲移動/コピー", "GmoveChr"},
    {u"画像ファイル読み込み", "ImgChr"},
}};

// Size of the static buffers behind MenuName and MenuFnc, and of the Chr
// twins' buffers except those of the two series commands.
inline constexpr std::size_t kResultBufferBytes = 256;
// The line and circle commands can compose a whole series of lines.
inline constexpr std::size_t kSeriesBufferBytes = 2048;

} // namespace pixmor
