// libFuzzer target: any file taken for a recovery copy is either refused or
// read as a copy that writes back to a file read as the same copy, and, when
// it is of the version written now, to the very same bytes; nothing else
// (no crash, no read past the end, no allocation from a damaged length).
//
// A copy is sealed with a checksum, which random bytes almost never match;
// so half the inputs are sealed here first, to reach the reading of the
// fields behind the seal.
#include "recovery_copy.h"

#include "fuzz_check.h"

#include <QByteArray>
#include <QCryptographicHash>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool sealHere = data[0] & 1;
    QByteArray contents(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (sealHere)
        contents.append(QCryptographicHash::hash(contents, QCryptographicHash::Sha256));
    const std::optional<narumo::RecoveryCopy> copy = narumo::decodeRecoveryCopy(contents);
    if (!copy)
        return 0;
    const std::optional<QByteArray> written = narumo::encodeRecoveryCopy(*copy);
    FUZZ_CHECK(written.has_value());
    FUZZ_CHECK(narumo::decodeRecoveryCopy(*written) == copy);
    // The format version follows the 8-byte magic; an older one is written
    // back as the current one.
    if (written->mid(8, 4) == contents.mid(8, 4))
        FUZZ_CHECK(*written == contents);
    return 0;
}
