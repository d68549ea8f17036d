// The application: start-up from the command line, the settings file and
// the one main window.
#pragma once

#include "profile.h"

#include <QObject>
#include <QStringList>
#include <memory>

class CMainFrame;
class QPrinter;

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

    // Carries out the command line (arguments without the program name).
    // False when the program is to end now: a file that could not be
    // opened (its message shown), or a print run that is done.
    bool InitInstance(const QStringList &arguments);

    void OnAppAbout();

    narumo::Profile &GetProfile() { return m_profile; }
    CMainFrame *GetMainFrame() const { return m_mainFrame.get(); }

    // Where the print switch prints; tests give a printer of their own.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    void SetPrinterFactory(PrinterFactory factory) { m_printerFactory = std::move(factory); }

private:
    bool PrintFile(const QString &path);

    narumo::Profile m_profile;
    std::unique_ptr<CMainFrame> m_mainFrame;
    PrinterFactory m_printerFactory;
};
