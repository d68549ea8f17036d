#include "print_commands.h"

#include "command_texts.h"
#include "font_settings.h"
#include "message_box.h"
#include "script_printout.h"

#include <QAction>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QWidget>

namespace narumo {
namespace {

// The preview draws its pages through a recording engine of its own; its
// print button draws on the printer itself.
bool isPreviewOf(QPrinter &printer)
{
    const QPaintEngine *engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

void warn(QWidget *window, const QString &message)
{
    frame::messageBox(window, message, {}, frame::MessageButtons::Ok, frame::MessageIcon::Warning);
}

} // namespace

PrintCommands::PrintCommands(QWidget *window, const QTextDocument *script, const Profile &profile,
                             std::function<QString()> documentName)
    : QObject(window)
    , m_window(window)
    , m_script(script)
    , m_profile(profile)
    , m_documentName(std::move(documentName))
    , m_print(texts::createCommandAction(texts::kFilePrint, this))
    , m_preview(texts::createCommandAction(texts::kFilePrintPreview, this))
    , m_printerFactory([] { return std::make_unique<QPrinter>(QPrinter::HighResolution); })
    , m_findQueue(&PrintQueue::of)
{
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(m_print, &QAction::triggered, this, &PrintCommands::OnFilePrint);
    connect(m_preview, &QAction::triggered, this, &PrintCommands::OnFilePrintPreview);
}

PrintCommands::~PrintCommands() = default;

QPrinter &PrintCommands::Printer()
{
    if (!m_printer)
        m_printer = m_printerFactory();
    m_printer->setDocName(m_documentName());
    return *m_printer;
}

void PrintCommands::OnFilePrint()
{
    QPrinter &printer = Printer();
    QPrintDialog dialog(&printer, m_window);
    // The pages the script takes, as many copies as wanted, to a printer
    // or a PDF file; a selection or the current page is not offered.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

void PrintCommands::OnFilePrintPreview()
{
    QPrintPreviewDialog dialog(&Printer(), m_window);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
        // The preview shows every page once, in order; printing from it
        // takes the choices of the print dialog it opens.
        if (isPreviewOf(*printer))
            printScript(*m_script, m_profile, *printer);
        else
            Print(*printer);
    });
    dialog.exec();
}

void PrintCommands::Print(QPrinter &printer)
{
    const QStringList lines = linesOf(*m_script);
    const ScriptPrintout printout(FontSettings::read(m_profile), kTabStopColumns);
    const PageChoice choice = PageChoice::of(printer);
    if (!choice.pages.isEmpty()) {
        const int pages = printout.pageCount(lines, printer);
        if (choice.pagesToDraw(pages).isEmpty()) {
            warn(m_window, QString::fromUtf16(texts::kNoPagesChosen).arg(pages));
            return;
        }
    }
    const PrintRunResult run = runPrint(printer, m_findQueue, [&](QPrinter &device, const PageChoice &chosen) {
        return printout.print(lines, device, chosen);
    });
    switch (run.outcome) {
    case PrintRunResult::Outcome::Printed:
        break;
    case PrintRunResult::Outcome::NoPrinter:
        warn(m_window, QString::fromUtf16(texts::kNoPrinter));
        break;
    case PrintRunResult::Outcome::NotPrinted:
        warn(m_window, texts::printFailedMessage(run.reason));
        break;
    }
}

} // namespace narumo
