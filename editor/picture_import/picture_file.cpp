/*
 * Reads one picture into a QImage for conversion. The file is first opened through
 * openRegularFile, and only an opened regular file is handed to QImageReader. Each failure becomes
 * a single message made of the path in native form and a Japanese cause, taken from the open
 * outcome or the reader's error code. Success leaves the error empty.
 */
#include "picture_file.h"

#include "file_error_text.h"
#include "picture_import_texts.h"
#include "regular_file.h"

#include <QDir>
#include <QImageReader>

namespace narumo {
namespace {

QString openFailure(RegularFileOpen outcome)
{
    // Opened never arrives here, because the caller passes only failed outcomes; it and Failed
    // both fall through to the general open failure.
    switch (outcome) {
    case RegularFileOpen::NotFound:
        return messages::kPictureNotFound;
    case RegularFileOpen::AccessDenied:
        return messages::kNoPermission;
    case RegularFileOpen::NotRegular:
        return messages::kNotRegularFile;
    case RegularFileOpen::Opened:
    case RegularFileOpen::Failed:
        break;
    }
    return messages::kPictureOpenFailed;
}

// Qt's own reason is in English; the user is told in Japanese.
QString readFailure(QImageReader::ImageReaderError error)
{
    // InvalidDataError and UnknownError share the damaged-or-too-large text.
    switch (error) {
    case QImageReader::UnsupportedFormatError:
        return messages::kPictureFormatUnknown;
    case QImageReader::DeviceError:
        return messages::kDiskError;
    case QImageReader::FileNotFoundError:
        return messages::kPictureNotFound;
    case QImageReader::InvalidDataError:
    case QImageReader::UnknownError:
        break;
    }
    return messages::kPictureDamaged;
}

} // namespace

PictureRead readPictureFile(const QString &path)
{
    PictureRead read;
    const QString shown = QDir::toNativeSeparators(path);
    QFile file;
    if (const RegularFileOpen opened = openRegularFile(file, path); opened != RegularFileOpen::Opened) {
        read.error = messages::kPictureUnreadable.arg(shown, openFailure(opened));
        return read;
    }
    QImageReader reader(&file);
    // The image is turned upright according to the orientation its metadata records.
    reader.setAutoTransform(true);
    read.image = reader.read();
    // A null image is the failure signal, the same test PictureRead::ok() uses.
    if (read.image.isNull())
        read.error = messages::kPictureUnreadable.arg(shown, readFailure(reader.error()));
    return read;
}

} // namespace narumo
