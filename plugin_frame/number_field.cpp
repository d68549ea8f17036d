/*
 * Reads a number from an edit within inclusive bounds and, when it is not there, tells the user
 * and puts them back in the edit to type it again.
 */
#include "number_field.h"

#include "message_box.h"
#include "number_text.h"
#include "updown.h"

#include <QLineEdit>

namespace frame {

std::optional<int> numberInRange(const QString &text, int lower, int upper)
{
    // Blank or whitespace-only text counts as no number before readNumber is tried.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> number = readNumber(text);
    if (!number || *number < lower || *number > upper)
        return std::nullopt;
    return number;
}

QString outOfRangeMessage(const QString &name, int lower, int upper)
{
    return QStringLiteral("%1は%2から%3までの数で指定してください。").arg(name).arg(lower).arg(upper);
}

std::optional<int> checkedNumber(UpDown *upDown, const QString &name)
{
    QLineEdit *edit = upDown->buddy();
    const std::optional<int> number = numberInRange(edit->text(), upDown->lower(), upDown->upper());
    if (number)
        return number;
    // The box is owned by the dialog window and carries its title as caption.
    QWidget *dialog = upDown->window();
    messageBox(dialog, outOfRangeMessage(name, upDown->lower(), upDown->upper()),
               dialog->windowTitle());
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

} // namespace frame
