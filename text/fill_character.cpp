/*
 * Turns the fill edit's text into a one-byte code-page code and keeps a label showing that code.
 * fillCharacterCode is the single test: the text must be one UTF-16 unit that cp932 can encode and
 * is not the escape, and it must encode to one byte in a one-cell range. bindFillEdit makes the
 * label as wide as its widest possible text, updates it on each change, and installs
 * SelectAllOnClick on the edit. checkedFillCharacter applies the same test at OK and reports a
 * refusal.
 */
#include "fill_character.h"

#include "cp932.h"
#include "message_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace text {
namespace {

// Only 0x20 to 0x7E and 0xA1 to 0xDF pass; control codes and lead bytes are refused.
bool takesOneCell(unsigned char code)
{
    const bool printableAscii = code >= 0x20 && code <= 0x7E;
    const bool halfWidthKana = code >= 0xA1 && code <= 0xDF;
    return printableAscii || halfWidthKana;
}

QString fillCodeText(std::optional<int> code)
{
    // "A" shows "コード 65"; text that is refused shows "-" in place of the number.
    return QStringLiteral("コード %1").arg(code ? QString::number(*code) : QStringLiteral("-"));
}

// The edit's own handling of the press has placed the caret by the time
// the button comes up; the selection made then stays. (No Q_OBJECT:
// nothing of the library is registered with Qt.)
class SelectAllOnClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            static_cast<QLineEdit *>(watched)->selectAll();
        // Returning false lets the edit go on to handle the release itself.
        return false;
    }
};

} // namespace

std::optional<int> fillCharacterCode(const QString &typed)
{
    // A character outside the Basic Multilingual Plane takes two UTF-16 units, so it fails the
    // size test.
    if (typed.size() != 1 || !cp932::canEncode(typed[0].unicode()) || cp932::isEscape(typed[0].unicode()))
        return std::nullopt;
    const QByteArray bytes = cp932::encode(typed);
    // A double-byte character encodes to two bytes and is refused here.
    if (bytes.size() != 1 || !takesOneCell(static_cast<unsigned char>(bytes[0])))
        return std::nullopt;
    // The cast through unsigned char keeps half-width kana at 161 to 223 rather than negative.
    return static_cast<unsigned char>(bytes[0]);
}

void bindFillEdit(QLineEdit *edit, QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    int widest = metrics.horizontalAdvance(fillCodeText(std::nullopt));
    // Every accepted code is measured, so the label never needs to grow as the user types.
    for (int code = 0; code <= 0xFF; ++code)
        if (takesOneCell(static_cast<unsigned char>(code)))
            widest = qMax(widest, metrics.horizontalAdvance(fillCodeText(code)));
    label->setMinimumWidth(widest);
    const auto show = [label](const QString &typed) {
        label->setText(fillCodeText(fillCharacterCode(typed)));
    };
    QObject::connect(edit, &QLineEdit::textChanged, label, show);
    // textChanged fires only on later edits, so the label is filled once here for the text already
    // present.
    show(edit->text());
    // The filter is parented to the edit and is deleted with it.
    edit->installEventFilter(new SelectAllOnClick(edit));
}

std::optional<int> checkedFillCharacter(QLineEdit *edit)
{
    const std::optional<int> code = fillCharacterCode(edit->text());
    if (code)
        return code;
    QWidget *dialog = edit->window();
    frame::messageBox(dialog, QStringLiteral("埋める文字は半角の1文字で指定してください。"),
                      dialog->windowTitle());
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

} // namespace text
