#include "dialog.h"

#include "list_width.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>

namespace frame {

CDialog::CDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

int CDialog::DoModal()
{
    // Taken before the dialog shows, which makes itself the active window.
    QWidget *const activeWindow = QApplication::activeWindow();
    m_ended = false;
    m_result = IDCANCEL;
    OnInitDialog();
    if (!m_ended) {
        fitListsToTheirItems();
        fixSizeAtLayout();
        // A dialog that placed itself (move() in OnInitDialog) stays there.
        if (!testAttribute(Qt::WA_Moved))
            centreOverActiveWindow(activeWindow);
        watchFirstFocus();
        startListsWithoutCurrentItem();
        // QDialog::exec() would block every other window of the process;
        // the host's windows must keep working while a command dialog is
        // open. A dialog opened from another one holds that one alone.
        setWindowModality(parentWidget() ? Qt::WindowModal : Qt::NonModal);
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        show();
        raise();
        activateWindow();
        loop.exec(QEventLoop::DialogExec);
    }
    hide();
    m_firstFocusPending = false;
    return m_result;
}

void CDialog::fixSizeAtLayout()
{
    if (layout()) {
        // The layout keeps the dialog at its size hint: not resizable, yet
        // still right when a label's text changes while it is open.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        layout()->activate();
    } else {
        setFixedSize(size().expandedTo(minimumSizeHint()));
    }
}

void CDialog::fitListsToTheirItems()
{
    // As the lists stand once the dialog has started: every item whole,
    // whatever the font.
    for (QComboBox *list : findChildren<QComboBox *>())
        fitToEveryItem(list);
}

void CDialog::centreOverActiveWindow(QWidget *activeWindow)
{
    const QRect over = activeWindow && activeWindow != this && activeWindow->isVisible()
        ? activeWindow->frameGeometry()
        : (screen() ? screen()->availableGeometry() : QRect());
    if (over.isValid())
        move(over.center() - rect().center());
}

void CDialog::watchFirstFocus()
{
    m_firstFocusPending = true;
    for (QWidget *child : findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(this);
}

void CDialog::startListsWithoutCurrentItem()
{
    // Qt makes the first item of a list current when the list gets the
    // focus, and paints it as if it were chosen, though nothing is; the
    // first Down then moves to the second item. A list that nothing is
    // chosen in starts with no current item, so that Down picks the first.
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>()) {
        if (view->selectionModel() && !view->selectionModel()->hasSelection()
            && !qobject_cast<QComboBox *>(view->parentWidget()))
            view->setCurrentIndex(QModelIndex());
    }
}

bool CDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_firstFocusPending && event->type() == QEvent::FocusIn) {
        m_firstFocusPending = false;
        // The edit that has the focus as the dialog opens holds its start
        // value selected, so that what the user types replaces it. Qt does
        // the same itself for an edit that Tab moves into.
        QLineEdit *edit = qobject_cast<QLineEdit *>(watched);
        if (auto *combo = qobject_cast<QComboBox *>(watched))
            edit = combo->lineEdit();
        if (edit && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            edit->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    DataExchange dx(saveAndValidate);
    DoDataExchange(dx);
    return true;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

void CDialog::DoDataExchange(DataExchange &) {}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

} // namespace frame
