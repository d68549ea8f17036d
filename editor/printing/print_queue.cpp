#include "print_queue.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace narumo {
namespace {

const QString kLpCommand = QStringLiteral("lp");

PrintQueue::Answer refused(QString reason)
{
    return {false, std::move(reason)};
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
    return submit(pdfPath, chosen.docName());
}

PrintQueue::Answer PrintQueue::submit(const QString &pdfPath, const QString &title) const
{
    QStringList arguments{QStringLiteral("-d"), m_name};
    if (!title.isEmpty())
        arguments << QStringLiteral("-t") << title;
    arguments << QStringLiteral("--") << pdfPath;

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
