// Writes the program's icon, as the window shows it, into PNG files for
// the desktop's icon theme: <folder>/<size>.png for every size.
#include "toolbar_icons.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int size : narumo::icons::kProgramIconSizes) {
        if (!narumo::icons::programImage(size).save(folder.filePath(QString("%1.png").arg(size)))) {
            std::fprintf(stderr, "cannot write the %d-pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
