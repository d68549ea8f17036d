#include "digits_only.h"

#include "full_width_input.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <optional>
#include <utility>

namespace frame {
namespace {

// What the edit held: its text and where the caret or the selection was.
struct EditState {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;

    static EditState of(const QLineEdit *edit)
    {
        return {edit->text(), edit->cursorPosition(), edit->selectionStart(),
                int(edit->selectedText().size())};
    }

    void restore(QLineEdit *edit) const
    {
        if (edit->text() != text)
            edit->setText(text);
        if (selectionStart >= 0 && selectionLength > 0)
            edit->setSelection(selectionStart, selectionLength);
        else
            edit->setCursorPosition(cursor);
    }
};

QString digitsOf(const QString &text)
{
    QString digits;
    for (QChar ch : text)
        if (ch >= u'0' && ch <= u'9')
            digits += ch;
    return digits;
}

// Takes the digits of every commit. An input method removes the selected
// text as soon as a composition starts; when the composition then ends
// without a digit (a word committed, or the composition cancelled), the
// edit gets back what it replaced, so that a word typed by mistake costs
// nothing. (No Q_OBJECT: nothing of the library is registered with Qt.)
class DigitCommitFilter : public QObject {
public:
    explicit DigitCommitFilter(QLineEdit *edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethod)
            return false;
        auto *input = static_cast<QInputMethodEvent *>(event);
        const bool bringsText =
            !input->commitString().isEmpty() || !input->preeditString().isEmpty();
        if (!m_composition && bringsText)
            m_composition = Composition{EditState::of(m_edit)};
        if (!input->commitString().isEmpty()) {
            const QString digits = digitsOf(foldFullWidth(input->commitString(), kDecimalDigits));
            input->setCommitString(digits, input->replacementStart(), input->replacementLength());
            if (m_composition && !digits.isEmpty())
                m_composition->tookDigits = true;
        }
        if (!input->preeditString().isEmpty() || !m_composition)
            return false;
        const Composition ended = *std::exchange(m_composition, std::nullopt);
        if (ended.tookDigits)
            return false; // the edit goes on with the changed event
        // The edit ends the composition first; then what it held comes back.
        static_cast<QObject *>(m_edit)->event(input);
        ended.before.restore(m_edit);
        return true;
    }

private:
    struct Composition {
        EditState before;
        bool tookDigits = false;
    };

    QLineEdit *m_edit;
    std::optional<Composition> m_composition;
};

} // namespace

void makeDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhDigitsOnly);
    edit->installEventFilter(new DigitCommitFilter(edit));
}

} // namespace frame
