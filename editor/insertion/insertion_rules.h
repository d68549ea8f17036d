// Where a handed-back command text goes into the script.
#pragma once

#include <QString>

namespace narumo {

class ScriptEditTarget;

// Replaces the selection, or goes in at the caret, exactly as handed back.
// An empty text changes nothing.
void insertAtSelection(ScriptEditTarget &target, const QString &text);

// Goes in at the start of the line after `line`, so that the command lands
// on a line of its own; at the caret when `line` is the last line. The
// selection is dropped, its text stays. An empty text changes nothing.
// `line` is the one taken before the library ran; the text may have changed
// since, so the position is taken now.
void insertAfterLine(ScriptEditTarget &target, int line, const QString &text);

} // namespace narumo
