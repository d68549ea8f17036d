// Files dropped onto the script's edit are opened, one after another, as
// the File menu's Open would: a modified script is offered for saving
// first. Text dropped onto the edit is left to the edit.
#pragma once

#include <QObject>
#include <QStringList>

class CNarumoDoc;
class QAbstractScrollArea;

namespace narumo {

class CommandCallGate;

class DroppedFiles : public QObject {
    Q_OBJECT
public:
    // The document is replaced only when no Input command's call is in
    // progress (the gate).
    DroppedFiles(QAbstractScrollArea *edit, CNarumoDoc *document, CommandCallGate &gate);

    void OnDropFiles(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OpenDroppedFile(const QString &path);

    CNarumoDoc *m_document;
    CommandCallGate &m_gate;
};

} // namespace narumo
