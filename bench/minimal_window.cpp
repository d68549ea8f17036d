// The start-up reference: a minimal Qt program with what Narumo's main
// window has (menu bar, toolbar, status bar, a QPlainTextEdit), showing the
// same script when given one. It exits at its first paint under the same
// environment variable as Narumo.
#include "cp932.h"
#include "first_paint_exit.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    narumo::exitAtFirstPaintIfAsked(application);
    QMainWindow window;
    for (const char *title : {"File", "Edit", "Input", "View", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    QToolBar *toolBar = window.addToolBar(QStringLiteral("Standard"));
    for (int i = 0; i < 8; ++i)
        toolBar->addAction(QString::number(i));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    auto *edit = new QPlainTextEdit;
    // Lines unwrapped, as Narumo shows a script.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    window.setCentralWidget(edit);
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (file.open(QIODevice::ReadOnly))
            edit->setPlainText(cp932::decode(file.readAll()));
    }
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
