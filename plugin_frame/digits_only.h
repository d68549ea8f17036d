#pragma once

class QLineEdit;

namespace frame {

// Lets the edit take only the digits 0 to 9 from the keyboard (and from
// pasting). An input method is asked for digits; of what it commits all
// the same, the digits go in (the full-width ０ to ９ as 0 to 9) and every
// other character is dropped. A commit without a digit leaves the edit as
// it was before the composition began, though the composition took the
// place of the selected text while it ran. Texts set by the program are
// not filtered.
void makeDigitsOnly(QLineEdit *edit);

} // namespace frame
