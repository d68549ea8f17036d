// libFuzzer target: any script runs on the screen preview without leaving
// the screen (the text cursor, the pages, a double-byte character's two
// halves), and after any line is replaced the history gives the very screen
// that a fresh run of the edited script gives.
#include "screen_history.h"
#include "script_reading.h"

#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

struct Script {
    explicit Script(const QByteArray &bytes) : ends(script::lineEndsOf(bytes))
    {
        for (QByteArrayView line : script::splitLines(bytes))
            lines.append(line.toByteArray());
        reading.readScript(bytes);
    }
    // The bytes again, each line with its own end.
    QByteArray bytes() const
    {
        QByteArray all;
        for (qsizetype i = 0; i < lines.size(); ++i)
            all += lines[i] + (ends[i] == script::LineEnd::CrLf ? "\r\n" : ends[i] == script::LineEnd::Lf ? "\n" : "");
        return all;
    }
    QList<QByteArray> lines;
    QList<script::LineEnd> ends;
    script::ScriptReading reading;
};

void checkScreen(const preview::Screen &screen)
{
    const preview::TextScreen &text = screen.text;
    // A full last column leaves the cursor just past it.
    FUZZ_CHECK(text.cursorColumn >= 0 && text.cursorColumn <= preview::kTextColumns);
    FUZZ_CHECK(text.cursorRow >= 0 && text.cursorRow < preview::kTextRows);
    FUZZ_CHECK(text.mode >= 0 && text.mode <= 2);
    FUZZ_CHECK(text.savedColumn >= 0 && text.savedColumn <= preview::kTextColumns);
    FUZZ_CHECK(text.savedRow >= 0 && text.savedRow < preview::kTextRows);
    FUZZ_CHECK(screen.activePage >= 0 && screen.activePage < preview::kPageCount);
    FUZZ_CHECK(screen.displayPage >= 0 && screen.displayPage < preview::kPageCount);
    for (int row = 0; row < preview::kTextRows; ++row) {
        for (int column = 0; column < preview::kTextColumns; ++column) {
            const preview::TextCell &cell = text.cell(column, row);
            FUZZ_CHECK(cell.colour < 8);
            if (cell.half == preview::TextCell::Half::Left)
                FUZZ_CHECK(column + 1 < preview::kTextColumns &&
                           text.cell(column + 1, row).half == preview::TextCell::Half::Right);
            if (cell.half == preview::TextCell::Half::Right)
                FUZZ_CHECK(column > 0 && text.cell(column - 1, row).half == preview::TextCell::Half::Left);
        }
    }
    for (const preview::GraphicPage &page : screen.pages)
        for (int y = 0; y < preview::kScreenHeight; y += 7)
            for (int x = 0; x < preview::kScreenWidth; x += 7)
                FUZZ_CHECK(page.pixel(x, y) >= 0 && page.pixel(x, y) < 16);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // A line of the editor holds no line end.
    QByteArray edit = QByteArray::fromStdString(input.ConsumeRandomLengthString(80));
    edit.replace('\r', ' ').replace('\n', ' ');
    const int spacing = input.ConsumeIntegralInRange(1, 50'000);
    const int editedLine = input.ConsumeIntegral<int>();
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());

    Script script(bytes);
    preview::ScreenHistory history(script.reading, [&script](int line) { return script.lines[line]; });
    // Close kept screens, so that edits land between them.
    history.setWorkBetweenScreens(spacing);
    const int last = script.reading.lineCount() - 1;
    checkScreen(history.screenAfter(last));
    history.runAhead(spacing);

    // One line replaced, as the editor tells the history of an edit.
    const int line = int(unsigned(editedLine) % unsigned(script.reading.lineCount()));
    script.lines[line] = edit;
    script.reading.replaceLines(line, 1, {script.lines[line]}, {script.ends[line]});
    history.forgetFrom(line);
    const preview::Screen &edited = history.screenAfter(last);
    checkScreen(edited);

    Script fresh(script.bytes());
    FUZZ_CHECK(fresh.reading.lineCount() == script.reading.lineCount());
    preview::ScreenHistory freshHistory(fresh.reading, [&fresh](int line) { return fresh.lines[line]; });
    FUZZ_CHECK(freshHistory.screenAfter(last) == edited);
    return 0;
}
