/*
 * Shares the corner handling of the rectangle dialogs. bindRectangle is called once on
 * construction, startRectangle on each opening, and checkedRectangle and checkedCellFill when OK
 * is pressed. Each check returns nothing after telling the user why, so the caller only needs to
 * return and leave the dialog open.
 */
#include "rectangle_fields.h"

#include "colour_list.h"
#include "digits_only.h"
#include "fill_character.h"
#include "message_box.h"
#include "number_field.h"
#include "updown.h"

#include <QLineEdit>

namespace text {

void bindRectangle(const RectangleEdits &edits, const RectangleSpins &spins)
{
    // The corners are listed in reading order; each edit is paired with the up-down that steps it.
    const std::pair<QLineEdit *, frame::UpDown *> corners[] = {
        {edits.left, spins.left},
        {edits.top, spins.top},
        {edits.right, spins.right},
        {edits.bottom, spins.bottom},
    };
    // Each edit is limited to digits, and its up-down is set to step it.
    for (const auto &[edit, spin] : corners) {
        frame::makeDigitsOnly(edit);
        spin->setBuddy(edit);
    }
}

void startRectangle(const RectangleSpins &spins)
{
    spins.left->setRange(1, kColumns);
    spins.top->setRange(1, kRows);
    spins.right->setRange(1, kColumns);
    spins.bottom->setRange(1, kRows);
    // The spins start at the whole screen, kWholeScreen.
    spins.left->setPos(kWholeScreen.left);
    spins.top->setPos(kWholeScreen.top);
    spins.right->setPos(kWholeScreen.right);
    spins.bottom->setPos(kWholeScreen.bottom);
}

std::optional<TextRectangle> checkedRectangle(const RectangleSpins &spins)
{
    // The corners are checked left, top, right, bottom, and the first number refused stops the
    // check, so only one message appears.
    const std::optional<int> left = frame::checkedNumber(spins.left, QStringLiteral("左上の桁"));
    if (!left)
        return std::nullopt;
    const std::optional<int> top = frame::checkedNumber(spins.top, QStringLiteral("左上の行"));
    if (!top)
        return std::nullopt;
    const std::optional<int> right = frame::checkedNumber(spins.right, QStringLiteral("右下の桁"));
    if (!right)
        return std::nullopt;
    const std::optional<int> bottom = frame::checkedNumber(spins.bottom, QStringLiteral("右下の行"));
    if (!bottom)
        return std::nullopt;

    const TextRectangle rectangle{*left, *top, *right, *bottom};
    if (isOrdered(rectangle))
        return rectangle;
    QWidget *dialog = spins.left->window();
    frame::messageBox(dialog, QStringLiteral("左上の位置が右下の位置より右か下にあります。"),
                      dialog->windowTitle());
    // The corner that is out of place is the first one the user typed.
    QLineEdit *edit = rectangle.left > rectangle.right ? spins.left->buddy() : spins.top->buddy();
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

std::optional<CellFill> checkedCellFill(QListWidget *colours, bool reverse, QLineEdit *fillEdit)
{
    // The colour is checked before the character, so a missing colour is reported first.
    const std::optional<int> colour = checkedColour(colours);
    if (!colour)
        return std::nullopt;
    const std::optional<int> character = checkedFillCharacter(fillEdit);
    if (!character)
        return std::nullopt;
    // cellColour folds the reverse flag into the colour number that the command carries.
    return CellFill{cellColour(*colour, reverse), *character};
}

} // namespace text
