// What a player does with a command marker that does not start a command
// as it is written: an unknown name (skipped, or run as another command by
// some players), "@" before an extension name or "^" before an ordinary
// one, a blank or a second marker after "@", full-width letters, a text
// line hidden by its first "^" or "@"; and the text after a command,
// which is a comment however it looks.
#pragma once

#include "command_parser.h"
#include "problem_sink.h"

namespace script {

// `command` has a name that is no command after its marker at `at`.
void reportUnknownName(const PieceBytes &piece, const Command &command, qsizetype at, qsizetype nameEnd,
                       ProblemSink &sink);

// The marker at `at` has no name after it, and the rest of the piece from
// `next` on (past blanks and ";" right after it) is a comment.
void reportNameless(const PieceBytes &piece, qsizetype at, qsizetype next, ProblemSink &sink);

// The piece from `pos` on is a comment after `command`, which ends at
// `after`; what lies between is blanks, ";" and ":".
void checkComment(const PieceBytes &piece, const Command &command, qsizetype after, qsizetype pos,
                  ProblemSink &sink);

} // namespace script
