#include "line_reader.h"

#include "argument_text.h"
#include "command_rules.h"
#include "cp932.h"

#include <limits>

namespace script {
namespace {

bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The next character's position. A lead byte takes the byte after it only
// when that is a trail byte, as the view decodes it: a stray lead byte
// before "(" leaves the parenthesis standing.
qsizetype nextChar(QByteArrayView line, qsizetype pos)
{
    const auto byte = static_cast<unsigned char>(line[pos]);
    if (cp932::isLeadByte(byte) && pos + 1 < line.size() &&
        isTrailByte(static_cast<unsigned char>(line[pos + 1])))
        return pos + 2;
    return pos + 1;
}

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_';
}


bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isPaletteEntry(QByteArrayView text)
{
    return text.size() == 3 && isHexDigit(text[0]) && isHexDigit(text[1]) && isHexDigit(text[2]);
}

QString shown(QByteArrayView bytes)
{
    return cp932::decode(bytes);
}

class Reader {
public:
    Reader(QByteArrayView line, int lineNumber) : m_line(line), m_lineNumber(lineNumber) {}

    LineReading read()
    {
        qsizetype first = 0;
        while (first < m_line.size() && isBlank(m_line[first]))
            ++first;
        if (first == m_line.size()) {
            m_reading.kind = LineKind::Blank;
            return m_reading;
        }
        m_reading.kind = m_line[first] == '@' ? LineKind::Command : LineKind::Text;

        qsizetype pos = 0;
        qsizetype openBar = -1;
        while (pos < m_line.size()) {
            const char c = m_line[pos];
            if (c == '@' && pos + 1 < m_line.size() && isNameByte(m_line[pos + 1])) {
                pos = readCommand(pos);
                continue;
            }
            if (c == '|') {
                m_reading.lyricMarks.append(pos);
                openBar = openBar < 0 ? pos : -1;
            } else if (c == '_') {
                m_reading.lyricMarks.append(pos);
            }
            pos = nextChar(m_line, pos);
        }
        if (openBar >= 0)
            addProblem({openBar, m_line.size()}, ProblemKind::OpenLyricBar,
                       QStringLiteral("歌詞の「|」が閉じられていません。"));
        return m_reading;
    }

private:
    void addProblem(ByteRange range, ProblemKind kind, const QString &message)
    {
        m_reading.problems.append(Problem{m_lineNumber, range, kind, message});
    }

    // Reads the command whose "@" stands at `at`; returns where the text
    // after it starts.
    qsizetype readCommand(qsizetype at)
    {
        Command command;
        qsizetype pos = at + 1;
        while (pos < m_line.size() && isNameByte(m_line[pos]))
            ++pos;
        command.name = m_line.sliced(at + 1, pos - at - 1).toByteArray();
        command.nameRange = {at, pos};
        const CommandRule *rule = findCommandRule(command.name);
        command.known = rule != nullptr;
        if (!rule)
            addProblem(command.nameRange, ProblemKind::UnknownCommand,
                       QStringLiteral("「@%1」は知られていないコマンドです。").arg(shown(command.name)));

        qsizetype open = pos;
        while (open < m_line.size() && isBlank(m_line[open]))
            ++open;
        if (open == m_line.size() || m_line[open] != '(') {
            // A bare name: a command without arguments.
            command.range = {at, pos};
            m_reading.commands.append(command);
            return pos;
        }

        // The arguments run to the first ")" that stands as a character of
        // its own; without one, to the line's end.
        qsizetype argumentStart = open + 1;
        pos = argumentStart;
        bool closed = false;
        while (pos < m_line.size()) {
            const char c = m_line[pos];
            if (c == ',' || c == ')') {
                appendArgument(command, {argumentStart, pos});
                argumentStart = pos + 1;
                if (c == ')') {
                    closed = true;
                    ++pos;
                    break;
                }
            }
            pos = nextChar(m_line, pos);
        }
        if (!closed) {
            appendArgument(command, {argumentStart, m_line.size()});
            addProblem({at, m_line.size()}, ProblemKind::MissingClosingParenthesis,
                       QStringLiteral("閉じ括弧「)」がありません。"));
        }
        // "()" holds no argument at all.
        if (command.arguments.size() == 1 && command.arguments[0].value == ArgumentValue::Empty)
            command.arguments.clear();
        command.range = {at, pos};
        if (rule && rule->checked)
            checkArguments(command, *rule);
        m_reading.commands.append(command);
        return pos;
    }

