/*
 * Shows the orphaned copies one row each, in the order given, and keeps row i matched to
 * m_copies[i]; SelectedRow(), chosen() and DeleteSelected() all rely on that index. Each row keeps
 * its full description in column 0's user-role data for the details label. A warning is marked by
 * an icon in the Path column, which SelectedIsWarned() reads back. The dialog accepts through the
 * Restore button or by activating an unwarned row. It rejects through Later or when the last copy
 * is deleted.
 */
#include "recovery_chooser.h"

#include "message_box.h"
#include "recovery_description.h"
#include "recovery_offer.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace narumo {
namespace {

// Column indices in header order; the warning icon and the tooltip go in Path.
enum Column { WrittenAt, Path, Size, FirstChange };

} // namespace

RecoveryChooser::RecoveryChooser(RecoveryStore &store, QList<OrphanCopy> copies, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_copies(std::move(copies))
    , m_list(new QTreeWidget(this))
    , m_details(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Narumo"));
    auto *question = new QLabel(QString::fromUtf16(messages::kRestoreQuestion) + QStringLiteral("\n")
                                    + QStringLiteral("復元するものを選んでください。ほかのものは次回の起動まで残ります。"),
                                this);
    m_list->setObjectName(QStringLiteral("copies"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("記録した時刻"), QStringLiteral("ﾌｧｲﾙ"), QStringLiteral("ｻｲｽﾞ"),
                             QStringLiteral("最初の変更")});
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // describeCopy reads each named script from disk to compare it with the copy, so building the
    // list costs one file read per copy that has a path.
    for (const OrphanCopy &orphan : m_copies) {
        const CopyDescription description = describeCopy(orphan.copy);
        auto *item = new QTreeWidgetItem(m_list, {description.writtenAt, description.path, description.size,
                                                  description.firstChange});
        // The full text is stored on the item, so a change of selection only copies it into the
        // label and does not describe the copy again.
        item->setData(0, Qt::UserRole, description.text());
        // The icon is the only mark of a warning kept on the row; SelectedIsWarned() tests the
        // icon, not the description.
        if (!description.warning.isEmpty())
            item->setIcon(Path, warningIcon);
        item->setToolTip(Path, description.path);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setWordWrap(true);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(this);
    m_restore = buttons->addButton(QStringLiteral("復元(&R)"), QDialogButtonBox::AcceptRole);
    m_restore->setObjectName(QStringLiteral("restore"));
    m_delete = buttons->addButton(QStringLiteral("削除(&D)"), QDialogButtonBox::ActionRole);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_later = buttons->addButton(QStringLiteral("あとで(&L)"), QDialogButtonBox::RejectRole);
    m_later->setObjectName(QStringLiteral("later"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &RecoveryChooser::DeleteSelected);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &RecoveryChooser::ShowSelected);
    // Activating a row by double click or Enter restores it only when it carries no warning; a
    // warned row needs the Restore button.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] {
        if (SelectedRow() >= 0 && !SelectedIsWarned())
            accept();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_details);
    layout->addWidget(buttons);
    resize(760, 360);
    m_list->setCurrentItem(m_list->topLevelItem(0));
    // Also called directly, so the buttons and the default are set even when there is no first
    // row, the current item stays null and no change signal comes.
    ShowSelected();
}

int RecoveryChooser::SelectedRow() const
{
    // -1 when nothing is current; otherwise the row, which is also the index into m_copies.
    return m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
}

const OrphanCopy *RecoveryChooser::chosen() const
{
    const int row = SelectedRow();
    // Null unless the dialog was accepted with a row current; the pointer points into m_copies,
    // which the dialog owns.
    return result() == Accepted && row >= 0 ? &m_copies[row] : nullptr;
}

void RecoveryChooser::ShowSelected()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    m_details->setText(item ? item->data(0, Qt::UserRole).toString() : QString());
    m_restore->setEnabled(item != nullptr);
    m_delete->setEnabled(item != nullptr);
    // A copy with a warning is restored only by a deliberate click: Enter
    // then keeps every copy for later.
    const bool warned = SelectedIsWarned();
    m_restore->setDefault(!warned);
    m_later->setDefault(warned);
}

bool RecoveryChooser::SelectedIsWarned() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // A null item counts as unwarned.
    return item && !item->icon(Path).isNull();
}

void RecoveryChooser::DeleteSelected()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The copy leaves the list only after the store has discarded it; on failure the row stays and
    // the store's reason is shown.
    if (!m_store.discard(m_copies[row])) {
        frame::messageBox(this, m_store.lastFailure(), {}, frame::MessageButtons::Ok, frame::MessageIcon::Warning);
        return;
    }
    // Copy and row are removed at the same index, which keeps them matched.
    m_copies.removeAt(row);
    delete m_list->takeTopLevelItem(row);
    // With no copies left there is nothing to restore, so the dialog closes as rejected.
    if (m_copies.isEmpty())
        reject();
}

} // namespace narumo
