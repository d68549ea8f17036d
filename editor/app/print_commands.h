// The File menu's printing: 印刷 with the system's print dialog and
// 印刷ﾌﾟﾚﾋﾞｭｰ, both laid out as the command line's print switch prints
// (ScriptPrintout) and printed the same way (runPrint). Nothing of the
// print system is touched before one of them is used: the printer is made
// then, and kept for the program's run, so that the next print starts from
// the choices made in the last one.
#pragma once

#include "print_run.h"

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QTextDocument;
class QWidget;

namespace narumo {

class Profile;

class PrintCommands : public QObject {
    Q_OBJECT
public:
    // documentName names the print job (the script's title).
    PrintCommands(QWidget *window, const QTextDocument *script, const Profile &profile,
                  std::function<QString()> documentName);
    ~PrintCommands() override;

    QAction *PrintAction() const { return m_print; }
    QAction *PreviewAction() const { return m_preview; }

    void OnFilePrint();
    void OnFilePrintPreview();

    // Where the printer comes from, and the print system's queue behind
    // it; tests give their own.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    void SetPrinterFactory(PrinterFactory factory) { m_printerFactory = std::move(factory); }
    void SetPrintQueueFinder(PrintQueueFinder finder) { m_findQueue = std::move(finder); }

private:
    QPrinter &Printer();
    // Prints the chosen pages on the printer as set in its dialog, and
    // says so when it did not print.
    void Print(QPrinter &printer);

    QWidget *m_window;
    const QTextDocument *m_script;
    const Profile &m_profile;
    std::function<QString()> m_documentName;
    QAction *m_print;
    QAction *m_preview;
    PrinterFactory m_printerFactory;
    PrintQueueFinder m_findQueue;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace narumo
