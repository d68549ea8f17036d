/*
 * Gathers what the line and circle dialogs share: numbered colour lists with palette swatches, a
 * third list that switches between a line style and a fill colour, and the checks that OK runs on
 * the count and on the composed text. Those checks lean on composeSeries building nothing that
 * would not fit.
 */
#include "draw_dialog_rules.h"

#include "colour_swatch.h"
#include "default_palette.h"
#include "list_width.h"
#include "message_box.h"

#include <QComboBox>
#include <QLabel>

#include <limits>

namespace pixmor {
namespace {

constexpr int kColourCount = 16;

// Each channel's 16 levels spread over 0-255, as the preview shows them.
constexpr int kLevelStep = 17;

// Scales each default palette level by kLevelStep, so level 15 becomes 15 × 17 = 255 and level 0
// stays 0.
QRgb startPaletteColour(int index)
{
    const preview::PaletteLevels levels = preview::defaultPaletteLevels(index);
    return qRgb(levels.red * kLevelStep, levels.green * kLevelStep, levels.blue * kLevelStep);
}

QString styleLabelText(bool fills)
{
    return fills ? QStringLiteral("塗りつぶしの色(0～15)") : QStringLiteral("ラインスタイル");
}

} // namespace

void fillWithColourNumbers(QComboBox *list)
{
    for (int colour = 0; colour < kColourCount; ++colour)
        list->addItem(QString::number(colour));
}

void showColourSwatches(QComboBox *list, bool show)
{
    const int side = list->fontMetrics().height();
    list->setIconSize(QSize(side, side));
    // The item index serves as the colour number, which holds because fillWithColourNumbers adds 0
    // to 15 in order.
    for (int colour = 0; colour < list->count(); ++colour)
        list->setItemIcon(colour, show ? frame::colourSwatch(startPaletteColour(colour), side)
                                       : QIcon());
    list->setToolTip(show ? QStringLiteral("色見本はプレーヤー起動時のパレットの色です")
                          : QString());
    // A list that takes its swatches while the dialog is open makes room.
    if (show)
        frame::fitToEveryItem(list);
}

void reserveRoomForFillLabel(QLabel *label)
{
    // The width comes from the filling-mode text alone.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(styleLabelText(true)));
}

void followMode(QLabel *label, QComboBox *styleList, bool fills, int drawingColour)
{
    label->setText(styleLabelText(fills));
    showColourSwatches(styleList, fills);
    // Returning to a line style always starts at 0; a fill starts at the drawing colour's item,
    // whose index is its number.
    styleList->setCurrentIndex(fills ? drawingColour : 0);
}

std::optional<int> seriesCountAtOk(QWidget *dialog, bool series, const QString &countText)
{
    if (!series)
        return 1;
    // Empty or non-numeric text reads as 0 and lands in the message below; an overflowing count
    // reads as the largest int and passes here, to be judged against the buffer by composeAtOk.
    const int count = readSaturated(countText);
    if (count < 1) {
        frame::messageBox(dialog, QStringLiteral("本数は1本以上設定してください。"),
                          dialog->windowTitle());
        return std::nullopt;
    }
    return count;
}

SeriesRange typedRange(const QString &first, const QString &second, bool series)
{
    const int from = readSaturated(first);
    // Without a series the second value repeats the first, so "12" gives {12, 12} and the value
    // never steps.
    return {from, series ? readSaturated(second) : from};
}

std::optional<QString> composeAtOk(QWidget *dialog, const DrawSeries &commands, bool series,
                                   int count, int bufferSize)
{
    if (!series) {
        // A few dozen bytes: composed even for a buffer too small for it,
        // whose caller then learns the length.
        return QString::fromLatin1(
            composeSeries(commands, count, std::numeric_limits<int>::max()).text);
    }
    // composeSeries leaves the text empty once the length reaches bufferSize, and the strict <
    // below likewise keeps a byte for the terminating zero.
    const ComposedSeries composed = composeSeries(commands, count, bufferSize);
    if (composed.length < bufferSize)
        return QString::fromLatin1(composed.text);
    // With bufferSize 100 and 30-byte commands, a count of 5 reports 3: 90 bytes fit, 120 do not.
    const int fitting = largestCountThatFits(commands, count, bufferSize);
    frame::messageBox(
        dialog, QStringLiteral("本数が多すぎます。一度に設定できるのは%1本までです。").arg(fitting),
        dialog->windowTitle());
    return std::nullopt;
}

} // namespace pixmor
