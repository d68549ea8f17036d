#include "descriptor_output.h"
#include "first_paint_exit.h"
#include "headless_modes.h"
#include "narumo_app.h"
#include "qt_translation.h"

#include <QApplication>
#include <QTextStream>
#include <QTranslator>

#include <unistd.h>

namespace {

// --check and --render need no display: they run on the offscreen platform
// wherever they are started.
int runWithoutWindow(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Written straight to the descriptor, so that a failed write is known
    // with its cause.
    narumo::DescriptorOutput standardOutput(STDOUT_FILENO);
    QTextStream out(&standardOutput);
    QTextStream err(stderr);
    return narumo::runHeadlessMode(QCoreApplication::arguments().mid(1), out, err);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && narumo::isHeadlessMode({QString::fromLocal8Bit(argv[1])}))
        return runWithoutWindow(argc, argv);
    QApplication application(argc, argv);
    const auto japanese = frame::installQtJapanese();
    narumo::exitAtFirstPaintIfAsked(application);
    CNarumoApp app(QApplication::applicationFilePath());
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.ExitCode();
    const int exitCode = QApplication::exec();
    app.ExitInstance();
    return exitCode;
}
