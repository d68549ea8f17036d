#include "digits_only.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace frame {

void makeDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace frame
