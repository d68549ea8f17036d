// @mag and @pload: load an image file of the script's folder. A PHO file
// takes its name alone; any other file is loaded as MAG, with a position, a
// reduction ratio and a load mode.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <variant>

namespace pixmor {

// Ranges of the values that the image dialog accepts.
inline constexpr int kImageXMaximum = 639;
inline constexpr int kImageYMaximum = 399;
inline constexpr int kReductionMinimum = 1;
inline constexpr int kReductionMaximum = 16;

enum ImageLoadMode { kPixelsAndPalette = 0, kPixelsOnly = 1, kPaletteOnly = 2 };

// Why a file name or the values typed beside it cannot make a command.
enum class ImageLoadRefusal {
    NoFileName,
    // "(", ")", "," or ";" would end the argument list or the command early.
    FileNameBreaksCommand,
    // The command names a file of the script's folder, never another folder
    // or drive.
    FileNameHoldsFolder,
    // A player does not find a file by a name with blanks before or after it.
    FileNameHasOuterBlanks,
    // The script is code page 932: the name could not be written into it.
    FileNameNotInCodePage,
    OutOfRange,
};

// A PHO file is told by the last three characters of its name alone, in
// any case: "PHO". A name of fewer than three characters is no PHO file.
bool isPhoName(QStringView name);

// The name with the ASCII letters in upper case; every other character,
// double-byte ones included, stays as it is.
QString toUpperAscii(QStringView name);

// What keeps a non-empty name out of a command, or nothing when it can
// go in as it is.
std::optional<ImageLoadRefusal> fileNameFault(QStringView name);

// True for a file that the image dialog lists: a name ending in ".mag" or
// ".pho", in any case, that can go into a command.
bool isListedImageFile(QStringView name);

// What the user filled in, as the edits hold it.
struct ImageLoadInput {
    QString file;
    QString x;
    QString y;
    QString reduction;
    int mode = kPixelsAndPalette;
};

// The command, or why there is none. The file name is checked before the
// numbers, and the numbers are checked for PHO files too, though unused.
// A number too large for an int is out of range, never wrapped around.
std::variant<QString, ImageLoadRefusal> composeImageLoadCommand(const ImageLoadInput &input);

} // namespace pixmor
