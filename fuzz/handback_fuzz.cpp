// libFuzzer target: every hand-back rule, with any text and any size, writes
// either the text and its zero (only when they fit), the empty text, or
// nothing; never a byte past `size`.
#include "handback.h"

#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

enum class Written { Text, Empty, Nothing };

// The buffer holds exactly max(size, 0) bytes on the heap (one sentinel byte
// when size is 0 or less), so the address sanitizer reports any write past
// `size`; before the call every byte is 'x'.
class Buffer {
public:
    explicit Buffer(int size)
        : m_size(size), m_bytes(std::size_t(size > 0 ? size : 1)),
          m_data(std::make_unique<char[]>(m_bytes))
    {
        std::memset(m_data.get(), 'x', m_bytes);
    }
    char *data() { return m_data.get(); }

    Written written(QByteArrayView text) const
    {
        const char *bytes = m_data.get();
        if (m_size <= 0) {
            FUZZ_CHECK(bytes[0] == 'x'); // nothing fits in no bytes
            return Written::Nothing;
        }
        if (text.size() < m_size && std::memcmp(bytes, text.data(), std::size_t(text.size())) == 0
            && bytes[text.size()] == '\0' && !text.isEmpty())
            return Written::Text;
        if (bytes[0] == '\0' && (m_size == 1 || bytes[1] == 'x'))
            return Written::Empty;
        for (std::size_t i = 0; i < m_bytes; ++i)
            FUZZ_CHECK(bytes[i] == 'x');
        return Written::Nothing;
    }

private:
    int m_size;
    std::size_t m_bytes;
    std::unique_ptr<char[]> m_data;
};

using Rule = int (*)(char *, int, const frame::DialogResult &);

// What each rule writes after OK when the text fits, when it does not,
// and after Cancel.
struct RuleCase {
    Rule rule;
    Written fitting;
    Written tooLong;
    Written cancelled;
};

const RuleCase kRules[] = {
    {frame::handBackOrEmpty, Written::Text, Written::Empty, Written::Empty},
    {frame::handBackOrKeep, Written::Text, Written::Nothing, Written::Nothing},
    {frame::handBackOrKeepEmptyOnCancel, Written::Text, Written::Nothing, Written::Empty},
};

void checkRule(const RuleCase &rule, const QByteArray &text, int size, int outcome)
{
    Buffer buffer(size);
    const bool cancelled = outcome == 1;
    const bool failed = outcome == 2;
    const frame::DialogResult result = failed    ? frame::DialogResult::failedToRun()
                                       : cancelled ? frame::DialogResult(std::nullopt)
                                                   : frame::DialogResult(text);
    const int returned = rule.rule(buffer.data(), size, result);
    const Written written = buffer.written(text);
    if (failed) {
        FUZZ_CHECK(returned == frame::kEntryPointFailure && written == Written::Nothing);
    } else if (cancelled) {
        FUZZ_CHECK(returned == 0);
        FUZZ_CHECK(size <= 0 || written == rule.cancelled);
    } else {
        FUZZ_CHECK(returned == int(text.size()));
        // The empty text written and the buffer emptied are the same bytes.
        const Written expected = text.isEmpty()        ? Written::Empty
                                 : text.size() < size ? rule.fitting
                                                      : rule.tooLong;
        FUZZ_CHECK(size <= 0 || written == expected);
    }
}

void checkFixed(const QByteArray &text, int size)
{
    Buffer buffer(size);
    FUZZ_CHECK(frame::handBackFixed(buffer.data(), size, text) == int(text.size()));
    const Written written = buffer.written(text);
    if (size > 0)
        FUZZ_CHECK(written == (text.size() >= size ? Written::Nothing : text.isEmpty() ? Written::Empty : Written::Text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int bufferSize = input.ConsumeIntegralInRange(-4, 300);
    const int outcome = input.ConsumeIntegralInRange(0, 2);
    const QByteArray text = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    for (const RuleCase &rule : kRules)
        checkRule(rule, text, bufferSize, outcome);
    checkFixed(text, bufferSize);
    return 0;
}
