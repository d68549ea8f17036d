// MenuName and MenuFnc as a library exports them: thin C wrappers over its
// menu table, each with a static result buffer of the library's own.
#pragma once

#include "contract.h"
#include "menu_table.h"

#define NARUMO_MENU_EXPORTS(table, bufferBytes)                                  \
    NARUMO_EXPORT const char *MenuName(int /*reserved*/, int index)              \
    {                                                                            \
        static char buffer[bufferBytes];                                         \
        return frame::menuName(table, index, buffer);                            \
    }                                                                            \
    NARUMO_EXPORT const char *MenuFnc(int /*reserved*/, int index)               \
    {                                                                            \
        static char buffer[bufferBytes];                                         \
        return frame::menuFnc(table, index, buffer);                             \
    }
