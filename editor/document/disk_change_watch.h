// Tells the document to look at its file on disk when that can matter to
// the user: when the main window becomes active again (the user may have
// changed the file elsewhere meanwhile), and when the file changes while
// the window is active.
#pragma once

#include <QObject>
#include <QTimer>

class CNarumoDoc;
class QFileSystemWatcher;
class QWidget;

namespace narumo {

class CommandCallGate;

class DiskChangeWatch : public QObject {
    Q_OBJECT
public:
    // Reloading replaces the text, so it waits while an Input command's
    // call is in progress (the gate).
    DiskChangeWatch(QWidget *window, CNarumoDoc *document, CommandCallGate &gate);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WatchDocumentPath();
    void CheckSoon();

    QWidget *m_window;
    CNarumoDoc *m_document;
    CommandCallGate &m_gate;
    QFileSystemWatcher *m_watcher;
    // Another program's save comes as several changes in a row; the file
    // is looked at once they have settled.
    QTimer m_settle;
};

} // namespace narumo
