#include "colour_reduction.h"

#include "conversion_messages.h"

#include <libimagequant.h>

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <variant>

namespace picture {
namespace {

constexpr int kLevelStep = 0x11;
constexpr float kFullDithering = 1.0f;
constexpr float kNoDithering = 0.0f;
// libimagequant's own gamma for the input: sRGB.
constexpr double kSrgbGamma = 0.0;
// The fewest colours libimagequant quantizes to.
constexpr int kFewestQuantizedColours = 2;

struct AttrRelease {
    void operator()(liq_attr *attr) const { liq_attr_destroy(attr); }
};
struct ImageRelease {
    void operator()(liq_image *image) const { liq_image_destroy(image); }
};
struct ResultRelease {
    void operator()(liq_result *result) const { liq_result_destroy(result); }
};
using Attr = std::unique_ptr<liq_attr, AttrRelease>;
using Image = std::unique_ptr<liq_image, ImageRelease>;
using Result = std::unique_ptr<liq_result, ResultRelease>;

QString failureText(liq_error error)
{
    return error == LIQ_OUT_OF_MEMORY ? messages::kReductionOutOfMemory : messages::kReductionFailed.arg(int(error));
}

// What one pass of libimagequant gives: the index of every pixel into its
// palette, and that palette as it stands after the remapping (which
// refines it).
struct Remapped {
    std::vector<std::uint8_t> indices;
    std::vector<liq_color> palette;
};

// Quantizes to at most `maxColours`, or exactly to `fixed` when given, and
// remaps the pixels. The bitmap must outlive the image made on it, which
// lives only in here.
std::variant<Remapped, QString> quantize(const std::vector<std::uint8_t> &bitmap, int width, int height,
                                         int maxColours, const std::vector<liq_color> &fixed, float dithering)
{
    const Attr attr(liq_attr_create());
    if (!attr)
        return messages::kReductionOutOfMemory;
    if (const liq_error error = liq_set_max_colors(attr.get(), maxColours); error != LIQ_OK)
        return failureText(error);
    const Image image(liq_image_create_rgba(attr.get(), bitmap.data(), width, height, kSrgbGamma));
    if (!image)
        return messages::kReductionBadSize.arg(width).arg(height);
    for (const liq_color &colour : fixed) {
        if (const liq_error error = liq_image_add_fixed_color(image.get(), colour); error != LIQ_OK)
            return failureText(error);
    }
    liq_result *made = nullptr;
    if (const liq_error error = liq_image_quantize(image.get(), attr.get(), &made); error != LIQ_OK)
        return failureText(error);
    const Result result(made);
    if (const liq_error error = liq_set_dithering_level(result.get(), dithering); error != LIQ_OK)
        return failureText(error);
    Remapped remapped;
    remapped.indices.resize(std::size_t(width) * std::size_t(height));
    if (const liq_error error =
            liq_write_remapped_image(result.get(), image.get(), remapped.indices.data(), remapped.indices.size());
        error != LIQ_OK)
        return failureText(error);
    const liq_palette *palette = liq_get_palette(result.get());
    remapped.palette.assign(palette->entries, palette->entries + palette->count);
    return remapped;
}

MagColour rounded(const liq_color &colour)
{
    return {nearestLevel(colour.r), nearestLevel(colour.g), nearestLevel(colour.b)};
}

liq_color shown(const MagColour &colour)
{
    return {std::uint8_t(colour.red * kLevelStep), std::uint8_t(colour.green * kLevelStep),
            std::uint8_t(colour.blue * kLevelStep), 255};
}

// Luminance in thousandths, for ordering colours from dark to light.
int luminance(const MagColour &colour)
{
    return 299 * colour.red + 587 * colour.green + 114 * colour.blue;
}

// The rounded colours, each once, darkest first; two colours of one
// luminance in a fixed order, so that the same picture always gives the
// same palette.
std::vector<MagColour> roundedColours(const std::vector<liq_color> &palette)
{
    std::vector<MagColour> colours;
    for (const liq_color &colour : palette) {
        const MagColour level = rounded(colour);
        if (std::find(colours.begin(), colours.end(), level) == colours.end())
            colours.push_back(level);
    }
    std::sort(colours.begin(), colours.end(), [](const MagColour &a, const MagColour &b) {
        const int la = luminance(a), lb = luminance(b);
        if (la != lb)
            return la < lb;
        return std::tie(a.red, a.green, a.blue) < std::tie(b.red, b.green, b.blue);
    });
    return colours;
}

int distance(const liq_color &a, const liq_color &b)
{
    const int red = a.r - b.r, green = a.g - b.g, blue = a.b - b.b;
    return red * red + green * green + blue * blue;
}

// Where each entry of libimagequant's palette stands in ours. The fixed
// colours come back as given; the nearest is taken so that no index can
// fall outside ours whatever the library's order.
std::vector<std::uint8_t> positionsIn(const std::vector<MagColour> &ours, const std::vector<liq_color> &theirs)
{
    std::vector<std::uint8_t> positions;
    for (const liq_color &colour : theirs) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < ours.size(); ++i) {
            if (distance(shown(ours[i]), colour) < distance(shown(ours[best]), colour))
                best = i;
        }
        positions.push_back(std::uint8_t(best));
    }
    return positions;
}

} // namespace

ColourReduction reduceToMagColours(std::span<const std::uint8_t> rgba, int width, int height, bool dither)
{
    ColourReduction reduction;
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        reduction.message = messages::kReductionBadSize.arg(width).arg(height);
        return reduction;
    }
    std::vector<std::uint8_t> bitmap(rgba.begin(), rgba.end());
    for (std::size_t alpha = 3; alpha < bitmap.size(); alpha += 4)
        bitmap[alpha] = 255;

    // The first pass chooses the colours; its pixels are not kept.
    const auto chosen = quantize(bitmap, width, height, kMagPaletteSize, {}, kNoDithering);
    if (const QString *failure = std::get_if<QString>(&chosen)) {
        reduction.message = *failure;
        return reduction;
    }
    const std::vector<MagColour> colours = roundedColours(std::get<Remapped>(chosen).palette);

    ReducedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colourCount = int(colours.size());
    std::copy(colours.begin(), colours.end(), picture.palette.begin());
    if (colours.size() < std::size_t(kFewestQuantizedColours)) {
        // One colour: nothing to map.
        picture.indices.assign(std::size_t(width) * std::size_t(height), 0);
        reduction.picture = std::move(picture);
        return reduction;
    }
    // The second pass maps the pixels onto exactly the rounded colours.
    std::vector<liq_color> fixed;
    for (const MagColour &colour : colours)
        fixed.push_back(shown(colour));
    const auto mapped = quantize(bitmap, width, height, int(fixed.size()), fixed,
                                 dither ? kFullDithering : kNoDithering);
    if (const QString *failure = std::get_if<QString>(&mapped)) {
        reduction.message = *failure;
        return reduction;
    }
    const Remapped &remapped = std::get<Remapped>(mapped);
    const std::vector<std::uint8_t> positions = positionsIn(colours, remapped.palette);
    picture.indices.reserve(remapped.indices.size());
    for (const std::uint8_t index : remapped.indices)
        picture.indices.push_back(index < positions.size() ? positions[index] : 0);
    reduction.picture = std::move(picture);
    return reduction;
}

} // namespace picture
