/*
 * Runs the windowless MAG conversion. Options become a request, the picture is read from a path
 * taken against the current directory, and it is prepared (reduced, dithered if asked). It is then
 * placed at the given or suggested x and y, checked, encoded as MAG, and written to standard
 * output or to a file. Each failure puts one line on err and returns kHeadlessFailed; a complaint
 * about the options also shows the usage.
 */
#include "to_mag_mode.h"

#include "headless_modes.h"
#include "mag_conversion.h"
#include "mode_options.h"
#include "output_file.h"
#include "picture_file.h"

#include <QDir>
#include <QTextStream>

#include <optional>
#include <variant>

namespace narumo {
namespace {

const QString kOutputOption = QStringLiteral("-o");
const QString kXOption = QStringLiteral("--x");
const QString kYOption = QStringLiteral("--y");
const QString kDitherOption = QStringLiteral("--dither");
// -o - writes the file to standard output, as filters do.
const QString kStandardOutputName = QStringLiteral("-");
const QString kMagNotWritten = QStringLiteral(": MAG ﾌｧｲﾙを書き込めませんでした。");

// x and y stay empty unless given; each empty one is later taken from the suggested place on its
// own.
struct ToMagRequest {
    QString picture;
    QString output;
    std::optional<int> x;
    std::optional<int> y;
    bool dither = false;
};

// The request, or the complaint about the options.
std::variant<ToMagRequest, QString> parseOptions(const QStringList &options)
{
    // -o, --x and --y take a value and --dither stands alone; a complaint from reading them is
    // passed on unchanged.
    const auto read = readModeOptions(options, {kOutputOption, kXOption, kYOption}, {kDitherOption});
    if (const QString *complaint = std::get_if<QString>(&read))
        return *complaint;
    const ModeOptions &given = std::get<ModeOptions>(read);
    // The fields in order are picture, output, x, y and dither; output is empty when -o is
    // missing, which is caught below.
    ToMagRequest request{given.script, given.values.value(kOutputOption), {}, {}, given.flags.contains(kDitherOption)};
    // One check serves both coordinates through a pointer to each field: "--x 8" sets x to 8,
    // while "--x -8" or "--x abc" gives a complaint naming --x.
    for (const auto &[option, value] : {std::pair{kXOption, &request.x}, std::pair{kYOption, &request.y}}) {
        if (!given.values.contains(option))
            continue;
        bool ok = false;
        *value = given.values[option].toInt(&ok);
        // Only the lower bound is checked here; whether the place fits the screen is left to
        // placeProblem.
        if (!ok || **value < 0)
            return QStringLiteral("%1 には 0 以上の整数を指定してください。").arg(option);
    }
    // Checked after the coordinates, so a bad coordinate is reported even when the picture or -o
    // is also missing.
    if (request.picture.isEmpty() || request.output.isEmpty())
        return QStringLiteral("--to-mag には画像ﾌｧｲﾙと -o の出力先を指定してください。");
    return request;
}

// Reports a failure as one line on err, flushed before returning the failing exit code.
int fail(QTextStream &err, const QString &message)
{
    err << oneLine(message) << u'\n';
    err.flush();
    return kHeadlessFailed;
}

} // namespace

int runToMag(const QStringList &options, QTextStream &out, QTextStream &err, const QString &usage)
{
    const auto parsed = parseOptions(options);
    if (const QString *complaint = std::get_if<QString>(&parsed)) {
        // Unlike fail(), the complaint is not passed through oneLine, and the usage follows it.
        err << *complaint << u'\n' << usage;
        err.flush();
        return kHeadlessFailed;
    }
    const ToMagRequest &request = std::get<ToMagRequest>(parsed);
    const PictureRead read = readPictureFile(QDir::current().absoluteFilePath(request.picture));
    if (!read.ok())
        return fail(err, read.error);
    const auto prepared = picture::preparePicture(read.image, request.dither);
    if (const QString *failure = std::get_if<QString>(&prepared))
        return fail(err, request.picture + QStringLiteral(": ") + *failure);
    const picture::PreparedPicture &ready = std::get<picture::PreparedPicture>(prepared);
    const QSize size(ready.reduced.width, ready.reduced.height);
    const QPoint suggested = picture::suggestedPlace(size);
    // Each coordinate falls back separately: "--x 16" alone keeps the suggested y.
    const QPoint place(request.x.value_or(suggested.x()), request.y.value_or(suggested.y()));
    // An empty text means the picture fits at that place.
    if (const QString problem = picture::placeProblem(size, place); !problem.isEmpty())
        return fail(err, problem);
    const picture::MagWriteResult written = picture::writeMag(picture::magImageAt(ready.reduced, place));
    if (!written.ok())
        return fail(err, request.picture + QStringLiteral(": ") + written.message);
    // The note about preparing is shown only once encoding has succeeded, and before anything is
    // written.
    if (const QString note = ready.note(); !note.isEmpty()) {
        err << note << u'\n';
        err.flush();
    }
    if (request.output == kStandardOutputName) {
        // Text already buffered in the stream goes out before the raw bytes are written straight
        // to its device.
        out.flush();
        QIODevice *device = out.device();
        // The write counts as clean only when there is a device, every byte was accepted, and
        // outputWritten also reports success.
        const bool handedOver = device && device->write(written.bytes) == written.bytes.size();
        return outputWritten(out, err) && handedOver ? kHeadlessClean : kHeadlessFailed;
    }
    // writeOutputFile returns nothing on success, or the failure with its detail.
    if (const std::optional<FileWriteFailure> failure = writeOutputFile(request.output, written.bytes))
        return fail(err, request.output + kMagNotWritten + failure->detail);
    return kHeadlessClean;
}

} // namespace narumo
