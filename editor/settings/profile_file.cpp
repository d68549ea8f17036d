/*
 * Turns the bytes of a settings file into ProfileText and back. readProfileFile opens only a
 * regular file and reads at most maximumBytes; decodeInto then picks the encoding from a leading
 * byte-order mark, or else reads code page 932. Whatever would make a rewrite lose content goes
 * into unwritableReason. profileFileBytes encodes the text in the encoding that was read and puts
 * the same mark in front, so the file goes back in the form it came in.
 */
#include "profile_file.h"

#include "cp932.h"
#include "regular_file.h"

#include <QFile>
#include <QStringConverter>

namespace narumo {
namespace {

struct ByteOrderMark {
    ProfileEncoding encoding;
    QByteArrayView bytes;
};

// decodeInto takes the first mark in this order that the file starts with.
constexpr ByteOrderMark kMarks[] = {
    {ProfileEncoding::Utf8, QByteArrayView("\xEF\xBB\xBF", 3)},
    {ProfileEncoding::Utf16LittleEndian, QByteArrayView("\xFF\xFE", 2)},
    {ProfileEncoding::Utf16BigEndian, QByteArrayView("\xFE\xFF", 2)},
};

QByteArrayView markOf(ProfileEncoding encoding)
{
    for (const ByteOrderMark &mark : kMarks)
        if (mark.encoding == encoding)
            return mark.bytes;
    return {};
}

QStringConverter::Encoding converterOf(ProfileEncoding encoding)
{
    switch (encoding) {
    case ProfileEncoding::Utf16LittleEndian:
        return QStringConverter::Utf16LE;
    case ProfileEncoding::Utf16BigEndian:
        return QStringConverter::Utf16BE;
    default:
        // Utf8 lands here; Cp932 is encoded and decoded by the cp932 functions before this is
        // reached.
        return QStringConverter::Utf8;
    }
}

// The converter leaves a second mark right after the first one alone: it
// is a character of the text and is written back.
constexpr auto kConverterFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

void decodeInto(ProfileFileContents &contents)
{
    const QByteArrayView bytes = contents.bytes;
    for (const ByteOrderMark &mark : kMarks) {
        if (!bytes.startsWith(mark.bytes))
            continue;
        contents.encoding = mark.encoding;
        const QByteArrayView body = bytes.sliced(mark.bytes.size());
        QStringDecoder decoder(converterOf(mark.encoding), kConverterFlags);
        const QString text = decoder.decode(body);
        // Half a UTF-16 unit at the end is no error to the converter.
        const bool halfUnit = mark.encoding != ProfileEncoding::Utf8 && body.size() % 2 != 0;
        if (decoder.hasError() || halfUnit)
            contents.unwritableReason = messages::kSettingsBadEncoding;
        // The text is parsed even when it holds errors, so reads still work while writes are
        // refused.
        contents.text = ProfileText::parse(text);
        return;
    }
    // Only a file without a mark is checked for NUL bytes.
    if (bytes.contains('\0')) {
        // Not text: what lies around the NUL bytes is read, and the file is
        // left as it is.
        QByteArray withoutNul = contents.bytes;
        withoutNul.replace(QByteArrayView("\0", 1), QByteArrayView());
        contents.text = ProfileText::parse(cp932::decode(withoutNul));
        contents.unwritableReason = messages::kSettingsNotText;
        return;
    }
    contents.text = ProfileText::parse(cp932::decode(bytes));
}

} // namespace

ProfileFileContents readProfileFile(const QString &path, qint64 maximumBytes)
{
    ProfileFileContents contents;
    QFile file;
    switch (openRegularFile(file, path)) {
    case RegularFileOpen::NotFound:
        // Such a file has exists false, empty text and no reason, so the first write creates it.
        contents.textRead = true; // no file reads as no settings
        return contents;
    case RegularFileOpen::Opened:
        break;
    case RegularFileOpen::NotRegular:
        contents.exists = true;
        contents.unwritableReason = messages::kSettingsNotAFile;
        return contents;
    // Any other outcome of opening counts as unreadable.
    default:
        contents.exists = true;
        contents.unwritableReason = messages::kSettingsUnreadable;
        return contents;
    }
    contents.exists = true;
    // Checked before reading, so an oversized file is never loaded.
    if (file.size() > maximumBytes) {
        contents.unwritableReason = messages::kSettingsTooLarge;
        return contents;
    }
    // One byte over the limit is asked for, so a file that grew after the size check shows up: at
    // 1 MiB plus 10 bytes, limit + 1 bytes come back and the file is refused.
    contents.bytes = file.read(maximumBytes + 1);
    if (file.error() != QFileDevice::NoError || contents.bytes.size() > maximumBytes) {
        contents.bytes.clear();
        contents.unwritableReason = messages::kSettingsUnreadable;
        return contents;
    }
    contents.textRead = true;
    decodeInto(contents);
    return contents;
}

QByteArray profileFileBytes(const ProfileText &text, ProfileEncoding encoding)
{
    const QString content = text.toString();
    if (encoding == ProfileEncoding::Cp932)
        return cp932::encode(content);
    QStringEncoder encoder(converterOf(encoding), kConverterFlags);
    // The mark comes first, then the encoded text.
    return markOf(encoding).toByteArray() + QByteArray(encoder.encode(content));
}

} // namespace narumo
