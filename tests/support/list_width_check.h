// Whether a drop-down list shows every item whole, as a user reads it at
// the font of a Japanese desktop: the room the style leaves the text in
// the list's field against the advance of each item's text.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <optional>

namespace list_test {

inline const QString kJapaneseDesktopFamily = QStringLiteral("Noto Sans CJK JP");

// The usual desktop size, and one a user with large fonts picks, at which
// the ink of a Japanese text falls short of its advance by more than the
// few pixels a list keeps spare.
inline constexpr qreal kDesktopPoints = 9;
inline constexpr qreal kLargePoints = 24;

// The font, when the desktop's Japanese family is installed.
inline std::optional<QFont> japaneseDesktopFont(qreal points)
{
    if (!QFontDatabase::families().contains(kJapaneseDesktopFamily))
        return std::nullopt;
    QFont font(kJapaneseDesktopFamily);
    font.setPointSizeF(points);
    return font;
}

// The application's font for the length of a scope: what every dialog
// opened meanwhile starts with.
class ApplicationFont {
public:
    explicit ApplicationFont(const QFont &font) : m_previous(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(m_previous); }
    ApplicationFont(const ApplicationFont &) = delete;
    ApplicationFont &operator=(const ApplicationFont &) = delete;

private:
    QFont m_previous;
};

// Every item of the list that does not fit the list's field as it is laid
// out, with the width it needs and the width it has; empty when all fit.
inline QStringList itemsCutIn(const QComboBox *list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    option.rect = list->rect();
    const int field =
        list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .width();
    QStringList cut;
    for (int item = 0; item < list->count(); ++item) {
        int needs = list->fontMetrics().horizontalAdvance(list->itemText(item));
        // The icon and the gap the style leaves after it come first.
        if (!list->itemIcon(item).isNull())
            needs += list->iconSize().width() + 4;
        if (needs > field)
            cut << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                       .arg(list->objectName(), list->itemText(item))
                       .arg(needs)
                       .arg(field);
    }
    return cut;
}

} // namespace list_test
