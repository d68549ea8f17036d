/*
 * Wraps QFileDialog for opening and saving scripts, with one process-wide handler that, once set,
 * answers both prompts in place of the dialog. Save As results always pass through
 * withDefaultExtension, whether they came from the handler or the dialog, while Open results are
 * returned as given.
 */
#include "file_prompt.h"

#include "command_texts.h"

#include <QFileDialog>
#include <QFileInfo>

namespace narumo {
namespace {

FilePromptHandler &currentHandler()
{
    // A function-local static, created on first use and empty by default; an empty handler selects
    // the real dialog.
    static FilePromptHandler handler;
    return handler;
}

QString runFileDialog(QWidget *owner, FilePromptKind kind, const QString &suggestedPath)
{
    QFileDialog dialog(owner);
    dialog.setNameFilter(scriptFileFilters());
    if (kind == FilePromptKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Only a folder is used as the start; a file path or an empty string leaves the dialog's
        // own default directory.
        if (QFileInfo(suggestedPath).isDir())
            dialog.setDirectory(suggestedPath);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        const QFileInfo suggested(suggestedPath);
        // A relative suggestion, such as a bare title, keeps the dialog's directory and only
        // preselects the name.
        if (suggested.isAbsolute())
            dialog.setDirectory(suggested.absolutePath());
        dialog.selectFile(withDefaultExtension(suggested.fileName()));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString scriptFileFilters()
{
    return QString::fromUtf16(texts::kWrdFilter) + QStringLiteral(";;")
        + QString::fromUtf16(texts::kAllFilesFilter);
}

QString withDefaultExtension(const QString &path)
{
    // Only the file name part is checked for a dot, so "dir.v2/song" still gets the extension
    // while "song.txt" does not; an empty path stays empty, so a cancel stays a cancel.
    if (path.isEmpty() || QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + QString::fromUtf16(texts::kDefaultExtension);
}

QString askOpenFileName(QWidget *owner, const QString &startFolder)
{
    if (const auto &handler = currentHandler())
        return handler(FilePromptKind::Open, startFolder);
    return runFileDialog(owner, FilePromptKind::Open, startFolder);
}

QString askSaveFileName(QWidget *owner, const QString &suggestedPath)
{
    const QString chosen = currentHandler() ? currentHandler()(FilePromptKind::SaveAs, suggestedPath)
                                            : runFileDialog(owner, FilePromptKind::SaveAs, suggestedPath);
    return withDefaultExtension(chosen);
}

FilePromptHandler setFilePromptHandler(FilePromptHandler handler)
{
    // The previous handler is returned so that the caller can restore it later.
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace narumo
