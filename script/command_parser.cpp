/*
 * Splits one piece of a line into commands, each starting at an '@' or '^' marker. read calls
 * readCommand for each marker. readCommand looks up the letters of the name, argumentsAfter picks
 * the argument text (in parentheses, @startup's version word, or the rest of the line),
 * readArguments splits it and readNumbers reads the values as the definition says, then
 * checkCommand runs the checks. Each readCommand appends its command to the reading and returns
 * the next marker or -1. Problems gather in m_scratch and reach the reading only when the piece
 * reports problems.
 */
#include "command_parser.h"

#include "argument_checks.h"
#include "command_values.h"
#include "marker_checks.h"
#include "number_reading.h"
#include "piece_text.h"
#include "problem_sink.h"

namespace script {
namespace {

bool isMarker(char c)
{
    return c == '@' || c == '^';
}

// Classifies the trimmed text by its look; readNumbers replaces this for @pal with what the player
// reads.
ArgumentValue lookOf(QByteArrayView text)
{
    const QByteArrayView value = trimmed(text);
    if (value.isEmpty())
        return ArgumentValue::Empty;
    if (isPlainNumber(value))
        return ArgumentValue::Number;
    if (value.size() == 3 && isHexDigit(value[0]) && isHexDigit(value[1]) && isHexDigit(value[2]))
        return ArgumentValue::PaletteEntry;
    return ArgumentValue::Other;
}

class CommandPieceReader {
public:
    CommandPieceReader(const PieceBytes &piece, int lineNumber, LineReading &reading)
        : m_piece(piece), m_bytes(piece.bytes), m_reading(reading), m_problems(m_scratch, lineNumber)
    {
    }

    void read()
    {
        qsizetype pos = 0;
        while (pos >= 0 && pos < m_bytes.size())
            pos = readCommand(pos);
        // Commands are kept either way; only the problems are dropped for a piece that does not
        // report them.
        if (m_piece.reportProblems)
            m_reading.problems.append(m_scratch);
    }

private:
    ByteRange inLine(qsizetype begin, qsizetype end) const
    {
        // Piece positions become line positions by adding the piece's offset.
        return {m_piece.offset + begin, m_piece.offset + end};
    }

    // The command whose marker stands at `at`; returns where the next one
    // starts, or -1 when nothing more on the piece is read.
    qsizetype readCommand(qsizetype at)
    {
        const qsizetype nameEnd = lettersEnd(m_bytes, at + 1);
        // No letter after the marker: nothing is recorded as a command.
        if (nameEnd == at + 1)
            return readNameless(at);

        Command command;
        command.extension = m_bytes[at] == '^';
        const QByteArrayView name = m_bytes.sliced(at + 1, nameEnd - at - 1);
        command.name = name.toByteArray();
        command.nameRange = inLine(at, nameEnd);
        command.piece = m_piece.index;
        const CommandDefinition *definition = findCommand(name, command.extension);
        if (definition) {
            command.known = true;
            command.id = definition->id;
        }

        const Arguments arguments = argumentsAfter(nameEnd, definition);
        command.range = inLine(at, arguments.end);
        readArguments(command, definition, arguments.text);
        // Mirrors checkCount: an unknown name, too few arguments, or @mag without a file name
        // means the player skips the command.
        command.runs = definition && command.count >= definition->minimum &&
                       !(definition->id == CommandId::Mag && trimmed(command.arguments.value(0).text).isEmpty());

        if (!definition)
            reportUnknownName(m_piece, command, at, nameEnd, m_problems);
        else
            checkCommand(command, *definition, nameEnd, arguments);
        m_reading.commands.append(std::move(command));
        // Arguments that took the rest of the line leave nothing more to read.
        if (arguments.restOfLine)
            return -1;
        return nextCommand(arguments.end);
    }

    struct Arguments {
        qsizetype begin = 0, end = 0; // the text; where the command ends
        QByteArrayView text;
        bool parenthesised = false;
        bool unclosed = false;
        bool restOfLine = false; // the arguments took the rest of the line
    };

