/*
 * Turns a parsed Command into the values a player works with, and into a printable form of the
 * command. valuesOf takes the numbers that were read and fills omitted arguments from the table's
 * defaults. Arguments without a default are marked as not given. @pal takes its own path, which
 * always yields the memory plus sixteen entries. playerForm builds on valuesOf and chooses a
 * decimal, hexadecimal, "#" or text rendering for each value from the argument's reading.
 */
#include "command_values.h"

#include "number_reading.h"

namespace script {
namespace {

constexpr int kPaletteEntries = 16;

// Always yields 17 values, all marked given: the memory first, then sixteen entries, with 0 for
// any entry not read. With more than sixteen arguments the first one is the memory. For example,
// seventeen arguments starting with memory 2 give numbers[0] = 2 and entries from arguments 1 to
// 16. With sixteen arguments the memory is 0 and the entries come from arguments 0 to 15.
CommandValues paletteValues(const Command &command)
{
    CommandValues values;
    values.count = kPaletteEntries + 1;
    const bool toMemory = command.count > kPaletteEntries;
    values.numbers[0] = toMemory ? command.arguments[0].number : 0;
    values.given[0] = true;
    const int first = toMemory ? 1 : 0;
    for (int entry = 0; entry < kPaletteEntries; ++entry) {
        const int index = first + entry;
        values.numbers[size_t(entry + 1)] =
            index < command.count && index < command.arguments.size() ? command.arguments[index].number : 0;
        values.given[size_t(entry + 1)] = true;
    }
    return values;
}

} // namespace

CommandValues valuesOf(const Command &command)
{
    if (command.id == CommandId::Pal)
        return paletteValues(command);
    const CommandDefinition &definition = commandSpec(command.id);
    CommandValues values;
    // Capped at kMaxValues, the size of both arrays.
    values.count = std::min(definition.argumentCount(), kMaxValues);
    for (int index = 0; index < values.count; ++index) {
        // An argument counts as read only if it lies within count, within the list and holds a
        // number. Otherwise the default fills in, and kNoDefault leaves 0 marked not given. For
        // example, @TCLS(2,3) yields 2,3,80,25,0,32.
        const bool read = index < command.count && index < command.arguments.size() &&
                          command.arguments[index].hasNumber;
        const int fallback = definition.defaultValue(index);
        values.numbers[size_t(index)] = read ? command.arguments[index].number
                                             : (fallback == kNoDefault ? 0 : fallback);
        values.given[size_t(index)] = read || fallback != kNoDefault;
    }
    if (command.rowFirst) {
        // Only the first two values and their given flags trade places.
        std::swap(values.numbers[0], values.numbers[1]);
        std::swap(values.given[0], values.given[1]);
    }
    return values;
}

QByteArray playerForm(const Command &command)
{
    const CommandDefinition &definition = commandSpec(command.id);
    QByteArray form = command.extension ? "^" : "@";
    // Unknown names are shown upper-cased, as typed.
    form += command.known ? QByteArray(definition.name) : command.name.toUpper();
    // A comment's text is not the player's business.
    if (!command.known || definition.argumentCount() == 0 || command.id == CommandId::Rem ||
        command.id == CommandId::Remark)
        return form;
    if (definition.wholeText && definition.reading(0) == Reading::Text)
        return form + '(' + (command.arguments.isEmpty() ? QByteArray() : command.arguments[0].text) + ')';

    const CommandValues values = valuesOf(command);
    QByteArrayList shown;
    for (int index = 0; index < values.count; ++index) {
        const bool memory = command.id == CommandId::Pal && index == 0;
        // Every @pal entry uses reading(1), which is Hex. The memory at index 0 is shown in
        // decimal after "#".
        const Reading reading = memory ? Reading::Leading : definition.reading(command.id == CommandId::Pal ? 1 : index);
        if (reading == Reading::Text) {
            shown.append(index < command.arguments.size() ? trimmed(command.arguments[index].text).toByteArray()
                                                           : QByteArray());
        } else if (!values.given[size_t(index)]) {
            shown.append("?");
        } else if (reading == Reading::Hex) {
            // Upper-case hex padded to three digits: 240 becomes "0F0".
            shown.append(QByteArray::number(values[index], 16).toUpper().rightJustified(3, '0'));
        } else {
            // word() shows a negative value as the screen keeps it, so -1 prints as 65535.
            shown.append((memory ? "#" : "") + QByteArray::number(word(values[index])));
        }
    }
    return form + '(' + shown.join(',') + ')';
}

} // namespace script
