// Reading the picture that is to become a MAG file: any format Qt's image
// readers know (PNG, JPEG, BMP and GIF among them; the first frame of an
// animation), turned upright where a camera marked it turned. Only a
// regular file is opened, so that a FIFO named by mistake cannot block.
#pragma once

#include <QImage>
#include <QString>

namespace narumo {

struct PictureRead {
    bool ok() const { return !image.isNull(); }
    QImage image;
    QString error; // names the path and the cause, when there is no image
};

PictureRead readPictureFile(const QString &path);

} // namespace narumo
