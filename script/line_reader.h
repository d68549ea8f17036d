// Reads one line of a script as a player does. The first byte decides:
// "@" (or "^" for the extension commands) makes a command line, anything
// else a text line, a blank or a ";" included. A player takes at most 254
// bytes at a time, the line end counted, so a longer line is read as
// several pieces, each judged afresh by its own first byte. A ^Z ends the
// script where it stands. Positions are byte offsets into the line's code
// page 932 bytes, which are never changed.
#pragma once

#include "command_table.h"
#include "problem.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

namespace script {

// A line holding nothing, or only blanks, is a text line that shows no
// character; it is told apart for the colouring's sake alone.
enum class LineKind { Blank, Command, Text };

// What ends the line in the file. The last line of a script has none. A
// CR alone ends a line in the editor, as in every text control, but not
// for a player, which reads it as a byte of the line (a return to the
// row's start); the reading notes it and otherwise takes it as an LF.
enum class LineEnd : std::uint8_t { None, Lf, CrLf, Cr };

// How many bytes a player reads at a time, the line end included.
inline constexpr qsizetype kPlayerLineBytes = 254;

// How an argument looks, for the colouring.
enum class ArgumentValue { Empty, Number, PaletteEntry, Other };

struct Argument {
    QByteArray text; // as written, blanks around it included
    ByteRange range;
    ArgumentValue value = ArgumentValue::Other;
    // The number as the command reads this argument (a leading number, a
    // first-digit number or a palette entry), wrapped at 32 bits;
    // 0 for a text argument.
    int number = 0;
    // False where the command's default applies instead: a first-digit
    // argument without a digit, or a text argument.
    bool hasNumber = false;
};

struct Command {
    QByteArray name;     // as written, without "@" or "^"
    ByteRange range;     // from "@" to ")", or to the line's end without one
    ByteRange nameRange; // "@" and the name
    QList<Argument> arguments; // the pieces between separators, as written
    bool known = false;        // a command of the players' tables
    CommandId id = CommandId::Unknown;
    bool extension = false; // written after "^"
    // The arguments a player counts: an empty piece after the last
    // separator does not count.
    int count = 0;
    // Whether a player runs it: a known command with enough arguments.
    bool runs = false;
    // @locate(y;x): a ";" anywhere puts the row first.
    bool rowFirst = false;
    int piece = 0; // the piece of the line it stands in
};

// A stretch of the line that a player reads as a line of its own.
struct Piece {
    ByteRange range;         // of the line's bytes
    LineKind kind = LineKind::Blank;
    bool strayCr = false;    // the piece ends in the CR of the line end, its LF cut off
    bool cut = false;        // cut after 254 bytes, before the line's end
};

// Where the lyric marks of a line's first text piece stand, kept small
// since every line holds one: positions in the line, end not included.
struct LyricMarkSpans {
    std::int32_t marksBegin = 0, marksEnd = 0; // the first to the last "|" or "_" of a lyric
    std::int32_t openBegin = 0, openEnd = 0;   // a "|" left open, to the piece's end
    std::int32_t piece = 0;
    ByteRange shownAsTyped() const { return {marksBegin, marksEnd}; }
    ByteRange openGroup() const { return {openBegin, openEnd}; }
};

struct LineReading {
    LineKind kind = LineKind::Blank; // of the first piece
    QList<Command> commands;
    // Every "|" and "_" of the text pieces, one byte each.
    QList<qsizetype> lyricMarks;
    // In line and byte order: this line's own problems, then (when the
    // script is read as a whole) those that depend on the lines before it.
    QList<Problem> problems;
    // Where the lyric marks of the first text piece stand, for the notes
    // that hold in one display mode only: the reading of the whole script
    // gives those of the mode in force.
    LyricMarkSpans lyricSpans;

    qsizetype length = 0; // the bytes read: up to a ^Z, or all of them
    LineEnd lineEnd = LineEnd::CrLf;
    bool endsScript = false; // a ^Z stands at `length`
    bool bytesAfterEnd = false; // and something follows it on this line
    // The pieces when the line is longer than a player reads at once;
    // empty for a line read whole.
    QList<Piece> cutPieces;

    // The pieces a player reads: none for the script's empty last line,
    // which is no line to a player.
    int pieceCount() const;
    Piece piece(int index) const;
};

// How many pieces a player reads of a line of this length: none for the
// script's empty last line, which is no line to a player.
int pieceCountOf(qsizetype length, bool endsScript, LineEnd lineEnd, const QList<Piece> &cutPieces);

// `line` holds no line end. `lineNumber` goes into the problems.
LineReading readLine(QByteArrayView line, int lineNumber = 0, LineEnd lineEnd = LineEnd::CrLf);

} // namespace script
