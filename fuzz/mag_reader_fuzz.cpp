// libFuzzer target: any bytes read as a MAG file give either a picture or
// one named damage with a message, never a read outside them. A picture
// fills its strip with 16-colour pixels, and written again it reads back
// to the same picture, palette and place.
#include "fuzz_check.h"
#include "mag_reader.h"
#include "mag_writer.h"

#include <algorithm>

namespace {

void checkWrittenAgain(const picture::MagPicture &picture)
{
    picture::MagImage image;
    image.x0 = picture.x0;
    image.y0 = picture.y0;
    image.width = picture.width();
    image.height = picture.height();
    image.palette = picture.palette;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column)
            image.pixels.push_back(picture.pixel(column, row));
    }
    const picture::MagWriteResult written = picture::writeMag(image);
    FUZZ_CHECK(written.ok());
    const picture::MagReadResult again = picture::readMag(written.bytes);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.picture->x0 == picture.x0 && again.picture->y0 == picture.y0);
    FUZZ_CHECK(again.picture->x1 == picture.x1 && again.picture->y1 == picture.y1);
    FUZZ_CHECK(again.picture->palette == picture.palette);
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column)
            FUZZ_CHECK(again.picture->pixel(column, row) == picture.pixel(column, row));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const picture::MagReadResult read = picture::readMag(bytes);
    if (!read.ok()) {
        FUZZ_CHECK(read.damage != picture::MagDamage::None);
        FUZZ_CHECK(read.message.endsWith(u'。'));
        return 0;
    }
    FUZZ_CHECK(read.damage == picture::MagDamage::None && read.message.isEmpty());
    const picture::MagPicture &picture = *read.picture;
    FUZZ_CHECK(picture.width() >= 1 && picture.height() >= 1);
    FUZZ_CHECK(picture.stripWidth() % 8 == 0 && picture.stripWidth() <= picture::kMagMaxStripWidth);
    FUZZ_CHECK(picture.pixels.size() == size_t(picture.stripWidth()) * size_t(picture.height()));
    FUZZ_CHECK(std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint8_t p) { return p < 16; }));
    for (std::size_t entry = 0; entry < picture.palette.size(); ++entry)
        FUZZ_CHECK(picture.palette[entry].red == picture.storedPalette[entry].red >> 4);
    checkWrittenAgain(picture);
    return 0;
}