    Arguments argumentsAfter(qsizetype nameEnd, const CommandDefinition *definition) const
    {
        Arguments arguments;
        const qsizetype size = m_bytes.size();
        if (nameEnd < size && m_bytes[nameEnd] == '(') {
            arguments.parenthesised = true;
            // The first ')' closes, whatever stands before it. Example: "@wait(3)@x" gives the
            // text "3" and ends after ')'; without a ')' the text runs to the piece's end.
            const qsizetype close = m_bytes.indexOf(')', nameEnd + 1);
            arguments.unclosed = close < 0;
            arguments.begin = nameEnd + 1;
            arguments.end = close < 0 ? size : close + 1;
            arguments.text = m_bytes.sliced(arguments.begin, (close < 0 ? size : close) - arguments.begin);
            return arguments;
        }
        if (definition && definition->id == CommandId::Startup) {
            // The version alone, up to the next blank or "@".
            qsizetype begin = nameEnd;
            while (begin < size && isBlank(m_bytes[begin]))
                ++begin;
            qsizetype end = begin;
            while (end < size && !isBlank(m_bytes[end]) && m_bytes[end] != '@')
                ++end;
            arguments.begin = begin;
            arguments.end = end;
            arguments.text = m_bytes.sliced(begin, end - begin);
            return arguments;
        }
        // The rest of the line, up to a ";" that ends it.
        qsizetype end = size;
        // A ';' ending the line is left out of the text, but the command's range still takes it
        // in.
        if (end > nameEnd && m_bytes[end - 1] == ';')
            --end;
        arguments.begin = nameEnd;
        arguments.end = size;
        arguments.text = m_bytes.sliced(nameEnd, end - nameEnd);
        arguments.restOfLine = true;
        return arguments;
    }

    void readArguments(Command &command, const CommandDefinition *definition, QByteArrayView text) const
    {
        // The offset of the text within the piece, so that argument ranges point into the line.
        const qsizetype base = text.data() - m_bytes.data();
        if (text.isEmpty())
            return;
        // Such a command takes its whole text as one argument, separators and all.
        const bool whole = definition && definition->wholeText && definition->reading(0) == Reading::Text;
        const bool dotSeparates = definition && definition->id == CommandId::Gscreen;
        if (!whole) {
            qsizetype separators = 0;
            for (char c : text)
                separators += c == ',' || c == ';';
            command.arguments.reserve(separators + 1);
        }
        qsizetype start = 0;
        // pos runs one past the end so that the last piece is appended there. Each ',' or ';' (and
        // '.' for @gscreen) ends a piece. Example: "1;2" gives "1" and "2".
        for (qsizetype pos = 0; pos <= text.size(); ++pos) {
            const bool last = pos == text.size();
            const char c = last ? '\0' : text[pos];
            if (!last && (whole || (c != ',' && c != ';' && !(dotSeparates && c == '.'))))
                continue;
            // A ';' marks @locate's arguments as row first; on any other command it clears the
            // flag.
            if (c == ';')
                command.rowFirst = definition && definition->id == CommandId::Locate;
            Argument argument;
            argument.range = inLine(base + start, base + pos);
            argument.text = text.sliced(start, pos - start).toByteArray();
            argument.value = lookOf(argument.text);
            command.arguments.append(std::move(argument));
            start = pos + 1;
        }
        // An empty piece after the last separator is not counted.
        command.count = int(command.arguments.size());
        // Example: "1,2," gives three arguments and a count of 2.
        if (command.count > 1 && command.arguments.last().text.isEmpty())
            --command.count;
        if (definition)
            readNumbers(command, *definition);
    }

    static void readNumbers(Command &command, const CommandDefinition &definition)
    {
        const bool pal = definition.id == CommandId::Pal;
        // More than 16 arguments: the first is a memory number, with a '#' allowed before it.
        const bool toMemory = pal && command.count > 16;
        // A @pal shows what it reads, not what its arguments look like:
        // "000" and "444" are colours as much as "F00", and "#3" a number.
        const auto readAs = [](Argument &argument, ArgumentValue value) {
            // An empty argument stays Empty, so a left-out value is not shown as read.
            if (argument.value != ArgumentValue::Empty)
                argument.value = value;
        };
        for (qsizetype index = 0; index < command.arguments.size(); ++index) {
            Argument &argument = command.arguments[index];
            if (toMemory && index == 0) {
                QByteArrayView memory = argument.text;
                if (memory.startsWith('#'))
                    memory = memory.sliced(1);
                argument.number = leadingNumber(memory).value;
                argument.hasNumber = true;
                readAs(argument, ArgumentValue::Number);
                continue;
            }
            switch (definition.reading(int(index))) {
            case Reading::Leading:
                argument.number = leadingNumber(argument.text).value;
                argument.hasNumber = true;
                break;
            case Reading::FirstDigit: {
                const NumberRead read = firstDigitNumber(argument.text);
                argument.number = read.value;
                // Without a digit the value counts as not given.
                argument.hasNumber = read.digits;
                break;
            }
            case Reading::Hex:
                argument.number = paletteEntry(argument.text);
                argument.hasNumber = true;
                if (pal)
                    readAs(argument, ArgumentValue::PaletteEntry);
                break;
            case Reading::Text:
                break;
            }
            // Arguments past those the definition reads keep their number but are not given.
            if (index >= definition.argumentCount())
                argument.hasNumber = false;
        }
    }

