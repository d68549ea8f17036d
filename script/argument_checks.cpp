/*
 * Compares a known command's arguments with how a player will read them and reports what differs
 * to the sink. checkArguments builds an ArgumentChecker for one command. check first decides
 * through checkCount whether the command runs at all. It then checks each read argument's text
 * against its Reading, and last, for the commands hasValueChecks lists, checks the read values
 * against their ranges. Palette commands take their own path: with more than 16 arguments the
 * first is a memory number, and with exactly 16 a '#' first entry shifts the colours, which
 * m_shifted carries from the count check into the loop.
 */
#include "argument_checks.h"

#include "command_values.h"
#include "number_reading.h"
#include "piece_text.h"

namespace script {
namespace {

constexpr int kPaletteEntries = 16;
constexpr int kPaletteMemories = 20;
constexpr int kColours = 16;
constexpr int kPages = 2;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
// Above this @wmode value a player makes one line a bar long.
constexpr int kLongestStep = 255;
// The longest @wait step that stays inside a bar of 4/4, in 1/48 of a
// quarter note; without the song the reading knows no other bar.
constexpr int kCommonBarSteps = 4 * 48;

QString shown(QByteArrayView bytes)
{
    return quotedText(bytes);
}

// The number as a player keeps it: past 65535 only the low 16 bits.
int keptValue(const NumberRead &read)
{
    // Example: 65567 read beyond a word gives 31, that is 65567 - 65536.
    return read.beyondWord ? word(read.value) : read.value;
}

QString hex3(int value)
{
    // Example: 0xF0 gives "0F0", the three-digit form a palette entry is written in.
    return QString::number(value, 16).toUpper().rightJustified(3, QLatin1Char('0'));
}

// Full-width digits (82 4F-58) as ASCII, or nothing when the text holds
// anything else but blanks.
std::optional<QByteArray> halfWidthDigits(QByteArrayView text)
{
    const QByteArrayView value = trimmed(text);
    QByteArray digits;
    // Reads two bytes at a time; a trailing odd byte is left to the size check below. Example: 82
    // 50 82 51 gives "12".
    for (qsizetype pos = 0; pos + 1 < value.size(); pos += 2) {
        const auto lead = static_cast<unsigned char>(value[pos]);
        const auto trail = static_cast<unsigned char>(value[pos + 1]);
        if (lead != 0x82 || trail < 0x4F || trail > 0x58)
            return std::nullopt;
        digits += char('0' + trail - 0x4F);
    }
    // An empty text, or one ending in a stray byte, gives nothing, so no replacement is offered.
    if (digits.isEmpty() || value.size() % 2 != 0)
        return std::nullopt;
    return digits;
}

class ArgumentChecker {
public:
    ArgumentChecker(const Command &command, const CommandDefinition &definition, ProblemSink &sink)
        : m_command(command), m_definition(definition), m_sink(sink)
    {
    }

    void check()
    {
        if (m_definition.maximum < 0)
            return; // the arguments are not looked at
        if (!checkCount())
            return;
        // With more than 16 arguments the first is a palette memory number rather than a colour,
        // read as a decimal after an optional '#'.
        const bool toMemory = m_definition.id == CommandId::Pal && m_command.count > kPaletteEntries;
        // Arguments past those the definition reads are not checked here; checkCount has already
        // noted them.
        const int read = std::min(m_command.count, m_definition.argumentCount());
        // Starts at 1 when m_shifted is set, skipping the '#' entry that is already reported.
        for (int index = m_shifted ? 1 : 0; index < read; ++index) {
            if (toMemory && index == 0)
                checkPaletteMemory(argument(0));
            else
                checkReading(argument(index), m_definition.reading(index), m_definition.defaultValue(index));
        }
        if (hasValueChecks())
            checkValues(valuesOf(m_command));
    }

private:
    const Argument &argument(int index) const { return m_command.arguments[index]; }
    QString name() const { return QString::fromLatin1(m_command.name); }

