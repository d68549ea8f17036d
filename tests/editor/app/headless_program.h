// The real program run as a build script runs it: no display, its exit
// code and what it wrote read back.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace narumo::testing {

struct ProgramRun {
    int exitCode = -1; // -1 also when it did not end in time
    QString out;
    QString err;
    QByteArray outBytes; // standard output as written, for binary output
};

struct RunOptions {
    // Where standard output goes instead of being read back (/dev/full).
    QString standardOutputFile;
    // A run that may block for good (a FIFO) is given less.
    int timeoutMs = 60000;
};

inline ProgramRun runHeadless(const QStringList &arguments, const QString &folder, const RunOptions &options = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    if (!options.standardOutputFile.isEmpty())
        process.setStandardOutputFile(options.standardOutputFile);
    process.start(qEnvironmentVariable("NARUMO_BIN_DIR") + QStringLiteral("/Narumo"), arguments);
    if (!process.waitForFinished(options.timeoutMs))
        return {};
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitCode(), QString::fromUtf8(out), QString::fromUtf8(process.readAllStandardError()), out};
}

} // namespace narumo::testing
