// A problem that one edit puts right offers that edit in the problems
// pane's context menu; choosing it changes the script's bytes through the
// view, as one step that undo takes back.
#include "editor_session.h"

#include "problems_pane.h"

#include <QMenu>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>

using namespace narumo;
using namespace narumo::testing;

class ProblemFixTest : public QObject {
    Q_OBJECT

private slots:
    void aBlankBeforeTheCommandIsRemovedFromTheMenu()
    {
        EditorSession session("@wait(1,0) \r\n  @gcls(1)\r\n");
        QVERIFY(session.start());
        ProblemsPane *pane = session.frame()->Problems();
        QTest::mouseClick(pane->countButton(), Qt::LeftButton);
        QTreeWidget *list = pane->list();
        QCOMPARE(list->topLevelItemCount(), 1);

        // The menu opens on the row; the user takes its one item.
        QString offered;
        QTimer::singleShot(0, this, [&offered] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || menu->actions().isEmpty())
                return;
            offered = menu->actions().first()->text();
            menu->actions().first()->trigger();
            menu->close();
        });
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        emit list->customContextMenuRequested(row.center());

        QVERIFY(!offered.isEmpty());
        QCOMPARE(session.view()->GetScriptBytes(), QByteArray("@wait(1,0) \r\n@gcls(1)\r\n"));
        QCOMPARE(list->topLevelItemCount(), 0);
        session.view()->undo();
        QCOMPARE(session.view()->GetScriptBytes(), QByteArray("@wait(1,0) \r\n  @gcls(1)\r\n"));
    }
};

QTEST_MAIN(ProblemFixTest)
#include "problem_fix_test.moc"