    // Whether the command runs, so that its arguments matter.
    bool checkCount()
    {
        const int count = m_command.count;
        // The same test as the parser's runs flag: an empty file name stops the command whatever
        // the count.
        if (m_definition.id == CommandId::Mag && count >= 1 && trimmed(argument(0).text).isEmpty()) {
            m_sink.error(m_command.range, ProblemKind::TooFewArguments,
                         QStringLiteral("ファイル名がないため、プレーヤーはこの @%1 を実行しません。").arg(name()));
            return false;
        }
        if (count < m_definition.minimum) {
            const bool exact = m_definition.minimum == m_definition.maximum;
            QString message = QStringLiteral("@%1 には引数が %2 個%3必要ですが、%4 個と数えられるため、"
                                             "プレーヤーはこのコマンドを実行しません。")
                                  .arg(name())
                                  .arg(m_definition.minimum)
                                  .arg(exact ? QString() : QStringLiteral("以上"))
                                  .arg(count);
            // arguments still holds the dropped empty piece after a trailing separator, so the
            // message says why it was not counted. Example: "@x(1,)" with minimum 2 has two pieces
            // but a count of 1.
            if (m_command.arguments.size() > count)
                message += QStringLiteral("最後の区切りの後の空の引数は数えられません。");
            m_sink.error(m_command.range, ProblemKind::TooFewArguments, message);
            return false;
        }
        // Exactly 16 values with a '#' first: the player reads all sixteen as colours, so the
        // entries slide one place. The command still runs, and the loop in check starts after this
        // entry.
        if (m_definition.id == CommandId::Pal && count == kPaletteEntries &&
            trimmed(argument(0).text).startsWith('#')) {
            m_shifted = true;
            m_sink.error(argument(0).range, ProblemKind::PaletteEntriesShifted,
                         QStringLiteral("値が 16 個のため「%1」も色として読まれ、今のパレットの色がひとつずつ"
                                        "ずれます。メモリに入れるには、メモリ番号のほかに色が 16 個要ります。")
                             .arg(shown(trimmed(argument(0).text))));
        }
        if (count > m_definition.maximum) {
            const Argument &extra = argument(m_definition.maximum);
            // The range starts one byte early to take in the separator before the first extra
            // argument, and ends at the last counted one. Example: "@x(1,2,3)" with maximum 2
            // marks ",3".
            const ByteRange range{extra.range.begin - 1, argument(count - 1).range.end};
            m_sink.note(range, ProblemKind::TooManyArguments,
                        QStringLiteral("@%1 が使う引数は %2 個までで、これより後は無視されます。")
                            .arg(name())
                            .arg(m_definition.maximum),
                        removal(range, QStringLiteral("余分な引数を削除")));
        }
        return true;
    }

    void checkReading(const Argument &argument, Reading reading, int fallback)
    {
        const QByteArrayView value = trimmed(argument.text);
        switch (reading) {
        case Reading::Leading:
            if (value.isEmpty())
                return;
            // Only a plain number gets the wrap-around note. Any other text is an error naming the
            // value the player reads from its leading digits, or 0.
            if (isPlainNumber(value)) {
                wrapsAround(argument, leadingNumber(argument.text));
                return;
            }
            if (const NumberRead read = leadingNumber(argument.text); read.digits)
                notANumber(argument, QStringLiteral("「%1」は数として %2 と読まれます。").arg(shown(value)).arg(keptValue(read)));
            else
                notANumber(argument, QStringLiteral("「%1」は数として読まれず、0 になります。").arg(shown(value)));
            return;
        case Reading::FirstDigit: {
            if (value.isEmpty())
                return;
            const NumberRead read = firstDigitNumber(argument.text);
            // A leading '-' keeps a plain number out of this branch; the later branch reports that
            // the sign is not read.
            if (isPlainNumber(value) && value[0] != '-') {
                wrapsAround(argument, read);
                return;
            }
            // kNoDefault means the argument keeps the value it had before; otherwise the
            // definition's default stands in.
            if (!read.digits)
                notANumber(argument, fallback == kNoDefault
                                         ? QStringLiteral("「%1」に数字がないため、前の値のままになります。").arg(shown(value))
                                         : QStringLiteral("「%1」に数字がないため、既定の %2 になります。")
                                               .arg(shown(value))
                                               .arg(fallback));
            else if (isPlainNumber(value))
                notANumber(argument, QStringLiteral("「%1」の符号は読まれず、%2 になります。").arg(shown(value)).arg(keptValue(read)));
            else
                notANumber(argument, QStringLiteral("「%1」は数として %2 と読まれます。").arg(shown(value)).arg(keptValue(read)));
            return;
        }
        case Reading::Hex:
            // Only @pal's hex entries are checked; other hex readings pass.
            if (m_definition.id == CommandId::Pal)
                checkPaletteEntry(argument);
            return;
        case Reading::Text:
            return;
        }
    }

    // "65567" is 31 to a player, which keeps a number in 16 bits.
    void wrapsAround(const Argument &argument, const NumberRead &read)
    {
        if (read.beyondWord)
            m_sink.note(argument.range, ProblemKind::NumberWrapsAround,
                        QStringLiteral("%1 は 65535 を超えるため、プレーヤーは 65536 で割った余りの %2 として使います。")
                            .arg(shown(trimmed(argument.text)))
                            .arg(word(read.value)));
    }

    void notANumber(const Argument &argument, QString message)
    {
        std::optional<Fix> fix;
        // When the text holds only full-width digits, the message says so and the half-width
        // digits are offered as the replacement text.
        if (const auto digits = halfWidthDigits(argument.text)) {
            message = QStringLiteral("全角の数字は数として読まれません。") + message;
            fix = Fix{argument.range, *digits, QStringLiteral("半角にする")};
        }
        m_sink.error(argument.range, ProblemKind::NotANumber, message, fix);
    }

