// MenuName and MenuFnc over a library's fixed menu table.
#pragma once

#include "contract.h"

#include <span>

namespace frame {

// One command of a library's menu as written in the source: the caption as
// readable text, converted to code page 932 when asked for.
struct MenuEntry {
    const char16_t *caption; // nullptr for an unused record
    const char *fnc;
};

// The fixed record of an entry: caption and name in code page 932, cut on
// a character boundary to their field widths. An unused entry is all zero.
contract::MenuItem toMenuItem(const MenuEntry &entry);

// Copies the caption (menuName) or the Chr name (menuFnc) of record index
// into out and returns out. The empty text for an index outside the table
// or of an unused record; menuName also stops at the first unused record.
const char *menuName(std::span<const MenuEntry> table, int index, std::span<char> out);
const char *menuFnc(std::span<const MenuEntry> table, int index, std::span<char> out);

} // namespace frame
