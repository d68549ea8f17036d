#include "full_width_input.h"

#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace frame {
namespace {

// The full-width forms U+FF01 to U+FF5E stand for ASCII 0x21 to 0x7E, in order.
constexpr char16_t kFirstFullWidth = u'！';
constexpr char16_t kLastFullWidth = u'～';
constexpr char16_t kFullWidthOffset = kFirstFullWidth - u'!';

// (No Q_OBJECT: nothing of a library is registered with Qt.)
class FullWidthCommitFilter : public QObject {
public:
    FullWidthCommitFilter(QLineEdit *edit, QStringView ascii)
        : QObject(edit), m_ascii(ascii.toString())
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::InputMethod)
            return false;
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString folded = foldFullWidth(input->commitString(), m_ascii);
        if (folded != input->commitString())
            input->setCommitString(folded, input->replacementStart(), input->replacementLength());
        return false; // the edit goes on with the (changed) event
    }

private:
    QString m_ascii;
};

} // namespace

QString foldFullWidth(QStringView text, QStringView ascii)
{
    QString folded = text.toString();
    for (QChar &ch : folded) {
        const char16_t unit = ch.unicode();
        if (unit < kFirstFullWidth || unit > kLastFullWidth)
            continue;
        const QChar twin(char16_t(unit - kFullWidthOffset));
        if (ascii.contains(twin))
            ch = twin;
    }
    return folded;
}

void takeFullWidthAs(QLineEdit *edit, QStringView ascii)
{
    edit->installEventFilter(new FullWidthCommitFilter(edit, ascii));
}

} // namespace frame
