#include "print_queue.h"

#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace narumo {
namespace {

const QString kLpCommand = QStringLiteral("lp");

// Where the toolkit's print engine keeps the options that its print dialog
// sets for the print system, as name, value, name, value: the same key its
// engine reads them under when it hands a job over itself.
constexpr auto kPrintSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
// The print system's page range, which the pages drawn have applied.
const QString kPageRangesOption = QStringLiteral("page-ranges");

PrintQueue::Answer refused(QString reason)
{
    return {false, std::move(reason)};
}

QString sidesOf(const QPrinter &printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait
            ? QStringLiteral("two-sided-long-edge")
            : QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    }
    return QStringLiteral("one-sided");
}

} // namespace

std::optional<PrintQueue> PrintQueue::of(const QPrinter &chosen)
{
    if (chosen.outputFormat() != QPrinter::NativeFormat || chosen.printerName().isEmpty())
        return std::nullopt;
    const QString lp = QStandardPaths::findExecutable(kLpCommand);
    if (lp.isEmpty())
        return std::nullopt;
    return PrintQueue(chosen.printerName(), lp);
}

PrintQueue::PrintQueue(QString name, QString lpProgram, std::chrono::milliseconds timeout)
    : m_name(std::move(name))
    , m_lpProgram(std::move(lpProgram))
    , m_timeout(timeout)
{
}

PrintQueue::Answer PrintQueue::print(const QPrinter &chosen, const Render &render) const
{
    // Private to this user (QTemporaryDir makes it 0700), and removed with
    // everything in it on every way out of here.
    QTemporaryDir folder;
    if (!folder.isValid())
        return refused(QStringLiteral("印刷ﾌｧｲﾙ用の一時ﾌｫﾙﾀﾞを作れません (%1)。").arg(folder.errorString()));
    const QString pdfPath = folder.filePath(QStringLiteral("print.pdf"));

    // The same page as on the chosen printer, so that the printout lays out
    // exactly as it would have there.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pdfPath);
    pdf.setResolution(chosen.resolution());
    pdf.setFullPage(chosen.fullPage());
    pdf.setPageLayout(chosen.pageLayout());
    pdf.setColorMode(chosen.colorMode());
    pdf.setDocName(chosen.docName());
    pdf.setCreator(chosen.creator());
    if (!render(pdf))
        return refused(QStringLiteral("ﾍﾟｰｼﾞを %1 に書き出せませんでした。").arg(pdfPath));
    return submit(pdfPath, chosen.docName(), jobOptions(chosen));
}

QStringList PrintQueue::jobOptions(const QPrinter &chosen)
{
    QStringList options;
    const auto option = [&](const QString &name, const QString &value) {
        options << QStringLiteral("-o") << name + u'=' + value;
    };
    const int copies = chosen.copyCount();
    if (copies > 1) {
        options << QStringLiteral("-n") << QString::number(copies);
        option(QStringLiteral("collate"), chosen.collateCopies() ? QStringLiteral("true") : QStringLiteral("false"));
    }
    option(QStringLiteral("sides"), sidesOf(chosen));
    option(QStringLiteral("media"), chosen.pageLayout().pageSize().key());
    // A printer that is no queue (a PDF file) keeps no such options.
    QPrintEngine *engine = chosen.printEngine();
    const QStringList printSystem = engine ? engine->property(kPrintSystemOptions).toStringList() : QStringList();
    for (qsizetype i = 0; i + 1 < printSystem.size(); i += 2)
        if (printSystem[i] != kPageRangesOption)
            option(printSystem[i], printSystem[i + 1]);
    return options;
}

PrintQueue::Answer PrintQueue::submit(const QString &pdfPath, const QString &title, const QStringList &options) const
{
    QStringList arguments{QStringLiteral("-d"), m_name};
    if (!title.isEmpty())
        arguments << QStringLiteral("-t") << title;
    arguments << options << QStringLiteral("--") << pdfPath;

    QProcess lp;
    lp.setStandardInputFile(QProcess::nullDevice());
    lp.start(m_lpProgram, arguments);
    if (!lp.waitForStarted())
        return refused(QStringLiteral("%1 を起動できません (%2)。").arg(m_lpProgram, lp.errorString()));
    if (!lp.waitForFinished(int(m_timeout.count()))) {
        // Not knowing whether the job went through is not having printed.
        lp.kill();
        lp.waitForFinished();
        return refused(QStringLiteral("%1 が %2 秒以内に応答しませんでした。").arg(m_lpProgram).arg(m_timeout.count() / 1000.0));
    }
    const QString errorOutput = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    if (lp.exitStatus() != QProcess::NormalExit)
        return refused(QStringLiteral("%1 が異常終了しました。%2").arg(m_lpProgram, errorOutput).trimmed());
    if (lp.exitCode() != 0)
        return refused(errorOutput.isEmpty()
                           ? QStringLiteral("%1 が印刷ｼﾞｮﾌﾞを受け付けませんでした (終了ｺｰﾄﾞ %2)。").arg(m_lpProgram).arg(lp.exitCode())
                           : errorOutput);
    return {true, {}};
}

} // namespace narumo
