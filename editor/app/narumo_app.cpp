/*
 * Starts the editor from its command line: it reads the switches, builds the main window, then
 * either prints the named script and ends, or opens a recovered script, the named one or an empty
 * one for editing. InitInstance sets the order: the window first, then the settings' write-failure
 * message, then either the print run or the recovery store. A print-only run therefore never
 * starts recovery. ExitInstance tells the recovery keeper the program ended normally.
 */
#include "narumo_app.h"

#include "about_dlg.h"
#include "command_texts.h"
#include "main_frame.h"
#include "application_name.h"
#include "message_box.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "recovery_keeper.h"
#include "recovery_offer.h"
#include "recovery_store.h"
#include "print_run.h"
#include "script_printout.h"
#include "settings_location.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

#include <cstdio>

using namespace narumo;

QString frame::applicationName()
{
    return QString::fromUtf16(texts::kAppTitle);
}

namespace {

// The switches a command line may carry. Only these count as switches, so
// that an absolute path, which starts with "/" here, stays a file name.
const QStringList kKnownSwitches{QStringLiteral("p"), QStringLiteral("pt"), QStringLiteral("dde"),
                                 QStringLiteral("automation"), QStringLiteral("embedding")};
const QString kPrintSwitch = QStringLiteral("p");

bool isSwitch(const QString &argument)
{
    // A lone "/" or "-" is a file name. "/P" and "-pt" are switches in any case, but "/tmp" is not
    // one.
    return argument.size() > 1 && (argument[0] == u'/' || argument[0] == u'-')
        && kKnownSwitches.contains(argument.mid(1), Qt::CaseInsensitive);
}

} // namespace

// Only the first argument that is not a switch becomes the file; later ones are dropped. Only "p"
// sets print, so "-pt a.wrd b.wrd" gives a.wrd and no print.
CommandLineInfo CommandLineInfo::parse(const QStringList &arguments)
{
    CommandLineInfo info;
    for (const QString &argument : arguments) {
        if (isSwitch(argument)) {
            info.print = info.print || argument.mid(1).compare(kPrintSwitch, Qt::CaseInsensitive) == 0;
        } else if (info.fileName.isEmpty()) {
            info.fileName = argument;
        }
    }
    return info;
}

CNarumoApp::CNarumoApp(const QString &programPath, QObject *parent)
    : QObject(parent)
    , m_profile(settingsFilePath(programPath))
    , m_printerFactory([] { return std::make_unique<QPrinter>(QPrinter::HighResolution); })
    , m_printQueueFinder(&PrintQueue::of)
{
}

CNarumoApp::~CNarumoApp() = default;

bool CNarumoApp::InitInstance(const QStringList &arguments)
{
    m_mainFrame = std::make_unique<CMainFrame>(m_profile);
    if (!m_mainFrame->OnCreate()) {
        frame::messageBox(nullptr, QString::fromUtf16(texts::kCreateFailed));
        m_exitCode = kExitNotOpened;
        return false;
    }
    connect(m_mainFrame.get(), &CMainFrame::appAboutRequested, this, &CNarumoApp::OnAppAbout);
    // Set only once the window exists, since the warning is shown over it.
    m_profile.setWriteFailureHandler([this](const QString &message) {
        frame::messageBox(m_mainFrame.get(), message, {}, frame::MessageButtons::Ok,
                          frame::MessageIcon::Warning);
    });

    const CommandLineInfo commandLine = CommandLineInfo::parse(arguments);
    // A print run ends here even when it printed: main then returns ExitCode(), which is kExitDone
    // (0) for a good print.
    if (commandLine.print) {
        m_exitCode = PrintFile(commandLine.fileName);
        return false;
    }
    StartRecovery();
    if (offerRecoveredScripts(*m_recovery, m_mainFrame->GetActiveDocument())) {
        // The restored script takes the place of the one named.
    } else if (commandLine.fileName.isEmpty()) {
        m_mainFrame->GetActiveDocument()->OnNewDocument();
    } else {
        // Shown (not yet painted) before the script goes in, so that the
        // view lays its lines out once, at its real width: shown after, it
        // would lay out every line again (10 MiB and 30 ms for 1 MiB).
        m_mainFrame->show();
        // A relative name is made absolute against the working directory first.
        if (!m_mainFrame->OpenDocumentFile(QFileInfo(commandLine.fileName).absoluteFilePath())) {
            // Hidden again so that the program ends without a window, with kExitNotOpened.
            m_mainFrame->hide();
            m_exitCode = kExitNotOpened;
            return false;
        }
    }

    m_mainFrame->show();
    m_mainFrame->activateWindow();
    return true;
}

void CNarumoApp::StartRecovery()
{
    m_recovery = std::make_unique<RecoveryStore>(RecoveryStore::defaultFolder());
    m_recoveryKeeper = new RecoveryKeeper(*m_recovery, m_mainFrame->GetActiveDocument(),
                                          m_mainFrame->GetActiveView()->CommandGate(), m_mainFrame.get());
}

void CNarumoApp::ExitInstance()
{
    if (m_recoveryKeeper)
        m_recoveryKeeper->OnEndedByChoice();
}

CNarumoApp::StartExit CNarumoApp::PrintFile(const QString &path)
{
    if (path.isEmpty())
        return kExitNoFileName;
    // In a print run the file is opened into the window's document, but the window is never shown.
    if (!m_mainFrame->OpenDocumentFile(QFileInfo(path).absoluteFilePath()))
        return kExitNotOpened;
    std::unique_ptr<QPrinter> printer = m_printerFactory();
    if (printer)
        printer->setDocName(m_mainFrame->GetActiveDocument()->GetTitle());
    const QTextDocument *script = m_mainFrame->GetActiveView()->document();
    // A factory that returns no printer counts as NoPrinter, and runPrint is not called.
    const PrintRunResult run = printer
        ? runPrint(*printer, m_printQueueFinder,
                   [this, script](QPrinter &device, const PageChoice &choice) {
                       return printScript(*script, m_profile, device, choice);
                   })
        : PrintRunResult{PrintRunResult::Outcome::NoPrinter, {}};
    switch (run.outcome) {
    case PrintRunResult::Outcome::Printed:
        return kExitDone;
    case PrintRunResult::Outcome::NoPrinter:
        frame::messageBox(nullptr, QString::fromUtf16(texts::kNoPrinter), {},
                          frame::MessageButtons::Ok, frame::MessageIcon::Warning);
        return kExitNoPrinter;
    case PrintRunResult::Outcome::NotPrinted:
        // NotPrinted goes on to the reason and the message below.
        break;
    }
    // A script of the command line gets the print system's reason as well.
    if (!run.reason.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(run.reason));
    frame::messageBox(nullptr, texts::printFailedMessage(run.reason), {}, frame::MessageButtons::Ok,
                      frame::MessageIcon::Warning);
    return kExitNotPrinted;
}

void CNarumoApp::OnAppAbout()
{
    CAboutDlg dialog(m_mainFrame.get());
    dialog.exec();
}
