/*
 * Asks the document to check its file on disk when the file changes while the window is active,
 * and whenever the window is activated. Changes made while the window is inactive are therefore
 * picked up at its next activation. Each check waits on the command call gate, so it never runs
 * during a library call.
 */
#include "disk_change_watch.h"

#include "command_call_gate.h"
#include "narumo_doc.h"

#include <QEvent>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QWidget>

namespace narumo {
namespace {

constexpr int kSettleMilliseconds = 300;

} // namespace

DiskChangeWatch::DiskChangeWatch(QWidget *window, CNarumoDoc *document, CommandCallGate &gate)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_gate(gate)
    , m_watcher(new QFileSystemWatcher(this))
{
    // Each change or activation restarts the single-shot timer, so a burst of them leads to one
    // check 300 ms after the last.
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &DiskChangeWatch::CheckSoon);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // A file replaced by a rename is no longer the watched one.
        WatchDocumentPath();
        if (m_window->isActiveWindow())
            m_settle.start();
    });
    connect(m_document, &CNarumoDoc::titleChanged, this, &DiskChangeWatch::WatchDocumentPath);
    m_window->installEventFilter(this);
    WatchDocumentPath();
}

bool DiskChangeWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowActivate)
        m_settle.start();
    return QObject::eventFilter(watched, event);
}

void DiskChangeWatch::WatchDocumentPath()
{
    // Earlier paths are dropped so only the current document's file is watched. Adding the path
    // again picks up a file replaced by a rename.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    const QString path = m_document->GetPathName();
    if (!path.isEmpty())
        m_watcher->addPath(path);
}

void DiskChangeWatch::CheckSoon()
{
    // A guarded pointer, because the action may run after the call gate is idle, when the document
    // may already be gone.
    QPointer<CNarumoDoc> document(m_document);
    m_gate.runWhenIdle([document] {
        if (document)
            document->CheckFileOnDisk();
    });
}

} // namespace narumo
