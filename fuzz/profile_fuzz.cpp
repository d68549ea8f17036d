// libFuzzer target: any settings file reads without fault, and writing one
// key changes what reads back for that key alone. A file that is not text
// (NUL bytes, or a byte-order mark before what its encoding cannot read)
// is never written; every other file is.
#include "profile.h"

#include <QFile>
#include <QTemporaryDir>

#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string_view>

namespace {

// Short names from a small alphabet, so that they often meet the sections
// and keys of the file; "=", "[" and blanks have no place in a name.
QString name(FuzzedDataProvider &input)
{
    static const QString letters = QStringLiteral("abAB01_表");
    QString name;
    const int length = input.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < length; ++i)
        name += letters[input.ConsumeIntegralInRange<qsizetype>(0, letters.size() - 1)];
    return name;
}

// What the profile may refuse to write over: anything but plain code page
// 932 text. Which of these files are really not text is the profile's to
// tell; none other may be refused.
bool mayBeRefused(const std::string &file)
{
    const std::string_view bytes(file);
    return bytes.find('\0') != std::string_view::npos || bytes.starts_with("\xEF\xBB\xBF")
        || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

const QString &settingsPath()
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("narumo.ini"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString section = name(input);
    const QString key = name(input);
    const QString otherSection = input.ConsumeBool() ? section : name(input);
    const QString otherKey = name(input);
    const int value = input.ConsumeIntegral<int>();
    const std::string file = input.ConsumeRemainingBytesAsString();

    QFile out(settingsPath());
    FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(out.write(file.data(), qint64(file.size())) == qint64(file.size()));
    out.close();

    narumo::Profile profile(settingsPath());
    const QString otherBefore = profile.readString(otherSection, otherKey, QStringLiteral("\x01"));
    profile.readInt(section, key, 0);
    const bool written = profile.writeInt(section, key, value);
    FUZZ_CHECK(written || mayBeRefused(file));
    // Written or not, the value holds while the program runs.
    FUZZ_CHECK(profile.readInt(section, key, 0) == value);
    if (!written) {
        QFile in(settingsPath());
        FUZZ_CHECK(in.open(QIODevice::ReadOnly));
        FUZZ_CHECK(in.readAll() == QByteArray::fromStdString(file));
        return 0;
    }

    const narumo::Profile reread(settingsPath());
    FUZZ_CHECK(reread.readInt(section, key, 0) == value);
    const bool sameKey = otherSection.compare(section, Qt::CaseInsensitive) == 0
                         && otherKey.compare(key, Qt::CaseInsensitive) == 0;
    if (!sameKey)
        FUZZ_CHECK(reread.readString(otherSection, otherKey, QStringLiteral("\x01")) == otherBefore);
    return 0;
}
