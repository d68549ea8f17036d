/*
 * Moves values between widgets and variables. dx.saving() chooses the direction: true reads the
 * widgets into the values, false writes the values into the widgets.
 */
#include "data_exchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace frame {

void DDX_Text(DataExchange &dx, QLineEdit *edit, QString &value)
{
    if (dx.saving())
        value = edit->text();
    else
        edit->setText(value);
}

void DDX_Text(DataExchange &dx, QPlainTextEdit *edit, QString &value)
{
    if (dx.saving())
        value = edit->toPlainText();
    else
        edit->setPlainText(value);
}

void DDX_Check(DataExchange &dx, QCheckBox *box, int &value)
{
    if (dx.saving()) {
        // Checked is stored as 1, partially checked as 2 and anything else as 0.
        value = int(box->checkState() == Qt::Checked       ? 1
                    : box->checkState() == Qt::PartiallyChecked ? 2
                                                                : 0);
        return;
    }
    // Any value other than 1 or 2 unchecks the box.
    switch (value) {
    case 1: box->setCheckState(Qt::Checked); break;
    case 2:
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        break;
    default: box->setCheckState(Qt::Unchecked); break;
    }
}

void DDX_Radio(DataExchange &dx, const QList<QAbstractButton *> &group, int &value)
{
    if (dx.saving()) {
        // Stays -1 when no button is checked; otherwise it is the first checked index.
        value = -1;
        for (qsizetype i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked()) {
                value = int(i);
                break;
            }
        }
        return;
    }
    for (qsizetype i = 0; i < group.size(); ++i) {
        QAbstractButton *button = group[i];
        // Exclusive buttons refuse to be unchecked one by one; a group with
        // none checked is a state the dialogs rely on.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        // A value of -1, or any value outside the group, leaves every button unchecked.
        button->setChecked(i == value);
        button->setAutoExclusive(exclusive);
    }
}

void DDX_CBIndex(DataExchange &dx, QComboBox *combo, int &value)
{
    if (dx.saving())
        value = combo->currentIndex();
    else
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

} // namespace frame