    void appendArgument(Command &command, ByteRange range)
    {
        Argument argument;
        argument.range = range;
        argument.text = m_line.sliced(range.begin, range.length()).toByteArray();
        const QByteArrayView value = trimmed(argument.text);
        if (value.isEmpty())
            argument.value = ArgumentValue::Empty;
        else if (readNumber(value))
            argument.value = ArgumentValue::Number;
        else if (isPaletteEntry(value))
            argument.value = ArgumentValue::PaletteEntry;
        command.arguments.append(argument);
    }

    void checkArguments(const Command &command, const CommandRule &rule)
    {
        qsizetype first = 0;
        if (rule.takesPaletteMemory && !command.arguments.isEmpty() &&
            trimmed(command.arguments[0].text).startsWith('#')) {
            checkPaletteMemory(command.arguments[0]);
            first = 1;
        }
        const qsizetype count = command.arguments.size() - first;
        if (count > qsizetype(rule.arguments.size())) {
            const Argument &extra = command.arguments[first + qsizetype(rule.arguments.size())];
            // From the comma on, so that even an empty extra argument shows.
            addProblem({extra.range.begin - 1, command.arguments.last().range.end},
                       ProblemKind::TooManyArguments,
                       QStringLiteral("引数が多すぎます(@%1 の引数は %2 個までです)。")
                           .arg(QString::fromLatin1(rule.name))
                           .arg(rule.arguments.size()));
        }
        for (qsizetype i = 0; i < count && i < qsizetype(rule.arguments.size()); ++i)
            checkArgument(command.arguments[first + i], rule.arguments[size_t(i)]);
    }

    void checkPaletteMemory(const Argument &argument)
    {
        const QByteArrayView value = trimmed(argument.text).sliced(1);
        const std::optional<int> memory = readNumber(trimmed(value));
        if (!memory) {
            addProblem(argument.range, ProblemKind::NotANumber,
                       QStringLiteral("パレットメモリ番号「%1」が数値ではありません。").arg(shown(value)));
        } else if (*memory < kFirstPaletteMemory || *memory > kLastPaletteMemory) {
            addProblem(argument.range, ProblemKind::NumberOutOfRange,
                       QStringLiteral("パレットメモリ番号 %1 が範囲外です(%2～%3)。")
                           .arg(*memory)
                           .arg(kFirstPaletteMemory)
                           .arg(kLastPaletteMemory));
        }
    }

    void checkArgument(const Argument &argument, const ArgumentRule &rule)
    {
        // An empty argument leaves the player's default.
        const QByteArrayView value = trimmed(argument.text);
        if (value.isEmpty())
            return;
        switch (rule.kind) {
        case ArgumentKind::Free:
            return;
        case ArgumentKind::PaletteEntry:
            if (!isPaletteEntry(value))
                addProblem(argument.range, ProblemKind::BadPaletteEntry,
                           QStringLiteral("パレット値「%1」は16進数3桁ではありません。").arg(shown(value)));
            return;
        case ArgumentKind::Number:
            break;
        }
        const std::optional<int> number = readNumber(value);
        if (!number) {
            addProblem(argument.range, ProblemKind::NotANumber,
                       QStringLiteral("「%1」は数値ではありません。").arg(shown(value)));
        } else if (*number < rule.minimum || *number > rule.maximum) {
            addProblem(argument.range, ProblemKind::NumberOutOfRange,
                       QStringLiteral("値 %1 が範囲外です(%2～%3)。")
                           .arg(*number)
                           .arg(rule.minimum)
                           .arg(rule.maximum));
        }
    }

    QByteArrayView m_line;
    int m_lineNumber;
    LineReading m_reading;
};

} // namespace

LineReading readLine(QByteArrayView line, int lineNumber)
{
    return Reader(line, lineNumber).read();
}

} // namespace script
