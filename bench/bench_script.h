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

} // namespace bench