    std::optional<Fix> leadingBlanksRemoved(const Argument &argument) const
    {
        // Right after the name ("@pal 000,..."), the blank keeps the name
        // apart: taking it away is no mend.
        if (argument.range.begin == m_command.nameRange.end)
            return std::nullopt;
        // Counts only the blanks at the very start, so the offered removal stops at the first
        // other byte.
        qsizetype blanks = 0;
        while (blanks < argument.text.size() && isBlank(argument.text[blanks]))
            ++blanks;
        return removal({argument.range.begin, argument.range.begin + blanks}, QStringLiteral("空白を削除"));
    }

    void checkPaletteEntry(const Argument &argument)
    {
        const QByteArray &text = argument.text;
        if (text.isEmpty())
            return;
        // Checked on the untrimmed text: a blank first byte is enough for the player to read
        // black, whatever follows it.
        if (isBlank(text[0])) {
            m_sink.error(argument.range, ProblemKind::BlankBeforePaletteEntry,
                         QStringLiteral("パレット値の前に空白があるため、この色は 000（黒）と読まれます。"),
                         leadingBlanksRemoved(argument));
            return;
        }
        const QByteArrayView value = trimmed(text);
        // Up to three hex digits read as written. Anything else is reported with argument.number,
        // the value the parser's paletteEntry gave, in three-digit hex.
        bool asWritten = value.size() <= 3;
        for (char c : value)
            asWritten = asWritten && isHexDigit(c);
        if (!asWritten)
            m_sink.error(argument.range, ProblemKind::BadPaletteEntry,
                         QStringLiteral("パレット値「%1」は %2 と読まれます。").arg(shown(value), hex3(argument.number)));
    }

    void checkPaletteMemory(const Argument &argument)
    {
        const QByteArray &text = argument.text;
        if (!text.isEmpty() && isBlank(text[0])) {
            m_sink.error(argument.range, ProblemKind::BlankBeforePaletteEntry,
                         QStringLiteral("メモリ番号の前に空白があるため、メモリ 0（今のパレット）と読まれます。"),
                         leadingBlanksRemoved(argument));
            return;
        }
        // A '#' before the memory number is allowed. The rest is checked as a leading number whose
        // unreadable value is 0.
        const QByteArrayView memory = text.startsWith('#') ? QByteArrayView(text).sliced(1) : QByteArrayView(text);
        checkReading(Argument{memory.toByteArray(), argument.range}, Reading::Leading, 0);
    }

    void outOfRange(int index, const QString &message)
    {
        m_sink.error(argument(index).range, ProblemKind::NumberOutOfRange, message);
    }

    // An argument past the count, or one of blanks only, is not given, so the range checks skip
    // it.
    bool given(int index) const { return index < m_command.count && !trimmed(argument(index).text).isEmpty(); }

    void checkColour(const CommandValues &values, int index)
    {
        // Compared after word(), the 16-bit form a player keeps.
        if (given(index) && word(values[index]) >= kColours)
            outOfRange(index, QStringLiteral("色 %1 は 0～15 の外です。プレーヤーによっては決まらない色で描くか、"
                                             "止まります。").arg(values[index]));
    }

    // A number past 65535 has its note already: only a minus sign is left,
    // which puts the point far outside the screen.
    void checkCoordinates(const CommandValues &values, int count)
    {
        for (int index = 0; index < count && index < m_command.count; ++index) {
            if (values[index] < 0 && !leadingNumber(argument(index).text).beyondWord)
                outOfRange(index, QStringLiteral("座標 %1 は %2 として読まれ、画面の外になります。"
                                                 "どう描かれるかはプレーヤーによって違います。")
                                      .arg(values[index])
                                      .arg(word(values[index])));
        }
    }

    void checkPage(const CommandValues &values, int index, const QString &consequence)
    {
        if (given(index) && word(values[index]) >= kPages)
            outOfRange(index, QStringLiteral("ページ %1 はありません（0 か 1）。%2").arg(values[index]).arg(consequence));
    }

    void checkMemory(const CommandValues &values, int index)
    {
        // There is no given() test here, so callers decide: @palrev checks its memory every time,
        // and @fade checks it only when given.
        if (word(values[index]) >= kPaletteMemories)
            outOfRange(index, QStringLiteral("パレットメモリ %1 はありません（0～19）。プレーヤーはこのコマンドを"
                                             "無視するか、正しく実行できません。").arg(values[index]));
    }

