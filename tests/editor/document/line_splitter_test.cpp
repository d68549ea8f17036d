// Where lines end: at CR LF, at LF, or at a lone CR, as the text control
// splits them, in the bytes as read and in the decoded text alike.
#include "line_splitter.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace narumo;

namespace {

struct Line {
    qsizetype start;
    qsizetype length;
    int lineEnd; // -1 for the last line, which no line end closes
    bool operator==(const Line &) const = default;
};

void PrintTo(const Line &line, std::ostream *out)
{
    *out << "{" << line.start << ", " << line.length << ", " << line.lineEnd << "}";
}

template <typename Text> std::vector<Line> linesOf(const Text &text)
{
    std::vector<Line> lines;
    const qsizetype last = splitLines(text, [&](qsizetype start, qsizetype length, LineEnd lineEnd) {
        lines.push_back({start, length, int(lineEnd)});
    });
    lines.push_back({last, text.size() - last, -1});
    return lines;
}

// The rule spelt out one unit at a time, to hold the splitter against.
std::vector<Line> linesByTheRule(const QByteArray &bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        const bool crLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        const LineEnd lineEnd = crLf ? LineEnd::CrLf : bytes[i] == '\r' ? LineEnd::Cr : LineEnd::Lf;
        lines.push_back({start, i - start, int(lineEnd)});
        i += crLf ? 1 : 0;
        start = i + 1;
    }
    lines.push_back({start, bytes.size() - start, -1});
    return lines;
}

constexpr int kCrLf = int(LineEnd::CrLf), kLf = int(LineEnd::Lf), kCr = int(LineEnd::Cr);

} // namespace

TEST(LineSplitter, SplitsAtCrLfLfAndALoneCr)
{
    const struct {
        const char *text;
        std::vector<Line> lines;
    } cases[] = {
        {"", {{0, 0, -1}}},
        {"ab", {{0, 2, -1}}},
        {"a\r\nb", {{0, 1, kCrLf}, {3, 1, -1}}},
        {"a\nb\rc", {{0, 1, kLf}, {2, 1, kCr}, {4, 1, -1}}},
        {"\n\r", {{0, 0, kLf}, {1, 0, kCr}, {2, 0, -1}}},
        {"\r\r\n", {{0, 0, kCr}, {1, 0, kCrLf}, {3, 0, -1}}},
        {"a\n\r\n", {{0, 1, kLf}, {2, 0, kCrLf}, {4, 0, -1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(linesOf(QByteArrayView(c.text)), c.lines);
        EXPECT_EQ(linesOf(QStringView(QString::fromLatin1(c.text))), c.lines);
    }
}

// Line ends anywhere, a CR LF parted across the blocks the splitter reads
// at once among them, and bytes from 80 up (a double-byte character's).
TEST(LineSplitter, BytesAndTextSplitAsTheRuleSaysWhereverTheLineEndsStand)
{
    std::mt19937 random(13);
    const std::string units = "\r\n\r\nab @\x82\xa0\xff";
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        for (int i = int(random() % 70); i > 0; --i)
            bytes += units[random() % units.size()];
        SCOPED_TRACE(bytes.toHex().toStdString());
        const std::vector<Line> expected = linesByTheRule(bytes);
        ASSERT_EQ(linesOf(QByteArrayView(bytes)), expected);
        ASSERT_EQ(linesOf(QStringView(QString::fromLatin1(bytes))), expected);
    }
}
