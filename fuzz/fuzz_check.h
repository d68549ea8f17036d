// The fuzz targets' assertion: unlike assert(), it holds in every build
// type, and it names the broken property before libFuzzer saves the input.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                  \
    ((condition) ? void() : ::fuzz_check::fail(#condition, __FILE__, __LINE__))

namespace fuzz_check {

[[noreturn]] inline void fail(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

} // namespace fuzz_check
