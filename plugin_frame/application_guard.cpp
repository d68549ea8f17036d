#include "application_guard.h"

#include "application_name.h"
#include "qt_translation.h"

#include <QApplication>
#include <QTranslator>

namespace frame {

ApplicationGuard::ApplicationGuard()
{
    if (QCoreApplication::instance())
        return;
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "narumo-command-library";
    static char *argv[] = {name, nullptr};
    m_ownApplication = std::make_unique<QApplication>(argc, argv);
    m_japanese = installQtJapanese();
}

ApplicationGuard::~ApplicationGuard()
{
    // The translator goes first, while the application that holds it lives.
    m_japanese.reset();
}

bool ApplicationGuard::canShowWidgets() const
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace frame
