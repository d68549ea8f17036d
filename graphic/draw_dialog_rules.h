// What the line and circle dialogs do alike: the third list that follows
// the mode, and the checks at OK before a series is composed.
#pragma once

#include "draw_series.h"

#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QWidget;

namespace pixmor {

// Fills a colour or style list with the items "0" to "15".
void fillWithColourNumbers(QComboBox *list);

// Shows a swatch beside each number of a colour list, or takes them away
// (a line style is no colour). A library is not told the palette at the
// caret, so the swatches are the palette a player starts with, as the
// list's tooltip says.
void showColourSwatches(QComboBox *list, bool show);

// The label of the third list is as wide as its longer text from the
// start, so that choosing a filling mode does not push the layout about.
void reserveRoomForFillLabel(QLabel *label);

// The third list follows the mode: a line style that starts at 0, or, in a
// filling mode, a fill colour, with its swatches, that starts as the
// drawing colour.
void followMode(QLabel *label, QComboBox *styleList, bool fills, int drawingColour);

// How many commands OK composes: 1 without a series, the typed count with
// one. A count below 1 (an empty count included) is told to the user in a
// message captioned as the dialog, and gives nothing.
std::optional<int> seriesCountAtOk(QWidget *dialog, bool series, const QString &countText);

// One stepped value as typed; without a series the second is not read.
SeriesRange typedRange(const QString &first, const QString &second, bool series);

// The text that OK hands back to a caller whose buffer holds `bufferSize`
// bytes. A series that would not fit gives nothing, after a message that
// names the largest count that does, so that the user can shorten the
// series instead of losing it. A single command is always composed whole.
std::optional<QString> composeAtOk(QWidget *dialog, const DrawSeries &commands, bool series,
                                   int count, int bufferSize);

} // namespace pixmor
