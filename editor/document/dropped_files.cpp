/*
 * Watches drag and drop on the edit's viewport. A drag that carries URLs is accepted, and a drop's
 * local file paths go to OnDropFiles, which opens them through the gate once no Input command call
 * is running. Each file is opened in turn after SaveModified, so cancelling the save question
 * skips only that file. Drags without URLs fall through to the edit's own handling.
 */
#include "dropped_files.h"

#include "command_call_gate.h"
#include "narumo_doc.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace narumo {

DroppedFiles::DroppedFiles(QAbstractScrollArea *edit, CNarumoDoc *document, CommandCallGate &gate)
    : QObject(edit), m_document(document), m_gate(gate)
{
    edit->setAcceptDrops(true);
    // Drops land on the scroll area's viewport.
    edit->viewport()->setAcceptDrops(true);
    edit->viewport()->installEventFilter(this);
}

bool DroppedFiles::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!drag->mimeData()->hasUrls())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasUrls())
            break;
        // Non-local URLs are left out; the drop is still accepted when none remain, and
        // OnDropFiles then opens nothing.
        QStringList paths;
        for (const QUrl &url : drop->mimeData()->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        drop->acceptProposedAction();
        OnDropFiles(paths);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DroppedFiles::OnDropFiles(const QStringList &paths)
{
    // The paths are captured by value, so the list outlives the drop event if the call is
    // deferred.
    m_gate.runWhenIdle([this, paths] {
        for (const QString &path : paths)
            OpenDroppedFile(path);
    });
}

void DroppedFiles::OpenDroppedFile(const QString &path)
{
    if (!m_document->SaveModified())
        return;
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    // Passing AddToRecentFiles::No means no recentFileUsed is emitted for a dropped file, though
    // the title still changes.
    if (m_document->OnOpenDocument(fullPath))
        m_document->SetPathName(fullPath, CNarumoDoc::AddToRecentFiles::No);
}

} // namespace narumo
