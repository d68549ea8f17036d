/*
 * Starts Qt, builds the editor from the program's path, and runs the event loop unless start-up
 * ends it.
 */
#include "first_paint_exit.h"
#include "narumo_app.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    narumo::exitAtFirstPaintIfAsked(application);
    CNarumoApp app(QApplication::applicationFilePath());
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return 0;
    return QApplication::exec();
}
