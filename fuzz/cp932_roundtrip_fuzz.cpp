// libFuzzer target: any bytes decode and encode back to themselves. Not part
// of the CMake build (it needs clang); build and run it from the repository:
//   clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -Icodepage \
//     fuzz/cp932_roundtrip_fuzz.cpp codepage/cp932.cpp codepage/cp932_tables.cpp \
//     $(pkg-config --cflags --libs Qt6Core) -o cp932_roundtrip_fuzz && ./cp932_roundtrip_fuzz -max_total_time=60
#include "cp932.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const QString text = cp932::decode(bytes);
    bool replaced = true;
    if (cp932::encode(text, &replaced) != bytes || replaced)
        std::abort();
    if (cp932::encodedLength(text) != bytes.size())
        std::abort();
    // The helpers stay on character boundaries and inside the bytes.
    const qsizetype fit = cp932::fitLength(bytes, qsizetype(size / 2));
    if (fit > qsizetype(size / 2) || cp932::countChars(bytes.first(fit)) > fit)
        std::abort();
    const qsizetype slash = cp932::lastBackslash(bytes);
    if (slash != -1 && bytes[slash] != '\\')
        std::abort();
    const qsizetype bar = cp932::nextBar(bytes);
    if (bar != -1 && bytes[bar] != '|')
        std::abort();
    return 0;
}
