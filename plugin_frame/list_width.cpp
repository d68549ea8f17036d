#include "list_width.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace frame {
namespace {

// What the styles keep around the text inside the list's field: a closed
// list draws it a pixel in from either side; an editable one's edit keeps
// two on either side and a pixel for the caret behind the last character,
// or it scrolls the text. An icon goes before the text with a gap of four.
constexpr int kClosedTextMargins = 2;
constexpr int kEditTextMargins = 5;
constexpr int kIconGap = 4;

int roomForItems(const QComboBox *list)
{
    const QFontMetrics metrics = list->fontMetrics();
    int widest = 0;
    bool anyIcon = false;
    for (int item = 0; item < list->count(); ++item) {
        widest = std::max(widest, metrics.horizontalAdvance(list->itemText(item)));
        anyIcon = anyIcon || !list->itemIcon(item).isNull();
    }
    int room = widest + (list->isEditable() ? kEditTextMargins : kClosedTextMargins);
    if (anyIcon)
        room += list->iconSize().width() + kIconGap;
    return room;
}

} // namespace

int widthShowingEveryItem(const QComboBox *list)
{
    const int room = roomForItems(list);
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.iconSize = list->iconSize();
    option.subControls = QStyle::SC_All;
    const int height = list->sizeHint().height();
    // The field is what the frame and the arrow leave of the list, which
    // the style alone knows; grown by what it lacks until it holds the room.
    int width = room;
    for (int attempt = 0; attempt < 3; ++attempt) {
        option.rect = QRect(0, 0, width, height);
        const int field = list->style()
                              ->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxEditField, list)
                              .width();
        if (field >= room)
            break;
        width += room - field;
    }
    return width;
}

void fitToEveryItem(QComboBox *list)
{
    list->setMinimumWidth(std::max(list->minimumWidth(), widthShowingEveryItem(list)));
}

} // namespace frame
