// GoogleTest inside a running QApplication, as the editor runs, and with
// the name the editor gives its message boxes.
#include "application_name.h"

#include <QApplication>
#include <gtest/gtest.h>

QString frame::applicationName() { return QStringLiteral("Narumo"); }

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
