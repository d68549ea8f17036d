// The editor's costs on the largest script it takes: opening it into the
// view and saving it back, against a bare QPlainTextEdit::setPlainText of
// the same text; and one keystroke in that script against one in a 1 KB
// script (the byte limit is kept per block, not by encoding everything).
#include "cp932.h"
#include "narumo_view.h"
#include "profile.h"
#include "script_file.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Script lines as a WRD author writes them: commands and lyrics, CR LF.
QByteArray scriptOfSize(qsizetype size)
{
    const QByteArray lines[] = {
        "@wmode(47)\r\n", "@gline( 10, 20,300,200, 3,1, 5);\r\n",
        cp932::encode(QString::fromUtf8("さくらさくら やよいのそらは\r\n")), "@wait(4)\r\n"};
    QByteArray script;
    for (int i = 0; script.size() < size; ++i)
        script += lines[i % 4];
    return script.left(size);
}

struct Fixture {
    QTemporaryDir dir;
    narumo::Profile profile{dir.filePath("Narumo.ini")};
    QString path = dir.filePath("big.wrd");
};

void BM_OpenAndSaveLargestScript(benchmark::State &state)
{
    Fixture fixture;
    const QByteArray bytes = scriptOfSize(narumo::kScriptByteLimit);
    QFile file(fixture.path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    CNarumoView view(fixture.profile);
    for (auto _ : state) {
        const narumo::ScriptReadResult read = narumo::readScriptFile(fixture.path);
        view.SetScriptBytes(read.bytes);
        const QString error = narumo::writeScriptFile(fixture.path, view.GetScriptBytes());
        benchmark::DoNotOptimize(error);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_OpenAndSaveLargestScript)->Unit(benchmark::kMillisecond);

void BM_BareSetPlainTextOfLargestScript(benchmark::State &state)
{
    const QString text = cp932::decode(scriptOfSize(narumo::kScriptByteLimit));
    QPlainTextEdit edit;
    for (auto _ : state)
        edit.setPlainText(text);
    state.SetBytesProcessed(state.iterations() * narumo::kScriptByteLimit);
}
BENCHMARK(BM_BareSetPlainTextOfLargestScript)->Unit(benchmark::kMillisecond);

// One typed character (and its undo, so the text stays the same size).
void BM_Keystroke(benchmark::State &state)
{
    Fixture fixture;
    CNarumoView view(fixture.profile);
    view.SetScriptBytes(scriptOfSize(state.range(0) - 16));
    view.moveCursor(QTextCursor::End);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&view, &press);
        state.PauseTiming();
        view.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Keystroke)->Arg(1024)->Arg(narumo::kScriptByteLimit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
