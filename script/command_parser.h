// The commands of one command piece of a line, read as players read them:
// "@" (or "^") and a name of ASCII letters, then either "(" with the
// arguments up to the first ")", or the rest of the line as the arguments.
// After a ")" blanks, ";" and ":" are skipped; another "@" or "^" starts
// the next command, the end of the line ends it, and anything else makes
// the rest of the line a comment.
#pragma once

#include "line_reader.h"

namespace script {

struct PieceBytes {
    QByteArrayView bytes; // the piece, a stray CR of the line end included
    qsizetype offset = 0; // where it starts in the line
    int index = 0;
    bool endsLine = false; // not cut short of the line's end
    bool reportProblems = true;
};

// Appends the piece's commands and their problems to `reading`.
void readCommandPiece(const PieceBytes &piece, int lineNumber, LineReading &reading);

} // namespace script
