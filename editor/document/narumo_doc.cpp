/*
 * Implements the document's file life cycle over the view's byte text. Open, reload, restore and
 * save each go through readScriptFile or writeScriptFile, then set both m_fileStamp and
 * m_toldStamp to the stamp of what was read or written. CheckFileOnDisk and ConfirmOverwrite
 * compare a fresh FileStamp against these two: m_fileStamp answers whether the disk still holds
 * the document's file, and m_toldStamp stops one change from being reported twice. m_checkingDisk
 * blocks a second check while a question box is open. DoSave drives both Save and Save As, asking
 * for a path only when none is given.
 */
#include "narumo_doc.h"

#include "command_texts.h"
#include "file_prompt.h"
#include "message_box.h"
#include "narumo_view.h"
#include "script_file.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTextDocument>

using namespace narumo;

namespace {

void showFileError(QWidget *owner, const QString &message)
{
    // The box is parented to the owner's top-level window, or to nothing when there is no owner.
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
    // The flag lives in the view's QTextDocument, so edits, and undoing back to the saved state,
    // change it without going through this class.
    return m_view->document()->isModified();
}

void CNarumoDoc::SetModifiedFlag(bool modified)
{
    m_view->document()->setModified(modified);
}

void CNarumoDoc::SetPathName(const QString &path, AddToRecentFiles add)
{
    // Stored absolute, so that the comparisons with absoluteFilePath() in ConfirmOverwrite match.
    m_pathName = QFileInfo(path).absoluteFilePath();
    emit titleChanged(GetTitle());
    if (add == AddToRecentFiles::Yes)
        emit recentFileUsed(m_pathName);
}

bool CNarumoDoc::OnNewDocument()
{
    // Emitted before the view is emptied, so listeners still see the old script.
    emit aboutToCloseScript();
    m_view->SetScriptBytes({});
    m_pathName.clear();
    // A new script has no file; with the path empty, CheckFileOnDisk returns at once.
    m_fileStamp = m_toldStamp = {};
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
    emit aboutToCloseScript();
    m_view->SetScriptBytes(read.bytes);
    m_fileStamp = m_toldStamp = read.stamp;
    // The path and title are not set here; a caller that keeps the file, such as a drop, calls
    // SetPathName afterwards.
    emit scriptOpened(QFileInfo(path).absoluteFilePath());
    return true;
}

void CNarumoDoc::OnCloseDocument()
{
    emit aboutToCloseScript();
}

bool CNarumoDoc::OnSaveDocument(const QString &path)
{
    if (!ConfirmOverwrite(path))
        return false;
    const ScriptWriteResult written = writeScriptFile(path, m_view->GetScriptBytes(),
                                                      [this] { emit inPlaceWriteStarting(); });
    if (!written.ok()) {
        // Listeners are told of the half-written file before the message box blocks.
        if (written.partlyWritten)
            emit saveBrokeOff();
        showFileError(m_view, written.error);
        return false;
    }
    // Both stamps follow the written file, so the document's own save is never later reported as
    // an outside change.
    m_fileStamp = m_toldStamp = written.stamp;
    SetModifiedFlag(false);
    return true;
}

bool CNarumoDoc::ConfirmOverwrite(const QString &path)
{
    // Another file chosen with Save As was confirmed in the file dialog.
    if (m_pathName.isEmpty() || QFileInfo(path).absoluteFilePath() != m_pathName)
        return true;
    // A missing file, or one still holding what was read or saved, is written without asking.
    const FileStamp onDisk = FileStamp::of(path);
    if (!onDisk.exists || IsStillTheFileRead(onDisk))
        return true;
    // Recording the state as told means that, whatever the answer, CheckFileOnDisk will not ask
    // about this same change again.
    m_toldStamp = onDisk;
    const QScopedValueRollback<bool> checking(m_checkingDisk, true);
    return frame::messageBox(m_view->window(),
                             messages::kChangedOnDiskOverwrite.arg(QDir::toNativeSeparators(path)), {},
                             frame::MessageButtons::YesNo, frame::MessageIcon::Warning)
        == frame::IDYES;
}

void CNarumoDoc::CheckFileOnDisk()
{
    if (m_pathName.isEmpty() || m_checkingDisk)
        return;
    const FileStamp onDisk = FileStamp::of(m_pathName);
    // For example, after the user answers No to a reload, m_toldStamp holds that state, so later
    // checks stay silent until the file changes again.
    if (onDisk.sameStateAs(m_toldStamp) || IsStillTheFileRead(onDisk))
        return;
    m_toldStamp = onDisk;
    // The question takes the focus; coming back to the window must not
    // ask again.
    const QScopedValueRollback<bool> checking(m_checkingDisk, true);
    const QString shownPath = QDir::toNativeSeparators(m_pathName);
    if (!onDisk.exists) {
        // Marked modified so that SaveModified asks before closing, and the text is not lost along
        // with the file.
        SetModifiedFlag(true);
        showFileError(m_view, messages::kRemovedOnDisk.arg(shownPath));
        return;
    }
    // Reloading over unsaved text (typed, or restored after a crash) throws
    // it away: Enter must keep it.
    const bool modified = IsModified();
    const QString question = modified ? messages::kChangedOnDiskReloadModified : messages::kChangedOnDiskReload;
    const int answer = frame::messageBox(m_view->window(), question.arg(shownPath), {},
                                         frame::MessageButtons::YesNo, frame::MessageIcon::Question,
                                         modified ? frame::IDNO : frame::IDYES);
    if (answer == frame::IDYES)
        Reload();
}

bool CNarumoDoc::IsStillTheFileRead(const FileStamp &onDisk)
{
    if (!fileIsAsRecorded(m_fileStamp, onDisk, m_pathName))
        return false;
    // Only its status changed: the bytes need not be compared again until
    // it changes once more.
    QByteArray digest = std::move(m_fileStamp.digest);
    m_fileStamp = onDisk;
    m_fileStamp.digest = std::move(digest);
    return true;
}

void CNarumoDoc::Reload()
{
    // Unlike OnOpenDocument, this sends no aboutToCloseScript or scriptOpened signal, and the path
    // stays the same.
    const ScriptReadResult read = readScriptFile(m_pathName);
    if (!read.ok) {
        showFileError(m_view, read.error);
        return;
    }
    // SetScriptBytes leaves the document unmodified, so a reload also clears the modified flag.
    m_view->SetScriptBytes(read.bytes);
    m_fileStamp = m_toldStamp = read.stamp;
}

void CNarumoDoc::RestoreText(const QString &path, const QByteArray &bytes, const FileStamp &stamp)
{
    m_view->SetScriptBytes(bytes);
    m_fileStamp = m_toldStamp = stamp;
    if (path.isEmpty()) {
        m_pathName.clear();
        emit titleChanged(GetTitle());
    } else {
        SetPathName(path, AddToRecentFiles::No);
    }
    // Set last, after SetScriptBytes has cleared it, so that the restored text counts as unsaved.
    SetModifiedFlag(true);
}

bool CNarumoDoc::DoSave(const QString &path)
{
    QString target = path;
    if (target.isEmpty()) {
        // An untitled document suggests its title as the name, which the save prompt turns into
        // title plus the default extension.
        target = askSaveFileName(m_view->window(), m_pathName.isEmpty()
                                                       ? GetTitle()
                                                       : m_pathName);
        if (target.isEmpty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // Save As always sets the path, so even an unchanged path is emitted again as a recent file;
    // Save to the current path leaves it alone.
    if (target != m_pathName || path.isEmpty())
        SetPathName(target);
    return true;
}

bool CNarumoDoc::DoFileSave()
{
    // With no path yet, DoSave asks for one just as Save As does.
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
    // No discards the changes and returns true; on Yes, a failed or cancelled save returns false,
    // just as Cancel does.
    if (answer == frame::IDCANCEL)
        return false;
    if (answer == frame::IDYES)
        return DoFileSave();
    return true;
}
