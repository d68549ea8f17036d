#include "narumo_app.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    CNarumoApp app(QApplication::applicationFilePath());
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return app.ExitCode();
    return QApplication::exec();
}
