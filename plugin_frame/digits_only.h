#pragma once

class QLineEdit;

namespace frame {

// Lets the edit take only the digits 0 to 9 from the keyboard (and from
// pasting). An input method is asked for digits; the full-width digits
// ０ to ９ that it commits all the same go in as 0 to 9, and a commit with
// anything else is refused whole, as a typed letter is. Texts set by the
// program are not filtered.
void makeDigitsOnly(QLineEdit *edit);

} // namespace frame
