// The character that a rectangle command fills freed cells with: typed as
// a character, written into the command as its code.
#pragma once

#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

namespace text {

// A blank: what a cleared cell holds unless the user asks for another.
inline constexpr char16_t kBlank = u' ';

// The code of the typed character when it is exactly one character that
// takes a single cell: a printable ASCII character or a half-width kana
// (32 to 126, 161 to 223). Nothing otherwise: an empty text, more than one
// character, a double-byte character or one the code page cannot hold.
std::optional<int> fillCharacterCode(const QString &typed);

// Binds a rectangle dialog's fill edit to its label. The label keeps
// showing the code of what stands in the edit, so that a typed blank can
// be seen, and is as wide as its widest text from the start, so that the
// dialog keeps its width while the user types. A click into the edit
// selects what it holds, as Tab does: the edit takes one character, and a
// caret beside an invisible blank would take no typing.
void bindFillEdit(QLineEdit *edit, QLabel *label);

// The code of what stands in the edit. Otherwise the user is told what the
// edit takes, the edit takes the focus with its text selected, and nothing
// is returned.
std::optional<int> checkedFillCharacter(QLineEdit *edit);

} // namespace text
