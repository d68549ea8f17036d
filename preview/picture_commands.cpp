// The pictures, as the installed player shows them: @mag draws the MAG
// loaded for its name on the active page, opaque and on every plane, and
// puts its palette into memory 17 and 18 or 19; @pload puts a PHO in place
// of the active page; @path adds a folder for the @pload lines after it;
// and every @startup shows the song's picture. A picture that is not
// found, or that the player refuses, changes nothing.
#include "command_runner.h"

#include "pho_reader.h"
#include "picture_files.h"
#include "picture_shelf.h"

#include <algorithm>

namespace preview {
namespace {

using script::word;

// Where a @mag keeps the picture's palette whatever its mode: 17 always,
// and the memory of the page it is drawn on.
constexpr int kPictureMemory = 17;
constexpr std::array<int, kPageCount> kPagePictureMemory{18, 19};
constexpr int kDecodeBufferPixels = kScreenWidth * kScreenHeight;
static_assert(kDecodeBufferPixels == picture::kPhoPixels, "a PHO fills the decode buffer");

Palette paletteOf(const picture::MagPicture &picture)
{
    Palette palette;
    for (std::size_t index = 0; index < palette.size(); ++index) {
        const picture::MagColour &colour = picture.palette[index];
        palette[index] = {colour.red, colour.green, colour.blue};
    }
    return palette;
}

QByteArrayView nameOf(const script::Command &command)
{
    return command.arguments.isEmpty() ? QByteArrayView() : pictureNameIn(command.arguments.first().text);
}

} // namespace

void CommandRunner::mag(const script::Command &command, const script::CommandValues &values)
{
    const PictureAnswer *answer = m_pictures ? m_pictures->mag(nameOf(command)) : nullptr;
    if (!answer || !answer->drawable())
        return notDrawn(command);
    const picture::MagPicture &picture = answer->mag();
    const auto place = [&values](int index, int own) {
        const int given = word(values[index]);
        return values.given[size_t(index)] && given != kMagOwnPosition ? given : own;
    };
    if (!showMag(picture, place(1, picture.x0), place(2, picture.y0), word(values[4])))
        notDrawn(command);
}

bool CommandRunner::showMag(const picture::MagPicture &picture, int x, int y, int mode)
{
    // The column x0 lands on x: the padding before it is drawn left of x.
    const int left = x - picture.leftPadding();
    // Mode 2 sets the palette and draws nothing; an odd mode keeps the
    // palette in use; any other draws and sets it.
    const bool draws = mode != kMagPaletteOnlyMode;
    if (draws && left < 0)
        return false;
    const Palette palette = paletteOf(picture);
    m_screen.paletteMemories[size_t(kPictureMemory)] = palette;
    m_screen.paletteMemories[size_t(kPagePictureMemory[size_t(m_screen.activePage)])] = palette;
    if (mode % 2 == 0)
        m_screen.palette = palette;
    if (!draws)
        return true;

    const std::size_t decoded = std::min(picture.pixels.size(), std::size_t(kDecodeBufferPixels));
    std::copy_n(picture.pixels.data(), decoded, m_screen.decodeBuffer.mutablePixels());
    drew(std::int64_t(decoded));
    // The strip from its left edge to x1: the padding after x1 is not
    // drawn. Clipped at the right and the bottom.
    const int columns = std::min(picture.leftPadding() + picture.width(), kScreenWidth - left);
    const int rows = std::min(picture.height(), kScreenHeight - y);
    if (columns <= 0 || rows <= 0)
        return true;
    GraphicPage &page = activePage();
    for (int row = 0; row < rows; ++row)
        std::copy_n(&picture.pixels[std::size_t(row) * std::size_t(picture.stripWidth())], columns,
                    page.mutableRow(y + row) + left);
    drew(std::int64_t(columns) * rows);
    return true;
}

void CommandRunner::pload(const script::Command &command)
{
    const PictureAnswer *answer = m_pictures ? m_pictures->pho(nameOf(command), m_screen.pictureFolders) : nullptr;
    if (!answer || !answer->drawable())
        return notDrawn(command);
    showPho(answer->file->pho);
}

void CommandRunner::showPho(QByteArrayView planes)
{
    std::uint8_t *buffer = m_screen.decodeBuffer.mutablePixels();
    std::fill_n(buffer, picture::kPhoClearedPixels, std::uint8_t(0));
    picture::orPhoPlanes(planes, std::span<std::uint8_t, picture::kPhoPixels>(buffer, picture::kPhoPixels));
    // Every pixel of the page is replaced, colour 0 included.
    m_screen.pages[size_t(m_screen.activePage)] = m_screen.decodeBuffer;
    drew(kDecodeBufferPixels);
}

void CommandRunner::path(const script::Command &command)
{
    m_screen.pictureFolders.append(nameOf(command).toByteArray());
}

void CommandRunner::showStartupPicture()
{
    if (!m_pictures)
        return;
    if (const PictureAnswer &mag = m_pictures->startupMag(); mag.drawable()) {
        showMag(mag.mag(), mag.mag().x0, mag.mag().y0, 0);
        return;
    }
    if (const PictureAnswer &pho = m_pictures->startupPho(); pho.drawable())
        showPho(pho.file->pho);
}

} // namespace preview
