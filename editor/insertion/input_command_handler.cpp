/*
 * Turns an Input command's table row into an edit of the script. The row's argument kind picks
 * what is read from the script, and its library and entry point are run through the shared runner.
 * The code page 932 text that comes back is decoded and placed as the row's placement says. An
 * empty result inserts nothing, which covers failures and Cancel alike.
 */
#include "input_command_handler.h"

#include "command_arguments.h"
#include "command_library_runner.h"
#include "cp932.h"
#include "insertion_rules.h"
#include "script_edit_target.h"

namespace narumo {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The whole line that holds the selection's start, not the selected part;
// nothing when nothing is selected.
QByteArray currentLineArgument(const ScriptEditTarget &target, int line, qsizetype maxBytes)
{
    // With no selection the argument stays empty, even though the caret stands on a line.
    return target.hasSelection() ? lineArgument(target.lineText(line), maxBytes) : QByteArray();
}

QByteArray composeArgument(ArgumentKind kind, const ScriptEditTarget &target, int line)
{
    switch (kind) {
    case ArgumentKind::Empty: return {};
    case ArgumentKind::CurrentLine255: return currentLineArgument(target, line, kLyricLineBytes);
    case ArgumentKind::CurrentLine79: return currentLineArgument(target, line, kPaletteLineBytes);
    case ArgumentKind::DocumentFolder: return documentFolderArgument(target.documentPath());
    }
    // Reached only for a value outside the enumerators; it gives the empty argument.
    return {};
}

} // namespace

bool InputCommandHandler::handle(int commandId, ScriptEditTarget &target)
{
    const InputCommand *command = findInputCommand(commandId);
    if (!command)
        return false;
    handle(*command, target);
    return true;
}

void InputCommandHandler::handle(const InputCommand &command, ScriptEditTarget &target)
{
    // Taken before the call: the user may edit the script while the
    // library's dialog is open.
    const int line = target.selectionStartLine();
    const QByteArray argument = composeArgument(command.argument, target, line);

    const QByteArray handedBack = m_runner.run(QString::fromLatin1(command.library), command.entry,
                                               argument, target.messageOwner());
    if (handedBack.isEmpty())
        return;
    const QString text = cp932::decode(handedBack);

    switch (command.placement) {
    case Placement::AtSelection: insertAtSelection(target, text); break;
    // The appended CR LF keeps the text that followed on the next line below the inserted command.
    case Placement::AfterLineWithLineEnd: insertAfterLine(target, line, text + kLineEnd); break;
    case Placement::AfterLine: insertAfterLine(target, line, text); break;
    }
}

} // namespace narumo
