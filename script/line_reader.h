// Reads one line of a script as a player does: whether it is a command
// line, lyric or text, or blank; the commands on it with their arguments;
// the lyric marks; and what a player could not read. Positions are byte
// offsets into the line's code page 932 bytes, which are never changed.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace script {

// Bytes [begin, end) of the line.
struct ByteRange {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - begin; }
    friend bool operator==(const ByteRange &, const ByteRange &) = default;
};

enum class LineKind { Blank, Command, Text };

enum class ProblemKind {
    UnknownCommand,
    MissingClosingParenthesis,
    TooManyArguments,
    NumberOutOfRange,
    NotANumber,
    BadPaletteEntry,
    OpenLyricBar,
};

struct Problem {
    int line = 0; // counted from 0, as the view's blocks are
    ByteRange range;
    ProblemKind kind = ProblemKind::UnknownCommand;
    QString message;
};

enum class ArgumentValue { Empty, Number, PaletteEntry, Other };

struct Argument {
    QByteArray text; // as written, blanks around it included
    ByteRange range;
    ArgumentValue value = ArgumentValue::Other;
};

struct Command {
    QByteArray name; // as written, without "@"
    ByteRange range; // from "@" to ")", or to the line's end when unclosed
    ByteRange nameRange; // "@" and the name
    QList<Argument> arguments;
    bool known = false;
};

struct LineReading {
    LineKind kind = LineKind::Blank;
    QList<Command> commands;
    // Every "|" and "_" outside commands, one byte each.
    QList<qsizetype> lyricMarks;
    QList<Problem> problems;
};

// `line` holds no line end. `lineNumber` goes into the problems.
LineReading readLine(QByteArrayView line, int lineNumber = 0);

} // namespace script