    bool hasValueChecks() const
    {
        switch (m_definition.id) {
        case CommandId::Gline:
        case CommandId::Gcircle:
        case CommandId::Gmove:
        case CommandId::Gscreen:
        case CommandId::Pal:
        case CommandId::Palrev:
        case CommandId::Fade:
        case CommandId::Locate:
        case CommandId::Wmode:
        case CommandId::Wait:
            return true;
        default:
            return false;
        }
    }

    void checkValues(const CommandValues &values)
    {
        switch (m_definition.id) {
        case CommandId::Gline:
            checkCoordinates(values, 4);
            checkColour(values, 4);
            // The colour at index 6 matters only when index 5 is 2.
            if (values[5] == 2)
                checkColour(values, 6);
            return;
        case CommandId::Gcircle: {
            checkCoordinates(values, 3);
            checkColour(values, 3);
            if (values[4] == 2)
                checkColour(values, 5);
            // A player fails on a circle whose box runs past the left or top
            // edge once anything was drawn before it; as the first drawing
            // it is clipped, but no script can count on staying first.
            const int x = word(values[0]), y = word(values[1]), radius = word(values[2]);
            // Example: x 10, y 50, radius 20 runs past the left edge only, so the message says
            // left.
            if (x < radius || y < radius)
                m_sink.error(m_command.range, ProblemKind::CircleCrossesEdge,
                             QStringLiteral("この円は画面の%1の端を越えます。プレーヤーによっては、先に何か描いて"
                                            "あるとここで異常終了して止まります。")
                                 .arg(x < radius && y < radius ? QStringLiteral("左と上")
                                      : x < radius             ? QStringLiteral("左")
                                                               : QStringLiteral("上")));
            return;
        }
        case CommandId::Gmove:
            checkCoordinates(values, 6);
            checkPage(values, 6, QStringLiteral("このコマンドは何もしません。"));
            checkPage(values, 7, QStringLiteral("このコマンドは何もしません。"));
            return;
        case CommandId::Gscreen:
            checkPage(values, 0, QStringLiteral("この値では、描くページは変わりません。"));
            checkPage(values, 1, QStringLiteral("この値では、表示するページは変わりません。"));
            return;
        case CommandId::Pal:
            // Applies only in the memory form, and not when a leading blank or tab has already
            // made checkPaletteMemory report memory 0.
            if (m_command.count > kPaletteEntries && !argument(0).text.startsWith(' ') && !argument(0).text.startsWith('\t'))
                checkMemory(values, 0);
            return;
        case CommandId::Palrev:
            checkMemory(values, 0);
            return;
        case CommandId::Fade:
            // @fade checks its first two arguments as palette memories, each only when given.
            for (int index : {0, 1}) {
                if (given(index))
                    checkMemory(values, index);
            }
            return;
        case CommandId::Locate: {
            const int column = word(values[0]), row = word(values[1]);
            // Only values beyond 80 or 25 are reported, and both are taken through word() before
            // comparing.
            if (column > kTextColumns || row > kTextRows)
                m_sink.error(m_command.range, ProblemKind::NumberOutOfRange,
                             QStringLiteral("桁 %1、行 %2 は画面の外です（桁 1～80、行 1～25）。どこに置かれるかは"
                                            "プレーヤーによって違います。").arg(column).arg(row));
            return;
        }
        case CommandId::Wmode:
            // values.given guards against an omitted speed; a speed of 0 is noted only when a mode
            // follows it.
            if (values.given[0] && values[0] > kLongestStep)
                outOfRange(0, QStringLiteral("%1 は 255 を超えるため、1 行の長さは 1 小節になります。").arg(values[0]));
            else if (values.given[0] && values[0] == 0 && m_command.count >= 2)
                m_sink.note(argument(0).range, ProblemKind::PlayersOwnValue,
                            QStringLiteral("表示の速さ 0 にモードを添えると、プレーヤーは「Out of value range」と"
                                           "表示し、1 行の長さを 1 小節にします。1 小節のつもりなら @wmode(0) と"
                                           "モードを別に書きます。"));
            return;
        case CommandId::Wait:
            // Example: a step of 200 is above 192 and is noted.
            if (m_command.count >= 2 && values[1] > kCommonBarSteps)
                m_sink.note(argument(1).range, ProblemKind::PlayersOwnValue,
                            QStringLiteral("刻み %1 は 4/4 拍子の 1 小節（192）を超えます。プレーヤーは小節の"
                                           "終わりで切り、次の小節の頭で待ちを終えます。").arg(values[1]));
            return;
        default:
            return;
        }
    }

    // References held for one check() call; the checker does not outlive checkArguments.
    const Command &m_command;
    const CommandDefinition &m_definition;
    ProblemSink &m_sink;
    bool m_shifted = false; // "#1" among sixteen palette entries
};

} // namespace

void checkArguments(const Command &command, const CommandDefinition &definition, ProblemSink &sink)
{
    ArgumentChecker(command, definition, sink).check();
}

} // namespace script
