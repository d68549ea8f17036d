#pragma once

class QLineEdit;

namespace frame {

// Lets the edit take only the digits 0 to 9 from the keyboard (and from
// pasting). Texts set by the program are not filtered.
void makeDigitsOnly(QLineEdit *edit);

} // namespace frame
