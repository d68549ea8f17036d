// What a player shows as text although it looks like something else: a
// command after blanks, after ";" or after other text, and a final ";",
// which joins the next line to this one.
#pragma once

#include "command_parser.h"
#include "problem_sink.h"

namespace script {

void checkTextPiece(const PieceBytes &piece, ProblemSink &sink);

// Notes on the lyric marks, for either display mode: in line display "|"
// and "_" are shown as typed; in character display a "|" left open groups
// the rest of the line, and a full-width "｜" is no mark.
void collectDisplayModeNotes(const PieceBytes &piece, ProblemSink &sink);

// The lyric marks "|" and "_" of a text piece, as line positions.
void collectLyricMarks(const PieceBytes &piece, QList<qsizetype> &marks);

} // namespace script
