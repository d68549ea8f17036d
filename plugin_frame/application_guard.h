#pragma once

#include <memory>

class QApplication;
class QTranslator;

namespace frame {

// Makes sure that a QApplication runs for the lifetime of the guard. A host
// with a running application lends it; a host without one gets one started
// for the call and torn down after it, so that nothing outlives the call.
class ApplicationGuard {
public:
    ApplicationGuard();
    ~ApplicationGuard();
    ApplicationGuard(const ApplicationGuard &) = delete;
    ApplicationGuard &operator=(const ApplicationGuard &) = delete;

    bool ownsApplication() const { return m_ownApplication != nullptr; }
    // False when the host runs a Qt application object that is not a
    // QApplication: no widget can be made then, and creating one aborts.
    bool canShowWidgets() const;

private:
    std::unique_ptr<QApplication> m_ownApplication;
    // Removed from the application before it ends: declared after it.
    std::unique_ptr<QTranslator> m_japanese;
};

} // namespace frame