    void checkCommand(const Command &command, const CommandDefinition &definition, qsizetype nameEnd,
                      const Arguments &arguments)
    {
        // Reported only on the piece that ends the line, where the ')' is surely missing; the ')'
        // is offered before a trailing ';'.
        if (arguments.unclosed && m_piece.endsLine) {
            qsizetype close = m_bytes.size();
            if (close > arguments.begin && m_bytes[close - 1] == ';')
                --close;
            m_problems.error(command.range, ProblemKind::MissingClosingParenthesis,
                             QStringLiteral("閉じ括弧「)」がないため、引数は行末までとなり、この行では時間が進みません。"),
                             Fix{inLine(close, close), ")", QStringLiteral("「)」を補う")});
        }
        // When the blank check handles the command, checkArguments is skipped.
        if (arguments.restOfLine && blankBeforeParenthesis(command, definition, nameEnd))
            return;
        checkArguments(command, definition, m_problems);
    }

    // "@gcls (5)": the arguments are the rest of the line, "(" and all.
    // Reported where the player then does something else than the command
    // with its parentheses would.
    bool blankBeforeParenthesis(const Command &command, const CommandDefinition &definition, qsizetype nameEnd)
    {
        qsizetype open = nameEnd;
        while (open < m_bytes.size() && isBlank(m_bytes[open]))
            ++open;
        // Applies only to a run of blanks followed by '('.
        if (open == nameEnd || open == m_bytes.size() || m_bytes[open] != '(')
            return false;
        Command meant = command;
        meant.arguments.clear();
        meant.count = 0;
        meant.rowFirst = false;
        const Arguments meantArguments = argumentsAfter(open, &definition);
        readArguments(meant, &definition, meantArguments.text);
        // swallowed means another marker follows the parenthesised form, and the rest-of-line
        // reading takes it in as argument text. When nothing is swallowed and the player's form is
        // the same, the blank changes nothing and no problem is reported.
        const bool swallowed = nextCommand(meantArguments.end, false) >= 0;
        if (!swallowed && playerForm(meant) == playerForm(command))
            return true;
        m_problems.error(command.range, ProblemKind::BlankBeforeParenthesis,
                         QStringLiteral("コマンド名と「(」の間に空白があるため、%1 として読まれます。")
                             .arg(quotedText(playerForm(command))),
                         removal(inLine(nameEnd, open), QStringLiteral("空白を削除")));
        return true;
    }

    // A marker with no name after it: blanks or ";" before another marker
    // are passed over; otherwise the rest of the line is a comment.
    qsizetype readNameless(qsizetype at)
    {
        qsizetype next = at + 1;
        // Full-width blanks count too and take two bytes.
        const bool passable = next < m_bytes.size() && (isBlank(m_bytes[next]) ||
                                                        isFullWidthBlankAt(m_bytes, next) || m_bytes[next] == ';');
        while (passable && next < m_bytes.size()) {
            if (isBlank(m_bytes[next]) || m_bytes[next] == ';')
                ++next;
            else if (isFullWidthBlankAt(m_bytes, next))
                next += 2;
            else
                break;
        }
        // Example: "@ @wait" passes the blank and goes on at the second marker; for "@ text" the
        // marker is reported and reading stops.
        if (passable && next < m_bytes.size() && isMarker(m_bytes[next]))
            return next;
        reportNameless(m_piece, at, next, m_problems);
        return -1;
    }

    // After a command: blanks, ";" and ":" are passed over; another marker
    // starts the next command, anything else a comment to the line's end.
    qsizetype nextCommand(qsizetype after, bool readComment = true)
    {
        qsizetype pos = after;
        while (pos < m_bytes.size()) {
            const char c = m_bytes[pos];
            if (isBlank(c) || c == ';' || c == ':')
                ++pos;
            else if (isFullWidthBlankAt(m_bytes, pos))
                pos += 2;
            else
                break;
        }
        // Only separators up to the end: the piece holds no more commands and no comment.
        if (pos == m_bytes.size())
            return -1;
        if (isMarker(m_bytes[pos]))
            return pos;
        // Off when blankBeforeParenthesis only probes what follows, so no comment problem is
        // reported there.
        if (readComment)
            checkComment(m_piece, m_reading.commands.last(), after, pos, m_problems);
        return -1;
    }

    const PieceBytes &m_piece;
    QByteArrayView m_bytes;
    LineReading &m_reading;
    // Declared before m_problems, which the constructor builds on it; the order of these two
    // fields matters.
    QList<Problem> m_scratch;
    ProblemSink m_problems;
};

} // namespace

void readCommandPiece(const PieceBytes &piece, int lineNumber, LineReading &reading)
{
    CommandPieceReader(piece, lineNumber, reading).read();
}

} // namespace script
