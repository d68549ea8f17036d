// The choice among several recovery copies at start-up (several editors
// that crashed, perhaps on the same script): each with its file, the time
// it was written to the second and its first changed line, newest first.
// One is restored and the others are kept for the next start; any of them
// may be deleted first.
#pragma once

#include "recovery_store.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace narumo {

class RecoveryChooser : public QDialog {
    Q_OBJECT
public:
    RecoveryChooser(RecoveryStore &store, QList<OrphanCopy> copies, QWidget *parent = nullptr);

    // The copy chosen to restore once exec() returned Accepted.
    const OrphanCopy *chosen() const;

private:
    void ShowSelected();
    void DeleteSelected();
    int SelectedRow() const;
    bool SelectedIsWarned() const;

    RecoveryStore &m_store;
    QList<OrphanCopy> m_copies;
    QTreeWidget *m_list;
    QLabel *m_details;
    QPushButton *m_restore;
    QPushButton *m_delete;
    QPushButton *m_later;
};

} // namespace narumo
