// The C boundary between the editor and a command library. Qt-free on
// purpose: a host needs nothing else to list a library's commands and run
// them.
#pragma once

#include <cstddef>

namespace contract {

// The editor's exchange buffer: argument text in, command text out, both
// zero-terminated code page 932.
inline constexpr int kExchangeBufferSize = 2048;

// Widths of the fields of a menu record, terminating zero included.
inline constexpr std::size_t kMenuCaptionBytes = 64;
inline constexpr std::size_t kMenuFncBytes = 20;

// A library's self-description: the caption of one command and the name of
// the <Cmd>Chr entry point that runs it. An all-zero record is unused.
struct MenuItem {
    char caption[kMenuCaptionBytes];
    char fnc[kMenuFncBytes];
};

// int <Cmd>Set(char *buf, int size): size counts the terminating zero; the
// result is the length of the composed text, 0 after Cancel, negative on
// failure.
using SetEntry = int (*)(char *buf, int size);
// const char *<Cmd>Chr(const char *arg): the same with the library's own buffer.
using ChrEntry = const char *(*)(const char *arg);
// const char *MenuName(int reserved, int index), likewise MenuFnc.
using MenuEntry = const char *(*)(int reserved, int index);

} // namespace contract

// Marks the plain C names that a command library exports.
#define NARUMO_EXPORT extern "C" __attribute__((visibility("default")))
