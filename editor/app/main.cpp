#include "first_paint_exit.h"
#include "narumo_app.h"
#include "qt_translation.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char *argv[])
{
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
