// Checks of a command's arguments against what players do with them: too
// few (the command is skipped), too many (ignored), text that reads as
// another number than it looks, blanks that turn a palette entry black,
// and values a player cannot use as meant.
#pragma once

#include "line_reader.h"
#include "problem_sink.h"

namespace script {

// `command` is known, its arguments read.
void checkArguments(const Command &command, const CommandDefinition &definition, ProblemSink &sink);

} // namespace script
