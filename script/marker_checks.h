// What a player does with a command marker that does not start a command
// as it is written: an unknown name (skipped, or run as another command by
// some players), "@" before an extension name or "^" before an ordinary
// one, a blank or a second marker after "@", full-width letters, a text
// line hidden by its first "^"; and a command left inside a comment.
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

// The piece from `pos` on is a comment after a command.
void checkComment(const PieceBytes &piece, qsizetype pos, ProblemSink &sink);

} // namespace script
