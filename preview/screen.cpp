/*
 * Keeps graphic pages as copy-on-write arrays of one colour index per dot and builds palettes. A
 * new or wholly cleared page shares one blank array; setPixel and mutableRow detach before
 * writing, so a write never reaches another page sharing the pixels. Palettes start from
 * defaultPaletteLevels, and fadeStepPalette mixes a fade's two palettes for a given step.
 */
#include "screen.h"

#include "default_palette.h"

#include <algorithm>
#include <cstring>

namespace preview {
namespace {

using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// One page of colour 0 shared by every blank page, so that a new screen or
// a page cleared whole costs no pixels of its own.
const std::shared_ptr<Pixels> &blankPixels()
{
    // make_shared with no arguments value-initialises the array, so every pixel is colour 0.
    static const std::shared_ptr<Pixels> blank = std::make_shared<Pixels>();
    return blank;
}

} // namespace

GraphicPage::GraphicPage() : m_pixels(blankPixels()) {}

int GraphicPage::pixel(int x, int y) const
{
    // Reads outside the screen give colour 0 rather than failing.
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight)
        return 0;
    return (*m_pixels)[size_t(y * kScreenWidth + x)];
}

const std::uint8_t *GraphicPage::row(int y) const
{
    // Unlike pixel, y is not checked: it must lie in 0..kScreenHeight-1.
    return m_pixels->data() + size_t(y) * kScreenWidth;
}

void GraphicPage::setPixel(int x, int y, int colour)
{
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight)
        return;
    // Detach must come before the write, else a page sharing the array would change too.
    detach();
    (*m_pixels)[size_t(y * kScreenWidth + x)] = std::uint8_t(colour & 15);
}

std::uint8_t *GraphicPage::mutableRow(int y)
{
    detach();
    return m_pixels->data() + size_t(y) * kScreenWidth;
}

void GraphicPage::clearPlanes(int mask)
{
    mask &= 15;
    // Clearing planes of a blank page changes nothing, so no copy is made.
    if (mask == 0 || m_pixels == blankPixels())
        return;
    // Clearing all four planes shares the blank array again instead of zeroing a copy.
    if (mask == 15) {
        m_pixels = blankPixels();
        return;
    }
    detach();
    // Example: mask 5 keeps bits 10, so pixel 7 becomes 2.
    const auto keep = std::uint8_t(~mask & 15);
    for (std::uint8_t &pixel : *m_pixels)
        pixel &= keep;
}

bool GraphicPage::isBlank() const
{
    // The pointer check is fast; a page that was written back to all zeros is found blank only by
    // the full compare.
    return m_pixels == blankPixels() || *this == GraphicPage();
}

void GraphicPage::detach()
{
    // A page that holds the only reference is written in place.
    if (m_pixels.use_count() > 1)
        m_pixels = std::make_shared<Pixels>(*m_pixels);
}

bool operator==(const GraphicPage &a, const GraphicPage &b)
{
    // Pages sharing one array are equal without comparing bytes.
    return a.m_pixels == b.m_pixels ||
           std::memcmp(a.m_pixels->data(), b.m_pixels->data(), a.m_pixels->size()) == 0;
}

Palette defaultPalette()
{
    Palette palette;
    for (int index = 0; index < kPaletteEntryCount; ++index) {
        const PaletteLevels levels = defaultPaletteLevels(index);
        palette[size_t(index)] = {levels.red, levels.green, levels.blue};
    }
    return palette;
}

std::array<Palette, kPaletteMemoryCount> defaultPaletteMemories()
{
    std::array<Palette, kPaletteMemoryCount> memories;
    // Every palette memory starts as the default palette.
    memories.fill(defaultPalette());
    return memories;
}

Palette fadeStepPalette(const FadeRun &fade, int step)
{
    // Clamping makes step 0 give the from palette and kFadeSteps the to palette exactly.
    step = std::clamp(step, 0, kFadeSteps);
    const auto channel = [step](std::uint8_t from, std::uint8_t to) {
        // Integer division truncates toward zero, so an in-between channel is rounded toward its
        // from value in both directions.
        return std::uint8_t(from + (int(to) - int(from)) * step / kFadeSteps);
    };
    Palette palette;
    for (size_t entry = 0; entry < palette.size(); ++entry) {
        const PaletteColour &from = fade.from[entry], &to = fade.to[entry];
        palette[entry] = {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
    }
    return palette;
}

} // namespace preview
