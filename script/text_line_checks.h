// What a player shows as text although it looks like something else: a
// command after blanks, after ";" or after other text, and a final ";",
// which joins the next line to this one.
#pragma once

#include "command_parser.h"
#include "problem_sink.h"

namespace script {

void checkTextPiece(const PieceBytes &piece, ProblemSink &sink);

// The lyric marks "|" and "_" of a text piece, as line positions; and,
// when `spans` is given, where they stand for the notes of either display
// mode: in line display "|" and "_" are shown as typed, in character
// display a "|" left open groups the rest of the line. `sink` gets the
// note that holds in either: full-width "｜" around a group are no marks.
void readLyricMarks(const PieceBytes &piece, QList<qsizetype> &marks, LyricMarkSpans *spans,
                    ProblemSink *sink);

} // namespace script
