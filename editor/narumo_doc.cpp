/*
 * Keeps the script's path and title while the view holds the text. Opening and saving move raw
 * bytes between the view and the script file helpers, and the modified flag is the view's own text
 * document flag. Save and Save As both go through DoSave, which asks for a path only when given
 * none, then writes, then records the path. SaveModified asks its save question before the caller
 * may discard edits. A file error is shown in a warning box and leaves the path as it was.
 */
#include "narumo_doc.h"

#include "command_texts.h"
#include "file_prompt.h"
#include "message_box.h"
#include "narumo_view.h"
#include "script_file.h"

#include <QFileInfo>
#include <QTextDocument>

using namespace narumo;

namespace {

void showFileError(QWidget *owner, const QString &message)
{
    // The box is parented to the widget's top-level window rather than to the widget itself; with
    // no owner it gets no parent.
    frame::messageBox(owner ? owner->window() : nullptr, message, {}, frame::MessageButtons::Ok,
                      frame::MessageIcon::Warning);
}

} // namespace

CNarumoDoc::CNarumoDoc(CNarumoView *view, QObject *parent)
    : QObject(parent), m_view(view)
{
    m_view->SetDocument(this);
}

QString CNarumoDoc::GetTitle() const
{
    return m_pathName.isEmpty() ? QString::fromUtf16(texts::kUntitled)
                                : QFileInfo(m_pathName).fileName();
}

bool CNarumoDoc::IsModified() const
{
    // There is no flag of its own here: the view's text document tracks the edits.
    return m_view->document()->isModified();
}

void CNarumoDoc::SetModifiedFlag(bool modified)
{
    m_view->document()->setModified(modified);
}

void CNarumoDoc::SetPathName(const QString &path, AddToRecentFiles add)
{
    // The path is stored absolute, so the comparison with the target in DoSave and the recent-file
    // entry do not depend on how the path was given.
    m_pathName = QFileInfo(path).absoluteFilePath();
    emit titleChanged(GetTitle());
    if (add == AddToRecentFiles::Yes)
        emit recentFileUsed(m_pathName);
}

bool CNarumoDoc::OnNewDocument()
{
    m_view->SetScriptBytes({});
    // The path is cleared before the signal, so GetTitle gives the untitled text.
    m_pathName.clear();
    emit titleChanged(GetTitle());
    return true;
}

bool CNarumoDoc::OnOpenDocument(const QString &path)
{
    // The file is read whole before anything of the document changes.
    const ScriptReadResult read = readScriptFile(path);
    if (!read.ok) {
        showFileError(m_view, read.error);
        return false;
    }
    // The view's text changes only after a whole successful read; the path is not set here.
    m_view->SetScriptBytes(read.bytes);
    return true;
}

bool CNarumoDoc::OnSaveDocument(const QString &path)
{
    const QString error = writeScriptFile(path, m_view->GetScriptBytes());
    if (!error.isEmpty()) {
        showFileError(m_view, error);
        return false;
    }
    // The flag is cleared only after the write succeeded, so a failed save leaves the document
    // marked modified.
    SetModifiedFlag(false);
    return true;
}

bool CNarumoDoc::DoSave(const QString &path)
{
    QString target = path;
    if (target.isEmpty()) {
        target = askSaveFileName(m_view->window(), m_pathName.isEmpty()
                                                       ? GetTitle()
                                                       : m_pathName);
        // Cancelling the file dialog counts as a failed save.
        if (target.isEmpty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // Save As sets the path even when it is unchanged, so the title is emitted and the file
    // reported as used; a plain Save to the current path changes nothing.
    if (target != m_pathName || path.isEmpty())
        SetPathName(target);
    return true;
}

bool CNarumoDoc::DoFileSave()
{
    return DoSave(m_pathName);
}

bool CNarumoDoc::DoSaveAs()
{
    return DoSave({});
}

bool CNarumoDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const int answer = frame::messageBox(
        m_view->window(), QString::fromUtf16(texts::kSaveChanges).arg(GetTitle()), {},
        frame::MessageButtons::YesNoCancel, frame::MessageIcon::Warning);
    // Cancel stops the caller. Yes returns the save's own result, so a failed or cancelled save
    // also stops it. No lets the changes go.
    if (answer == frame::IDCANCEL)
        return false;
    if (answer == frame::IDYES)
        return DoFileSave();
    return true;
}
