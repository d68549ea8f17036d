// The application: start-up from the command line, the settings file and
// the one main window.
#pragma once

#include "print_queue.h"
#include "profile.h"

#include <QObject>
#include <QStringList>
#include <memory>

class CMainFrame;
class QPrinter;

namespace narumo {
class RecoveryKeeper;
class RecoveryStore;
} // namespace narumo

// What the command line asks for: a script to open, and whether to print
// it and end.
struct CommandLineInfo {
    QString fileName;
    bool print = false;

    static CommandLineInfo parse(const QStringList &arguments);
};

class CNarumoApp : public QObject {
    Q_OBJECT
public:
    // programPath names the program file; the settings file lies beside it.
    explicit CNarumoApp(const QString &programPath, QObject *parent = nullptr);
    ~CNarumoApp() override;

    // How a program that ends at start ends: a script of the command line
    // can tell a print run that printed from one that did not.
    enum StartExit : int {
        kExitDone = 0,       // printed, or the program ran
        kExitNotOpened = 1,  // the window or the named file could not be made or opened (its message shown)
        kExitNoFileName = 2, // the print switch without a file to print
        kExitNoPrinter = 3,  // no printer to print on (its message shown)
        kExitNotPrinted = 4, // the printer or the print system refused (its message shown)
    };

    // Carries out the command line (arguments without the program name).
    // False when the program is to end now, with ExitCode(): a window that
    // could not be made, a file that could not be opened, or a print run
    // that is over.
    bool InitInstance(const QStringList &arguments);
    int ExitCode() const { return m_exitCode; }

    void OnAppAbout();
    // The program ends normally: what is unsaved now, the user chose not to
    // save, and no recovery copy of it is kept.
    void ExitInstance();

    narumo::Profile &GetProfile() { return m_profile; }
    CMainFrame *GetMainFrame() const { return m_mainFrame.get(); }

    // Where the print switch prints; tests give a printer of their own.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    void SetPrinterFactory(PrinterFactory factory) { m_printerFactory = std::move(factory); }
    // The print system's queue behind the printer, whose answer to the job
    // is read; nothing when the printer prints by itself. Tests give a
    // queue of their own.
    using PrintQueueFinder = std::function<std::optional<narumo::PrintQueue>(const QPrinter &)>;
    void SetPrintQueueFinder(PrintQueueFinder finder) { m_printQueueFinder = std::move(finder); }

private:
    // The store of recovery copies and what keeps this editor's copy.
    void StartRecovery();
    // Opens, prints and ends; the exit code tells how it went.
    StartExit PrintFile(const QString &path);

    narumo::Profile m_profile;
    // Before the window, so that it outlives everything that writes to it.
    std::unique_ptr<narumo::RecoveryStore> m_recovery;
    std::unique_ptr<CMainFrame> m_mainFrame;
    narumo::RecoveryKeeper *m_recoveryKeeper = nullptr;
    PrinterFactory m_printerFactory;
    PrintQueueFinder m_printQueueFinder;
    int m_exitCode = kExitDone;
};
