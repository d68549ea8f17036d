// The benchmark scripts that bench/make_script.py writes, each exactly
// 1,048,575 bytes: the mixed script named by NARUMO_BENCH_SCRIPT, and the
// all-commands one (--all-commands) named by NARUMO_BENCH_COMMANDS_SCRIPT
// (scripts/bench.sh sets both). Every benchmark and its reference read the
// same bytes.
#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline QString pathFrom(const char *variable, const QString &fallback)
{
    const QByteArray path = qgetenv(variable);
    return path.isEmpty() ? fallback : QString::fromLocal8Bit(path);
}

inline QByteArray readScript(const QString &path, const char *howToMakeIt)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "No benchmark script at %s: run %s first\n", qPrintable(path), howToMakeIt);
        std::exit(2);
    }
    return file.readAll();
}

inline QString scriptPath()
{
    return pathFrom("NARUMO_BENCH_SCRIPT", QStringLiteral("build/bench/script.wrd"));
}

inline const QByteArray &scriptBytes()
{
    static const QByteArray bytes = readScript(scriptPath(), "bench/make_script.py");
    return bytes;
}

inline const QByteArray &commandsScriptBytes()
{
    static const QByteArray bytes =
        readScript(pathFrom("NARUMO_BENCH_COMMANDS_SCRIPT", QStringLiteral("build/bench/commands.wrd")),
                   "bench/make_script.py --all-commands");
    return bytes;
}

// The worst cases that the editor must take (make_script.py --long-line,
// --empty-lines, --many-commas), each from build/bench/ unless
// NARUMO_BENCH_WORST_CASES names another folder.
enum class WorstCase { LongLine, EmptyLines, ManyCommas };

inline const QByteArray &worstCaseBytes(WorstCase which)
{
    static const QString folder = pathFrom("NARUMO_BENCH_WORST_CASES", QStringLiteral("build/bench"));
    static const QByteArray longLine = readScript(folder + "/long-line.wrd", "bench/make_script.py --long-line");
    static const QByteArray emptyLines =
        readScript(folder + "/empty-lines.wrd", "bench/make_script.py --empty-lines");
    static const QByteArray manyCommas =
        readScript(folder + "/many-commas.wrd", "bench/make_script.py --many-commas");
    switch (which) {
    case WorstCase::LongLine: return longLine;
    case WorstCase::EmptyLines: return emptyLines;
    case WorstCase::ManyCommas: break;
    }
    return manyCommas;
}

} // namespace bench
