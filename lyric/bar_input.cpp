#include "bar_input.h"

#include <QLineEdit>
#include <QValidator>

namespace lyric {
namespace {

constexpr char16_t kFullWidthBar = u'｜';
constexpr char16_t kBar = u'|';

// A validator may change what comes in; this one accepts everything and
// only swaps the bars, one character for one, so the caret stays put.
// (No Q_OBJECT: nothing of the library is registered with Qt.)
class HalfWidthBarValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        input.replace(kFullWidthBar, kBar);
        return Acceptable;
    }
};

} // namespace

QString withHalfWidthBars(QString text) { return text.replace(kFullWidthBar, kBar); }

void takeFullWidthBarsAsBars(QLineEdit *edit)
{
    edit->setValidator(new HalfWidthBarValidator(edit));
}

} // namespace lyric
