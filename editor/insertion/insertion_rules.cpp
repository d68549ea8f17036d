/*
 * Places a handed-back text into the script, over the selection or at the next line's start.
 */
#include "insertion_rules.h"

#include "script_edit_target.h"

namespace narumo {

void insertAtSelection(ScriptEditTarget &target, const QString &text)
{
    if (text.isEmpty())
        return;
    target.replaceSelection(text);
}

void insertAfterLine(ScriptEditTarget &target, int line, const QString &text)
{
    if (text.isEmpty())
        return;
    // Past the last line lineStart gives nothing, so the caret stays where it is.
    target.placeCaret(target.lineStart(line + 1).value_or(target.caretPosition()));
    target.replaceSelection(text);
}

} // namespace narumo
