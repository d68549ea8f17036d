/*
 * Drives start-up. CNarumoApp creates the main frame over the settings profile and routes About
 * requests and settings write failures to dialogs. It then reads the command line and either
 * prints one file and ends, or opens the named file or a new document before the window is shown.
 * PrintFile and OnAppAbout use the frame that InitInstance creates.
 */
#include "narumo_app.h"

#include "about_dlg.h"
#include "command_texts.h"
#include "main_frame.h"
#include "application_name.h"
#include "message_box.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "settings_location.h"

#include <QFileInfo>
#include <QPrinter>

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
    // Example: "-P" and "/pt" are switches, while "/home/a.wrd" is not, since "home/a.wrd" is no
    // known switch; a lone "/" is too short.
    return argument.size() > 1 && (argument[0] == u'/' || argument[0] == u'-')
        && kKnownSwitches.contains(argument.mid(1), Qt::CaseInsensitive);
}

} // namespace

CommandLineInfo CommandLineInfo::parse(const QStringList &arguments)
{
    CommandLineInfo info;
    for (const QString &argument : arguments) {
        if (isSwitch(argument)) {
            // Only "p" turns printing on; the other known switches are accepted and ignored.
            info.print = info.print || argument.mid(1).compare(kPrintSwitch, Qt::CaseInsensitive) == 0;
        } else if (info.fileName.isEmpty()) {
            // The first argument that is not a switch names the file; later ones are ignored.
            info.fileName = argument;
        }
    }
    return info;
}

CNarumoApp::CNarumoApp(const QString &programPath, QObject *parent)
    : QObject(parent)
    , m_profile(settingsFilePath(programPath))
    , m_printerFactory([] { return std::make_unique<QPrinter>(QPrinter::HighResolution); })
{
}

CNarumoApp::~CNarumoApp() = default;

bool CNarumoApp::InitInstance(const QStringList &arguments)
{
    m_mainFrame = std::make_unique<CMainFrame>(m_profile);
    if (!m_mainFrame->OnCreate()) {
        frame::messageBox(nullptr, QString::fromUtf16(texts::kCreateFailed));
        return false;
    }
    connect(m_mainFrame.get(), &CMainFrame::appAboutRequested, this, &CNarumoApp::OnAppAbout);
    // Installed after the frame exists, so that each warning has a parent window.
    m_profile.setWriteFailureHandler([this](const QString &message) {
        frame::messageBox(m_mainFrame.get(), message, {}, frame::MessageButtons::Ok,
                          frame::MessageIcon::Warning);
    });

    const CommandLineInfo commandLine = CommandLineInfo::parse(arguments);
    // PrintFile returns false in every case, so main leaves without running the event loop.
    if (commandLine.print)
        return PrintFile(commandLine.fileName);
    if (commandLine.fileName.isEmpty())
        m_mainFrame->GetActiveDocument()->OnNewDocument();
    else if (!m_mainFrame->OpenDocumentFile(QFileInfo(commandLine.fileName).absoluteFilePath()))
        return false;

    m_mainFrame->show();
    m_mainFrame->activateWindow();
    return true;
}

bool CNarumoApp::PrintFile(const QString &path)
{
    // Printing opens the file, prints it and ends, whatever happened.
    if (path.isEmpty() || !m_mainFrame->OpenDocumentFile(QFileInfo(path).absoluteFilePath()))
        return false;
    std::unique_ptr<QPrinter> printer = m_printerFactory();
    // A PDF printer without an output file name would have nowhere to write, so it counts as no
    // printer.
    const bool noPrinter = !printer || !printer->isValid()
        || (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty());
    if (noPrinter) {
        frame::messageBox(nullptr, QString::fromUtf16(texts::kNoPrinter), {},
                          frame::MessageButtons::Ok, frame::MessageIcon::Warning);
        return false;
    }
    printer->setDocName(m_mainFrame->GetActiveDocument()->GetTitle());
    m_mainFrame->GetActiveView()->PrintScript(printer.get());
    return false;
}

void CNarumoApp::OnAppAbout()
{
    CAboutDlg dialog(m_mainFrame.get());
    dialog.exec();
}
