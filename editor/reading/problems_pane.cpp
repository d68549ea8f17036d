/*
 * Lists the problems that ScriptProblems reports, keeps the status-bar count and the F8/Shift+F8
 * actions in step with them, and moves the view's selection to a chosen problem. fill() rebuilds
 * the rows whenever the problems change or the pane becomes visible. Each row keeps its index in
 * the problem list, and jumps and fixes look it up again in a fresh problems() list. A chosen fix
 * is not applied here: fixChosen carries the range and the replacement text to whoever listens.
 */
#include "problems_pane.h"

#include "cp932.h"
#include "script_problems.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace narumo {
namespace {

// The row's line, counted from 0. Jumps and fixes go by the index role instead.
constexpr int kLineRole = Qt::UserRole;
// The row's position in problems() as it stood when the rows were built.
constexpr int kIndexRole = Qt::UserRole + 1;

QString countText(int count)
{
    return QStringLiteral("問題: %1").arg(count);
}

} // namespace

ProblemsPane::ProblemsPane(ScriptProblems *problems, QPlainTextEdit *view, QWidget *parent)
    : QDockWidget(QStringLiteral("問題"), parent)
    , m_problems(problems)
    , m_view(view)
    , m_list(new QTreeWidget(this))
    , m_count(new QToolButton)
    , m_next(new QAction(QStringLiteral("次の問題(&N)"), this))
    , m_previous(new QAction(QStringLiteral("前の問題(&B)"), this))
{
    setObjectName(QStringLiteral("problemsPane"));
    m_list->setHeaderLabels({QStringLiteral("行"), QStringLiteral("内容")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setWidget(m_list);
    toggleViewAction()->setText(QStringLiteral("問題の一覧(&P)"));
    toggleViewAction()->setStatusTip(QStringLiteral("問題の一覧の表示/非表示"));

    m_count->setAutoRaise(true);
    m_count->setToolTip(QStringLiteral("問題の一覧を開く"));
    // Shows the pane even if it was closed, then brings it forward and gives the list focus so the
    // keyboard can step through the rows.
    connect(m_count, &QToolButton::clicked, this, [this] {
        show();
        raise();
        m_list->setFocus();
    });

    m_next->setShortcut(QKeySequence(Qt::Key_F8));
    m_previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    m_next->setStatusTip(QStringLiteral("カーソルの後の問題へ移動"));
    m_previous->setStatusTip(QStringLiteral("カーソルの前の問題へ移動"));
    connect(m_next, &QAction::triggered, this, &ProblemsPane::goToNext);
    connect(m_previous, &QAction::triggered, this, &ProblemsPane::goToPrevious);

    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &ProblemsPane::showFixMenu);
    // itemActivated comes with a double-click and with Enter.
    connect(m_list, &QTreeWidget::itemActivated, this, &ProblemsPane::jumpTo);
    connect(m_problems, &ScriptProblems::changed, this, &ProblemsPane::fill);
    // A hidden pane builds no rows, so rows are built as soon as it is shown.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            fill();
    });
    fill();
}

void ProblemsPane::fill()
{
    const int count = m_problems->count();
    m_count->setText(countText(count));
    // With no problems there is nowhere to step, so both actions are disabled.
    m_next->setEnabled(count > 0);
    m_previous->setEnabled(count > 0);
    // Typing changes the list at each key: rows are only rebuilt where
    // someone can see them.
    m_list->clear();
    if (isHidden())
        return;
    const QList<script::Problem> problems = m_problems->problems();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(problems.size());
    for (qsizetype i = 0; i < problems.size(); ++i) {
        // The line is shown from 1.
        auto *row = new QTreeWidgetItem({QString::number(problems[i].line + 1), problems[i].message});
        row->setData(0, kIndexRole, int(i));
        row->setData(0, kLineRole, problems[i].line);
        row->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        // An error: the player skips, misreads or stops; a note: it reads
        // the line in a way that may surprise.
        const bool error = problems[i].severity == script::Severity::Error;
        row->setIcon(1, QApplication::style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                                  : QStyle::SP_MessageBoxInformation));
        row->setToolTip(1, error ? QStringLiteral("エラー") : QStringLiteral("注意"));
        rows.append(row);
    }
    m_list->addTopLevelItems(rows);
}

void ProblemsPane::jumpTo(QTreeWidgetItem *item)
{
    const QList<script::Problem> problems = m_problems->problems();
    const int index = item->data(0, kIndexRole).toInt();
    // A row whose index is past the current list does nothing.
    if (index < 0 || index >= problems.size())
        return;
    // Selects the problem's range, then hands focus back to the text.
    m_view->setTextCursor(m_problems->selectionOf(problems[index]));
    m_view->setFocus();
}

void ProblemsPane::showFixMenu(const QPoint &position)
{
    QTreeWidgetItem *item = m_list->itemAt(position);
    const QList<script::Problem> problems = m_problems->problems();
    // A right-click away from any row gives -1, which shows no menu, and so does a problem with no
    // fix.
    const int index = item ? item->data(0, kIndexRole).toInt() : -1;
    if (index < 0 || index >= problems.size() || !problems[index].fix)
        return;
    const script::Fix fix = *problems[index].fix;
    // A copy of the problem with the fix's range lets selectionOf turn the range the fix replaces
    // into a cursor.
    script::Problem fixed = problems[index];
    fixed.range = fix.range;
    const QTextCursor range = m_problems->selectionOf(fixed);
    QMenu menu;
    connect(menu.addAction(fix.label), &QAction::triggered, this,
            [this, range, replacement = cp932::decode(fix.replacement)] { emit fixChosen(range, replacement); });
    // The menu is modal and lives only until it is chosen from or dismissed.
    menu.exec(m_list->viewport()->mapToGlobal(position));
}

void ProblemsPane::goToNext()
{
    // Nothing happens when there is no problem after the caret.
    if (const auto problem = m_problems->next(m_view->textCursor()))
        m_view->setTextCursor(m_problems->selectionOf(*problem));
}

void ProblemsPane::goToPrevious()
{
    if (const auto problem = m_problems->previous(m_view->textCursor()))
        m_view->setTextCursor(m_problems->selectionOf(*problem));
}

} // namespace narumo
