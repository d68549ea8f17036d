#include "fill_character.h"

#include "cp932.h"
#include "message_box.h"

#include <QLabel>
#include <QLineEdit>

namespace text {
namespace {

bool takesOneCell(unsigned char code)
{
    const bool printableAscii = code >= 0x20 && code <= 0x7E;
    const bool halfWidthKana = code >= 0xA1 && code <= 0xDF;
    return printableAscii || halfWidthKana;
}

} // namespace

std::optional<int> fillCharacterCode(const QString &typed)
{
    if (typed.size() != 1 || !cp932::canEncode(typed[0].unicode()) || cp932::isEscape(typed[0].unicode()))
        return std::nullopt;
    const QByteArray bytes = cp932::encode(typed);
    if (bytes.size() != 1 || !takesOneCell(static_cast<unsigned char>(bytes[0])))
        return std::nullopt;
    return static_cast<unsigned char>(bytes[0]);
}

void showFillCode(QLineEdit *edit, QLabel *label)
{
    const auto show = [label](const QString &typed) {
        const std::optional<int> code = fillCharacterCode(typed);
        label->setText(QStringLiteral("コード %1").arg(code ? QString::number(*code) : QStringLiteral("-")));
    };
    QObject::connect(edit, &QLineEdit::textChanged, label, show);
    show(edit->text());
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
