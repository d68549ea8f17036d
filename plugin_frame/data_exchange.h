// Copying between a dialog's members and its controls, in both directions
// (UpdateData). Nothing is validated on the way: a member receives exactly
// what the control holds.
#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace frame {

class DataExchange {
public:
    explicit DataExchange(bool saveAndValidate) : m_saveAndValidate(saveAndValidate) {}
    // True: controls into members. False: members into controls.
    bool saving() const { return m_saveAndValidate; }

private:
    bool m_saveAndValidate;
};

// The whole text of an edit, unconverted.
void DDX_Text(DataExchange &dx, QLineEdit *edit, QString &value);
void DDX_Text(DataExchange &dx, QPlainTextEdit *edit, QString &value);

// 0 unchecked, 1 checked, 2 indeterminate; writing any other value unchecks.
void DDX_Check(DataExchange &dx, QCheckBox *box, int &value);

// The index of the checked button of the group, -1 when none is; writing
// checks that button alone (-1 or an index outside the group clears all).
void DDX_Radio(DataExchange &dx, const QList<QAbstractButton *> &group, int &value);

// The selected index of a combo box, -1 for none.
void DDX_CBIndex(DataExchange &dx, QComboBox *combo, int &value);

// Binds a control object to its member; no data moves.
template <class Control>
void DDX_Control(DataExchange &, Control *control, Control *&member)
{
    member = control;
}

} // namespace frame
