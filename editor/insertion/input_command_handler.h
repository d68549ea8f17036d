// Runs an Input command from end to end: composes its argument from the
// script, runs its library's entry point, and inserts what comes back.
#pragma once

#include "input_commands.h"

namespace narumo {

class CommandLibraryRunner;
class ScriptEditTarget;

class InputCommandHandler {
public:
    explicit InputCommandHandler(CommandLibraryRunner &runner) : m_runner(runner) {}

    // Returns false for a number that is no Input command.
    bool handle(int commandId, ScriptEditTarget &target);
    void handle(const InputCommand &command, ScriptEditTarget &target);

private:
    CommandLibraryRunner &m_runner;
};

} // namespace narumo
