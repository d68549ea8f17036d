// The display font as section "FONT" of the settings file keeps it.
#pragma once

#include <QFont>
#include <QString>

namespace narumo {

class Profile;

// A tab stop every eight half-width columns, on the screen and on paper.
inline constexpr int kTabStopColumns = 8;

struct FontSettings {
    static constexpr int kDefaultSize = 140; // tenths of a point
    static constexpr int kDefaultWeight = 400;
    static constexpr int kDefaultItalic = 0;
    static constexpr int kFaceNameBytes = 31;

    int size = kDefaultSize;
    int weight = kDefaultWeight;
    int italic = kDefaultItalic; // "itaric": 0 upright, anything else italic
    QString faceName = QStringLiteral("FixedSys");

    static FontSettings read(const Profile &profile);
    // Writes size, weight, itaric and facename, in that order, in one
    // write of the file.
    bool write(Profile &profile) const;

    // The font these settings describe on a screen of dotsPerInch; a face
    // that this machine does not have gives way to a fixed-pitch one.
    QFont toFont(int dotsPerInch) const;
    // The settings that a font chosen in the font dialog stands for.
    static FontSettings fromFont(const QFont &font);
};

// Pixel height of a font of `tenthsOfPoint` on a screen of dotsPerInch,
// truncated as the settings file's numbers have always been converted.
int pixelHeight(int tenthsOfPoint, int dotsPerInch);

// The face used when the named one is not installed.
QString fixedPitchFallbackFamily();

} // namespace narumo
