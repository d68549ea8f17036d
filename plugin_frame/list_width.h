// How wide a drop-down list must be to show every item whole. Qt sizes a
// list by the ink of its widest text plus a few pixels of the style's; the
// ink of a Japanese text falls short of the room the text takes, the more
// so the larger the font, and the last character of the widest item ends
// up cut at the arrow.
#pragma once

class QComboBox;

namespace frame {

// The width at which the list's style leaves every item, its icon
// included, the whole advance of its text.
int widthShowingEveryItem(const QComboBox *list);

// Keeps the list at least that wide; a list that is wider stays so.
void fitToEveryItem(QComboBox *list);

} // namespace frame
