// The editor's costs on the benchmark script, each beside a reference that
// does the bare Qt work on the same text in the same run:
// - opening the script into the view, to its first paint, against a bare
//   QPlainTextEdit::setPlainText of the decoded text, to its first paint;
// - saving it, against writing the same bytes with QSaveFile;
// - one keystroke in it, against one keystroke in a 1 KB script;
// - finding its last line from the top, against QTextDocument::find;
// - replacing all 5,000 "@wait(" by "@WAIT(", and every comma by ";",
//   against a bare loop of QTextDocument::find and insertText over the same
//   text;
// - the worst cases: opening a million empty lines and one command with a
//   million commas, and a keystroke at the end of a line of a million
//   bytes, each against the bare text control;
// - the screen preview pane brought to a caret moved near the end of the
//   all-commands script, picture drawn, against reading that script once
//   (preview_bench has the reading).
#include "bench_script.h"
#include "cp932.h"
#include "document_timeline.h"
#include "narumo_view.h"
#include "profile.h"
#include "screen_preview_pane.h"
#include "script_file.h"
#include "script_search.h"
#include "view_targets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Found once in the script, on its last line (see make_script.py).
const QString kLastLine = QStringLiteral("おわり");

struct Fixture {
    QTemporaryDir dir;
    narumo::Profile profile{dir.filePath("Narumo.ini")};
    QString path = dir.filePath("script.wrd");

