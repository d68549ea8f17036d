/*
 * Serves menu captions and Chr names from a MenuEntry table through toMenuItem, so what the caller
 * gets is already cut to the record's field widths.
 */
#include "menu_table.h"

#include "cp932.h"
#include "fixed_buffer.h"

#include <algorithm>

namespace frame {
namespace {

// A record is unused when its caption is null or empty.
bool isUsed(const MenuEntry &entry) { return entry.caption && *entry.caption; }

bool inTable(std::span<const MenuEntry> table, int index)
{
    return index >= 0 && std::size_t(index) < table.size();
}

const char *copyOut(const char *text, std::span<char> out)
{
    // An out of no bytes cannot hold even the zero, so nullptr comes back instead.
    if (out.empty())
        return nullptr;
    return copyCutToFit(QByteArrayView(text), out.data(), out.size());
}

} // namespace

contract::MenuItem toMenuItem(const MenuEntry &entry)
{
    contract::MenuItem item{};
    if (!isUsed(entry))
        return item;
    copyCutToFit(cp932::encode(QStringView(entry.caption)), item.caption, sizeof item.caption);
    copyCutToFit(QByteArrayView(entry.fnc), item.fnc, sizeof item.fnc);
    return item;
}

const char *menuName(std::span<const MenuEntry> table, int index, std::span<char> out)
{
    if (!inTable(table, index))
        return copyOut("", out);
    // The used records come first: an unused one before index ends the list.
    const auto end = table.begin() + index + 1;
    // For records used, unused, used, index 2 gives the empty text.
    if (!std::all_of(table.begin(), end, isUsed))
        return copyOut("", out);
    return copyOut(toMenuItem(table[std::size_t(index)]).caption, out);
}

const char *menuFnc(std::span<const MenuEntry> table, int index, std::span<char> out)
{
    if (!inTable(table, index))
        return copyOut("", out);
    // Unlike menuName this does not stop at an unused record before index; an unused record itself
    // gives the empty text, since toMenuItem leaves it all zero.
    return copyOut(toMenuItem(table[std::size_t(index)]).fnc, out);
}

} // namespace frame
