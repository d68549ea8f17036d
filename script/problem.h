// What the reader reports on a line: where a player will not read the
// script as it looks, what the player does instead, and, where a single
// edit puts it right, that edit.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace script {

// Bytes [begin, end) of a line.
struct ByteRange {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - begin; }
    friend bool operator==(const ByteRange &, const ByteRange &) = default;
};

// An error is a line that a player skips, reads otherwise than it looks or
// stops on; a note is one that it reads in a way that may surprise.
enum class Severity { Error, Note };

enum class ProblemKind {
    // Errors.
    UnknownCommand,            // no such command; some players run another one
    MissingClosingParenthesis, // the arguments run to the line's end
    NumberOutOfRange,          // a value the player cannot use as meant
    NotANumber,                // read as another number than it looks
    BadPaletteEntry,           // an entry read as another colour than it looks
    BlankBeforeCommand,        // "  @gcls(1)": the line is shown as text
    CommentedOut,              // "; @gcls(1)": shown as text, not a comment
    CommandOnTextLine,         // "text@gcls(1)": shown as text
    BlankAfterAt,              // "@ gcls(1)", "@@gcls(1)": the rest is ignored
    FullWidthName,             // "@ＧＣＬＳ(1)": the rest is ignored
    WrongMarker,               // "@xcopy", "^gcls": the command is ignored
    HiddenLine,                // "^_^": a text line taken for a command
    CommandInComment,          // "@gcls(1) x @gcls(2)": the second never runs
    BlankBeforeParenthesis,    // "@gcls (5)": read as @gcls(0)
    TooFewArguments,           // the command is skipped
    BlankBeforePaletteEntry,   // "@pal(000, F00, ...)": read as 000
    PaletteEntriesShifted,     // "@pal(#1, 15 entries)": "#1" is a colour
    LineTooLong,               // read in pieces of 254 bytes
    WaitBeforeFirstBar,        // the player hangs while loading the script
    ScriptEndsEarly,           // a ^Z ends the script before its end
    CircleCrossesEdge,         // past the left or top edge: some players stop there
    TextStops,                 // a piece starting with byte A0: no text is shown after it
    // Notes.
    TooManyArguments,          // the extra ones are ignored
    TextJoinsNextLine,         // a text line's final ";"
    LyricMarksInLineMode,      // "|" and "_" shown as typed
    OpenLyricBar,              // a group running to the line's end
    FullWidthLyricBar,         // "｜" is no group mark
    WaitBehindTimeReached,     // a @wait before the moment reached: the lines after it come at once
    RemarkLine,                // "@2番の歌詞": no command, so a remark, never shown
    TextAfterCommand,          // "@color(33) yellow": the text is a remark, never shown
    SemicolonTextLine,         // ";---- verse 1 ----": shown as lyric text, taking its step
    LoneCarriageReturn,        // a CR without LF: no line end to a player
    PlayersOwnValue,           // "@wmode(0,1)", "@wait(2,250)": the player puts its own value
    NumberWrapsAround,         // "65567": kept modulo 65536, so 31
    PictureNotFound,           // @mag, @pload: no such file where players look; nothing happens
    PictureNameCase,           // the file is there under another case, which players tell apart
    PictureUnreadable,         // damaged, or no picture file: nothing is drawn
    PictureReadOtherwise,      // a 256-colour or 200-line MAG, a PHO of another size
    PictureCrossesLeftEdge,    // @mag whose padding would start left of x = 0: the player crashes
};

// The one edit that makes the line read as meant: bytes of the line
// replaced. A replacement may hold "\r\n", which stands for a line break.
struct Fix {
    ByteRange range;
    QByteArray replacement; // code page 932
    QString label;          // for a context menu, such as "空白を削除"
    friend bool operator==(const Fix &, const Fix &) = default;
};

struct Problem {
    int line = 0; // counted from 0, as the view's blocks are
    ByteRange range;
    ProblemKind kind = ProblemKind::UnknownCommand;
    QString message; // what the player will do, in a sentence or two
    Severity severity = Severity::Error;
    std::optional<Fix> fix;
};

} // namespace script
