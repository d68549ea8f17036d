#include "application_guard.h"

#include "application_name.h"

#include <QApplication>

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
}

ApplicationGuard::~ApplicationGuard() = default;

bool ApplicationGuard::canShowWidgets() const
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace frame
