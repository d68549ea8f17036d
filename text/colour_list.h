// The list of the text screen's eight colours, each shown with a swatch,
// as the colour dialog and the rectangle dialogs offer it.
#pragma once

#include <optional>

class QListWidget;

namespace text {

// Fills the list with the eight colours in their numbered order and
// selects `colour`.
void fillColourList(QListWidget *list, int colour);

// The selected colour. When none is selected, the user is asked to choose
// one and the list takes the focus; nothing is returned.
std::optional<int> checkedColour(QListWidget *list);

} // namespace text
