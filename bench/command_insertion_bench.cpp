// One Input command from end to end (load Pixmor.so, resolve GinitSet,
// call it, release, insert into a 1 MiB script in a plain-text edit),
// beside a bare load and release of a trivial shared library. Their ratio
// tells what the editor adds to the platform's own loading cost.
#include "application_name.h"
#include "bench_script.h"
#include "command_library_runner.h"
#include "cp932.h"
#include "input_command_handler.h"
#include "message_box.h"
#include "plain_text_edit_target.h"

#include <QLibrary>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

QString frame::applicationName() { return QStringLiteral("Narumo"); }

namespace {

constexpr int kScreenInitialisation = 32782; // GinitSet: no dialog
// The benchmark script, decoded, as the editor holds it.
QString makeScript()
{
    return cp932::decode(bench::scriptBytes());
}

// A shown edit holding the script, the caret in its middle.
class LargeScript {
public:
    LargeScript()
    {
        m_edit.setPlainText(makeScript());
        m_edit.show();
        QTextCursor middle = m_edit.textCursor();
        middle.setPosition(m_edit.document()->characterCount() / 2);
        m_edit.setTextCursor(middle);
    }
    narumo::PlainTextEditTarget &target() { return m_target; }

private:
    QPlainTextEdit m_edit;
    narumo::PlainTextEditTarget m_target{m_edit};
};

void BM_CommandRoundTrip(benchmark::State &state)
{
    LargeScript script;

    bool failed = false;
    const auto previous = frame::setMessageBoxHandler([&failed](const frame::MessageBoxRequest &) {
        failed = true;
        return frame::IDOK;
    });
    narumo::CommandLibraryRunner runner; // Pixmor.so beside this program
    narumo::InputCommandHandler handler(runner);
    for (auto _ : state)
        handler.handle(kScreenInitialisation, script.target());
    frame::setMessageBoxHandler(previous);
    if (failed)
        state.SkipWithError("Pixmor.so did not run");
}
BENCHMARK(BM_CommandRoundTrip)->Unit(benchmark::kMicrosecond);

// The insertion part of the round trip alone.
void BM_InsertIntoLargeScript(benchmark::State &state)
{
    LargeScript script;
    for (auto _ : state)
        script.target().replaceSelection(QStringLiteral("@ginit() "));
}
BENCHMARK(BM_InsertIntoLargeScript)->Unit(benchmark::kMicrosecond);

void BM_TrivialLibraryLoadRelease(benchmark::State &state)
{
    for (auto _ : state) {
        QLibrary library(QStringLiteral(NARUMO_TRIVIAL_LIBRARY));
        if (!library.load()) {
            state.SkipWithError("trivial library did not load");
            break;
        }
        benchmark::DoNotOptimize(library.resolve("TrivialSet"));
        library.unload();
    }
}
BENCHMARK(BM_TrivialLibraryLoadRelease)->Unit(benchmark::kMicrosecond);

} // namespace
