// The benchmark script: the 1,048,575-byte file that bench/make_script.py
// writes, named by NARUMO_BENCH_SCRIPT (scripts/bench.sh sets it). Every
// benchmark and its reference read the same bytes.
#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline QString scriptPath()
{
    const QByteArray path = qgetenv("NARUMO_BENCH_SCRIPT");
    return path.isEmpty() ? QStringLiteral("build/bench/script.wrd") : QString::fromLocal8Bit(path);
}

inline const QByteArray &scriptBytes()
{
    static const QByteArray bytes = [] {
        QFile file(scriptPath());
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "No benchmark script at %s: run bench/make_script.py first\n",
                         qPrintable(scriptPath()));
            std::exit(2);
        }
        return file.readAll();
    }();
    return bytes;
}

} // namespace bench
