/*
 * Converts the display font between the FONT section of the settings file, a QFont to draw with,
 * and a font picked in the dialog. read takes each key with its default and limits the face name
 * by kFaceNameBytes; write hands all four keys to one Profile::update, so they reach the file
 * together. toFont swaps a face this machine lacks for a fixed-pitch fallback and turns tenths of
 * a point into pixels through pixelHeight.
 */
#include "font_settings.h"

#include "cp932.h"
#include "profile.h"

#include <QFontDatabase>
#include <QStringList>

namespace narumo {
namespace {

const QString kSection = QStringLiteral("FONT");
const QString kSizeKey = QStringLiteral("size");
const QString kWeightKey = QStringLiteral("weight");
const QString kItalicKey = QStringLiteral("itaric");
const QString kFaceKey = QStringLiteral("facename");

// A monospaced face with Japanese glyphs of its own comes first, so that
// kana and kanji keep the column grid.
const QStringList kPreferredFallbacks{QStringLiteral("Noto Sans Mono CJK JP"),
                                      QStringLiteral("Noto Sans Mono CJK SC"),
                                      QStringLiteral("DejaVu Sans Mono")};

constexpr int kMinWeight = 1;
constexpr int kMaxWeight = 1000;

} // namespace

FontSettings FontSettings::read(const Profile &profile)
{
    FontSettings settings;
    settings.size = profile.readInt(kSection, kSizeKey, kDefaultSize);
    settings.weight = profile.readInt(kSection, kWeightKey, kDefaultWeight);
    settings.italic = profile.readInt(kSection, kItalicKey, kDefaultItalic);
    // The default is the face name a fresh FontSettings already holds.
    const QString face = profile.readString(kSection, kFaceKey, settings.faceName);
    // Limited as fromFont limits it, so a name read back matches the one written.
    settings.faceName = cp932::cutTextToFit(face, kFaceNameBytes);
    return settings;
}

bool FontSettings::write(Profile &profile) const
{
    // The lambda holds a copy of the settings, since update may run it later, once the lock is
    // free and this object may be gone.
    return profile.update([settings = *this](ProfileKeys &keys) {
        keys.writeInt(kSection, kSizeKey, settings.size);
        keys.writeInt(kSection, kWeightKey, settings.weight);
        keys.writeInt(kSection, kItalicKey, settings.italic);
        keys.writeString(kSection, kFaceKey, settings.faceName);
    });
}

QFont FontSettings::toFont(int dotsPerInch) const
{
    // Compared without case, so a face stored in other case still counts as installed.
    const bool installed = QFontDatabase::families().contains(faceName, Qt::CaseInsensitive);
    QFont font(installed ? faceName : fixedPitchFallbackFamily());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // At 140 tenths and 96 dpi this is 18 pixels; a size of 5 gives 0 there, and a zero or
    // negative size gives 0 or less, so the floor keeps the font at least 1 pixel high.
    font.setPixelSize(std::max(1, pixelHeight(size, dotsPerInch)));
    // A stored weight of 0 or 5000 comes out as 1 or 1000, the range QFont takes.
    font.setWeight(QFont::Weight(std::clamp(weight, kMinWeight, kMaxWeight)));
    // The settings file holds one byte of the platform's font record here.
    font.setItalic((italic & 0xFF) != 0);
    return font;
}

FontSettings FontSettings::fromFont(const QFont &font)
{
    FontSettings settings;
    // A font sized in pixels reports no point size, and its size is kept as 0.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 0;
    // Tenths of a point: 12.5 points is stored as 125.
    settings.size = qRound(points * 10);
    settings.weight = font.weight();
    settings.italic = font.italic() ? 1 : 0;
    settings.faceName = cp932::cutTextToFit(font.family(), kFaceNameBytes);
    return settings;
}

int pixelHeight(int tenthsOfPoint, int dotsPerInch)
{
    constexpr int kTenthsPerInch = 720;
    // The product is formed in 64 bits so a large size times dpi cannot overflow; the division
    // truncates, so 96 × 140 / 720 = 18.67 gives 18.
    return int(qint64(dotsPerInch) * tenthsOfPoint / kTenthsPerInch);
}

QString fixedPitchFallbackFamily()
{
    const QStringList families = QFontDatabase::families();
    // The first installed face in list order wins; if none is installed, the platform's fixed font
    // is used.
    for (const QString &candidate : kPreferredFallbacks)
        if (families.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace narumo