    Fixture(const QByteArray &bytes = bench::scriptBytes())
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

// Paints the widget now, as the first paint after a change does.
void paintNow(QPlainTextEdit &edit)
{
    edit.viewport()->repaint();
}

// The script each open and keystroke benchmark works on.
const QByteArray &scriptOf(int which)
{
    switch (which) {
    case 1: return bench::worstCaseBytes(bench::WorstCase::EmptyLines);
    case 2: return bench::worstCaseBytes(bench::WorstCase::ManyCommas);
    case 3: return bench::worstCaseBytes(bench::WorstCase::LongLine);
    }
    return bench::scriptBytes();
}

void BM_OpenToFirstPaint(benchmark::State &state, int which)
{
    const QByteArray &script = scriptOf(which);
    Fixture fixture(script);
    CNarumoView view(fixture.profile);
    view.resize(800, 600);
    view.show();
    for (auto _ : state) {
        const narumo::ScriptReadResult read = narumo::readScriptFile(fixture.path);
        view.SetScriptBytes(read.bytes);
        paintNow(view);
    }
    state.SetBytesProcessed(state.iterations() * script.size());
}
BENCHMARK_CAPTURE(BM_OpenToFirstPaint, script, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenToFirstPaint, emptyLines, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenToFirstPaint, manyCommas, 2)->Unit(benchmark::kMillisecond);

void BM_BareSetPlainTextToFirstPaint(benchmark::State &state, int which)
{
    const QByteArray &script = scriptOf(which);
    const QString text = cp932::decode(script);
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(800, 600);
    edit.show();
    for (auto _ : state) {
        edit.setPlainText(text);
        paintNow(edit);
    }
    state.SetBytesProcessed(state.iterations() * script.size());
}
BENCHMARK_CAPTURE(BM_BareSetPlainTextToFirstPaint, script, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSetPlainTextToFirstPaint, emptyLines, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSetPlainTextToFirstPaint, manyCommas, 2)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    Fixture fixture;
    CNarumoView view(fixture.profile);
    view.SetScriptBytes(bench::scriptBytes());
    for (auto _ : state) {
        const QString error = narumo::writeScriptFile(fixture.path, view.GetScriptBytes()).error;
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.SetBytesProcessed(state.iterations() * bench::scriptBytes().size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The two halves of a save, apart: taking the text out of the view as
// bytes, and writing bytes already in memory the safe way.
void BM_SaveTakeBytes(benchmark::State &state)
{
    Fixture fixture;
    CNarumoView view(fixture.profile);
    view.SetScriptBytes(bench::scriptBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(view.GetScriptBytes());
    state.SetBytesProcessed(state.iterations() * bench::scriptBytes().size());
}
BENCHMARK(BM_SaveTakeBytes)->Unit(benchmark::kMillisecond);

void BM_SaveWriteBytes(benchmark::State &state)
{
    Fixture fixture;
    const QByteArray &bytes = bench::scriptBytes();
    for (auto _ : state) {
        const QString error = narumo::writeScriptFile(fixture.path, bytes).error;
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SaveWriteBytes)->Unit(benchmark::kMillisecond);

void BM_BareSaveFile(benchmark::State &state)
{
    Fixture fixture;
    const QByteArray &bytes = bench::scriptBytes();
    for (auto _ : state) {
        QSaveFile file(fixture.path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        if (!file.commit())
            state.SkipWithError("QSaveFile could not write the script");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_BareSaveFile)->Unit(benchmark::kMillisecond);

// One typed character at the end (and its undo, so the text stays the same
// size), in the script cut on a line end to a little under range(0) bytes:
// a script at the byte limit takes no further character.
void BM_Keystroke(benchmark::State &state)
{
    const QByteArray &whole = bench::scriptBytes();
    const QByteArray script = whole.left(whole.lastIndexOf("\r\n", state.range(0) - 16) + 2);
    Fixture fixture;
    CNarumoView view(fixture.profile);
    view.resize(800, 600);
    view.show();
    view.SetScriptBytes(script);
    view.moveCursor(QTextCursor::End);
    // As in the window, where the lines in view are laid out by the first
    // paint before anyone types.
    paintNow(view);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&view, &press);
        state.PauseTiming();
        view.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Keystroke)->Arg(1024)->Arg(narumo::kScriptByteLimit)->Unit(benchmark::kMicrosecond);

// A keystroke at the end of one line of a million bytes, painted, against
// the same in a bare QPlainTextEdit that does not wrap lines either: the
// text control lays out the whole line again either way.
void typeAtTheEndAndPaint(QPlainTextEdit &edit, benchmark::State &state)
{
    edit.resize(800, 600);
    edit.show();
    edit.moveCursor(QTextCursor::End);
    paintNow(edit);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&edit, &press);
        paintNow(edit);
        state.PauseTiming();
        edit.undo();
        paintNow(edit);
        state.ResumeTiming();
    }
}

void BM_KeystrokeAtTheEndOfALongLine(benchmark::State &state)
{
    Fixture fixture;
    CNarumoView view(fixture.profile);
    view.SetScriptBytes(scriptOf(3));
    typeAtTheEndAndPaint(view, state);
}
BENCHMARK(BM_KeystrokeAtTheEndOfALongLine)->Unit(benchmark::kMillisecond);

void BM_BareKeystrokeAtTheEndOfALongLine(benchmark::State &state)
{
    QPlainTextEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setPlainText(cp932::decode(scriptOf(3)));
    typeAtTheEndAndPaint(edit, state);
}
BENCHMARK(BM_BareKeystrokeAtTheEndOfALongLine)->Unit(benchmark::kMillisecond);

void BM_FindLastLine(benchmark::State &state)
{
    Fixture fixture;
    CNarumoView view(fixture.profile);
    narumo::ScriptSearch search(std::make_unique<narumo::ViewSearchTarget>(view));
    view.SetScriptBytes(bench::scriptBytes());
    for (auto _ : state) {
        view.moveCursor(QTextCursor::Start);
        if (!search.FindText(kLastLine, true, false, true))
            state.SkipWithError("the last line was not found");
    }
}
BENCHMARK(BM_FindLastLine)->Unit(benchmark::kMillisecond);

void BM_BareDocumentFind(benchmark::State &state)
{
    QPlainTextEdit edit;
    edit.setPlainText(cp932::decode(bench::scriptBytes()));
    QTextDocument &document = *edit.document();
    for (auto _ : state) {
        const QTextCursor found = document.find(kLastLine, QTextCursor(&document),
                                                QTextDocument::FindCaseSensitively);
        if (found.isNull())
            state.SkipWithError("the last line was not found");
        edit.setTextCursor(found);
    }
}
BENCHMARK(BM_BareDocumentFind)->Unit(benchmark::kMillisecond);

// What replace all looks for: the benchmark script holds 5,000 "@wait("
// (see make_script.py), and a comma in every command line.
struct Replacement {
    QString what, with;
};
const Replacement kReplacements[] = {{QStringLiteral("@wait("), QStringLiteral("@WAIT(")},
                                     {QStringLiteral(","), QStringLiteral(";")}};

int matchesOf(const QString &what)
{
    return int(bench::scriptBytes().count(what.toLatin1()));
}

void BM_ReplaceAll(benchmark::State &state, int which)
{
    const Replacement &replacement = kReplacements[which];
    const int expected = matchesOf(replacement.what);
    Fixture fixture;
    CNarumoView view(fixture.profile);
    narumo::ScriptSearch search(std::make_unique<narumo::ViewSearchTarget>(view));
    view.SetScriptBytes(bench::scriptBytes());
    // Once untimed: the first change waits for the reading that opening the
    // script started on another thread.
    search.ReplaceAll(replacement.what, replacement.with, true, false);
    view.undo();
    for (auto _ : state) {
        if (search.ReplaceAll(replacement.what, replacement.with, true, false) != expected)
            state.SkipWithError("not every match was replaced");
        state.PauseTiming();
        view.undo();
        state.ResumeTiming();
    }
    state.counters["matches"] = expected;
}
BENCHMARK_CAPTURE(BM_ReplaceAll, waits, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaceAll, commas, 1)->Unit(benchmark::kMillisecond);

void BM_BareReplaceLoop(benchmark::State &state, int which)
{
    const Replacement &replacement = kReplacements[which];
    const int expected = matchesOf(replacement.what);
    QPlainTextEdit edit;
    edit.setPlainText(cp932::decode(bench::scriptBytes()));
    QTextDocument &document = *edit.document();
    const auto flags = QTextDocument::FindCaseSensitively;
    for (auto _ : state) {
        QTextCursor edits(&document);
        edits.beginEditBlock();
        int replaced = 0;
        for (QTextCursor found = document.find(replacement.what, 0, flags); !found.isNull();
             found = document.find(replacement.what, found, flags)) {
            found.insertText(replacement.with);
            ++replaced;
        }
        edits.endEditBlock();
        if (replaced != expected)
            state.SkipWithError("not every match was replaced");
        state.PauseTiming();
        edit.undo();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_BareReplaceLoop, waits, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareReplaceLoop, commas, 1)->Unit(benchmark::kMillisecond);

void BM_PreviewPaneAfterCaretMove(benchmark::State &state)
{
    Fixture fixture;
    CNarumoView view(fixture.profile);
    // Timed on the clock, as a script without a song is.
    narumo::DocumentTimeline timing(view.document(), midi::SongTiming::clock());
    narumo::ScreenPreviewPane pane(view.Problems(), &view, fixture.profile,
                                   [&timing]() -> const auto & { return timing.timeline(); });
    view.SetScriptBytes(bench::commandsScriptBytes());
    pane.show();
    // Steps up and down over the last 1,000 lines, past kept screens.
    const int last = view.document()->blockCount() - 10;
    view.setTextCursor(QTextCursor(view.document()->findBlockByNumber(last)));
    pane.refresh();
    int step = 0;
    for (auto _ : state) {
        const int line = last - (step++ * 97) % 1000;
        view.setTextCursor(QTextCursor(view.document()->findBlockByNumber(line)));
        pane.refresh();
    }
}
BENCHMARK(BM_PreviewPaneAfterCaretMove)->Unit(benchmark::kMillisecond);

} // namespace
