#include "first_paint_exit.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace narumo {
namespace {

// Quits once the first paint event has been handled. The quit is posted,
// so the rest of that window's paint (its other widgets) completes first.
class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void exitAtFirstPaintIfAsked(QApplication &application)
{
    if (qEnvironmentVariableIsSet(kExitAtFirstPaintVariable))
        application.installEventFilter(new FirstPaintExit(&application));
}

} // namespace narumo
