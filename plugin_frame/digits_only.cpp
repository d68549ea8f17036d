#include "digits_only.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace frame {
namespace {

// Japanese users leave the input method on, and it commits digits in
// their full-width forms: those are turned into ASCII digits before the
// edit and its validator see the commit. (No Q_OBJECT: nothing of the
// library is registered with Qt.)
class FullWidthDigitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            auto *input = static_cast<QInputMethodEvent *>(event);
            QString commit = input->commitString();
            bool changed = false;
            for (QChar &ch : commit) {
                if (ch >= u'０' && ch <= u'９') {
                    ch = QChar(u'0' + (ch.unicode() - u'０'));
                    changed = true;
                }
            }
            if (changed)
                input->setCommitString(commit, input->replacementStart(), input->replacementLength());
        }
        return false; // the edit goes on with the (changed) event
    }
};

} // namespace

void makeDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setInputMethodHints(edit->inputMethodHints() | Qt::ImhDigitsOnly);
    edit->installEventFilter(new FullWidthDigitFilter(edit));
}

} // namespace frame
