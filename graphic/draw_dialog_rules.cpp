#include "draw_dialog_rules.h"

#include "message_box.h"

#include <QComboBox>
#include <QLabel>

#include <limits>

namespace pixmor {
namespace {

constexpr int kColourCount = 16;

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

void reserveRoomForFillLabel(QLabel *label)
{
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(styleLabelText(true)));
}

void followMode(QLabel *label, QComboBox *styleList, bool fills, int drawingColour)
{
    label->setText(styleLabelText(fills));
    styleList->setCurrentIndex(fills ? drawingColour : 0);
}

std::optional<int> seriesCountAtOk(QWidget *dialog, bool series, const QString &countText)
{
    if (!series)
        return 1;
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
    const ComposedSeries composed = composeSeries(commands, count, bufferSize);
    if (composed.length < bufferSize)
        return QString::fromLatin1(composed.text);
    const int fitting = largestCountThatFits(commands, count, bufferSize);
    frame::messageBox(
        dialog, QStringLiteral("本数が多すぎます。一度に設定できるのは%1本までです。").arg(fitting),
        dialog->windowTitle());
    return std::nullopt;
}

} // namespace pixmor
