// Picture files made for a test in a scratch folder that stands for the
// player's current folder (the script's), and scripts run with them as a
// player started there runs them.
#pragma once

#include "mag_writer.h"
#include "pho_reader.h"
#include "picture_notes.h"
#include "picture_shelf.h"
#include "screen_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace preview_test {

// 6 x 3 pixels at (163, 100): the strip starts at 160, so 3 columns of
// padding (colour 14) come before it and 7 after it. Its rows read
// "123456", "789abc", "d12345".
inline picture::MagImage smallImage(int x0 = 163, int y0 = 100)
{
    picture::MagImage image;
    image.x0 = x0;
    image.y0 = y0;
    image.width = 6;
    image.height = 3;
    for (int index = 0; index < image.width * image.height; ++index)
        image.pixels.push_back(std::uint8_t(1 + index % 13));
    for (int entry = 0; entry < 16; ++entry)
        image.palette[size_t(entry)] = {std::uint8_t(entry), std::uint8_t(15 - entry),
                                        std::uint8_t(entry * 7 % 16)};
    image.paddingIndex = 14;
    return image;
}

// A picture of one colour, with a palette of that colour's own.
inline picture::MagImage plainImage(int x0, int y0, int width, int height, int colour)
{
    picture::MagImage image;
    image.x0 = x0;
    image.y0 = y0;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width * height), std::uint8_t(colour));
    image.palette.fill({std::uint8_t(colour), 0, 0});
    return image;
}

inline preview::Palette paletteOf(const picture::MagImage &image)
{
    preview::Palette palette;
    for (std::size_t entry = 0; entry < palette.size(); ++entry)
        palette[entry] = {image.palette[entry].red, image.palette[entry].green, image.palette[entry].blue};
    return palette;
}

// The four planes of a PHO file, all bits clear; setBit puts one in.
inline QByteArray blankPho()
{
    return QByteArray(picture::kPhoFileBytes, '\0');
}

inline void setPhoBit(QByteArray &pho, int plane, int x, int y)
{
    const qsizetype at =
        (qsizetype(plane) * picture::kPhoHeight + y) * picture::kPhoRowBytes + x / 8;
    pho[at] = char(pho[at] | 0x80 >> (x % 8));
}

class PictureFolder {
public:
    QString path(const QString &relative = {}) const
    {
        return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
    }

    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(bytes);
    }
    void writeMag(const QString &relative, const picture::MagImage &image) const
    {
        write(relative, picture::writeMag(image).bytes);
    }

    // A song in the folder (the file itself is not read), or none.
    preview::PictureFolders folders(const QString &song = {}) const
    {
        return {song.isEmpty() ? QByteArray() : QFile::encodeName(path(song)), QFile::encodeName(path())};
    }

    QList<preview::PictureUse> uses(const ScriptRun &run) const
    {
        return preview::pictureUses(
            preview::pictureLinesOf(run.reading(), [&run](int line) { return run.line(line); }),
            [&run](int line) { return run.reading().isRead(line); });
    }

    std::shared_ptr<const preview::PictureShelf> shelf(const ScriptRun &run, const QString &song = {})
    {
        return std::make_shared<preview::PictureShelf>(preview::preparePictures(uses(run), folders(song), m_cache));
    }

    // The screen after the script's line `last` (-1: all of it).
    preview::Screen run(const QByteArray &script, const QString &song = {}, int last = -1)
    {
        const ScriptRun run(script);
        const auto pictures = shelf(run, song);
        return run.screenAfter(last < 0 ? run.lineCount() - 1 : last, pictures.get());
    }

    QList<script::Problem> notes(const QByteArray &script, const QString &song = {})
    {
        return preview::pictureNotesOf(script, folders(song));
    }

    preview::PictureCache &cache() { return m_cache; }

private:
    QTemporaryDir m_dir;
    preview::PictureCache m_cache;
};

} // namespace preview_test
