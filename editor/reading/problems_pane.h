// The dockable list of the script's problems, one row each (line,
// message); double-click or Enter selects the problem in the view. F8 and
// Shift+F8 step to the next and previous problem from the caret, and a
// status-bar button shows the count and opens the pane.
#pragma once

#include <QDockWidget>
#include <QTextCursor>

class QAction;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace narumo {

class ScriptProblems;

class ProblemsPane : public QDockWidget {
    Q_OBJECT
public:
    ProblemsPane(ScriptProblems *problems, QPlainTextEdit *view, QWidget *parent = nullptr);

    QAction *nextAction() const { return m_next; }
    QAction *previousAction() const { return m_previous; }
    // "問題: N", for the status bar; a click opens the pane.
    QToolButton *countButton() const { return m_count; }
    QTreeWidget *list() const { return m_list; }

    void goToNext();
    void goToPrevious();

signals:
    // The user chose a problem's fix: the text of the range is to be
    // replaced, through the script's own input path.
    void fixChosen(const QTextCursor &range, const QString &replacement);

private:
    void showFixMenu(const QPoint &position);
    void fill();
    void jumpTo(QTreeWidgetItem *item);

    ScriptProblems *m_problems;
    QPlainTextEdit *m_view;
    QTreeWidget *m_list;
    QToolButton *m_count;
    QAction *m_next;
    QAction *m_previous;
};

} // namespace narumo
