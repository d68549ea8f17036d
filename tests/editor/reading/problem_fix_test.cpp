// A problem that one edit puts right offers that edit in the problems
// pane's context menu; choosing it changes the script's bytes through the
// view, as one step that undo takes back.
#include "editor_session.h"

#include "mag_writer.h"
#include "problems_pane.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QTreeWidget>

using namespace narumo;
using namespace narumo::testing;

namespace {

// Opens the problems list, then the context menu on a row, and takes the
// menu's one item, as a user would; returns the item's text.
QString takeFix(EditorSession &session, int rowIndex, QObject *context)
{
    ProblemsPane *pane = session.frame()->Problems();
    QTest::mouseClick(pane->countButton(), Qt::LeftButton);
    QTreeWidget *list = pane->list();
    if (rowIndex >= list->topLevelItemCount())
        return {};
    QString offered;
    QTimer::singleShot(0, context, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || menu->actions().isEmpty())
            return;
        offered = menu->actions().first()->text();
        menu->actions().first()->trigger();
        menu->close();
    });
    const QRect row = list->visualItemRect(list->topLevelItem(rowIndex));
    emit list->customContextMenuRequested(row.center());
    return offered;
}

} // namespace

class ProblemFixTest : public QObject {
    Q_OBJECT

private slots:
    // A picture named in another case than the disk spells it, which a
    // player does not find: the fix names it as on the disk, and the note
    // goes once the file is found.
    void aPictureNameTakesTheCaseOfItsFile()
    {
        EditorSession session("@mag(SMALL.MAG,0,0,1,0) \r\n");
        picture::MagImage image;
        image.width = 8;
        image.height = 1;
        image.pixels.assign(8, 1);
        QFile file(QFileInfo(session.scriptPath()).dir().filePath("small.mag"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(picture::writeMag(image).bytes);
        file.close();
        QVERIFY(session.start());
        QTRY_COMPARE(session.view()->Problems()->count(), 1);
        QCOMPARE(takeFix(session, 0, this), QString("ﾌｧｲﾙ名を「small.mag」にする"));
        QCOMPARE(session.view()->GetScriptBytes(), QByteArray("@mag(small.mag,0,0,1,0) \r\n"));
        QTRY_COMPARE(session.view()->Problems()->count(), 0);
    }

    void aBlankBeforeTheCommandIsRemovedFromTheMenu()
    {
        EditorSession session("@wait(1,0) \r\n  @gcls(1)\r\n");
        QVERIFY(session.start());
        QVERIFY(!takeFix(session, 0, this).isEmpty());
        QCOMPARE(session.view()->GetScriptBytes(), QByteArray("@wait(1,0) \r\n@gcls(1)\r\n"));
        QCOMPARE(session.frame()->Problems()->list()->topLevelItemCount(), 0);
        session.view()->undo();
        QCOMPARE(session.view()->GetScriptBytes(), QByteArray("@wait(1,0) \r\n  @gcls(1)\r\n"));
    }

    // A line too long for a player is split before the command that the
    // cut would break: a real line end, so that the view has a line more.
    void aLongLineIsSplitIntoTwoLines()
    {
        QByteArray line;
        for (int i = 0; i < 9; ++i)
            line += "@gline(100,100,200,200,7,0,0);";
        EditorSession session(line + "\r\n");
        QVERIFY(session.start());
        QCOMPARE(session.view()->document()->blockCount(), 2);
        // The eighth command is cut short (the first problem); the second
        // is the line's length, whose fix moves that command on.
        QCOMPARE(takeFix(session, 1, this), QString("ここで行を分ける"));
        const QByteArray bytes = session.view()->GetScriptBytes();
        QCOMPARE(session.view()->document()->blockCount(), 3);
        QCOMPARE(bytes.count("\r\n"), 2);
        QCOMPARE(bytes.count('\n'), 2);
        const QByteArray first = bytes.left(bytes.indexOf("\r\n"));
        QVERIFY(first.size() + 2 <= 254);
        QVERIFY(first.endsWith(";"));
        QCOMPARE(session.frame()->Problems()->list()->topLevelItemCount(), 0);
    }

    // A CR alone ends a line in the view but not for a player: the note
    // stays while the line is edited, and its fix makes the line end CR LF.
    void aLoneCrLineEndBecomesCrLf()
    {
        EditorSession session("ABCDEFGH\rxy\r\n");
        QVERIFY(session.start());
        QCOMPARE(session.view()->document()->blockCount(), 3);
        const auto problemCount = [&session] { return session.view()->Problems()->problems().size(); };
        QTRY_COMPARE(problemCount(), 1);
        QTextCursor cursor(session.view()->document()->firstBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        session.view()->setTextCursor(cursor);
        QTest::keyClicks(session.view(), "I");
        QCOMPARE(session.view()->GetScriptBytes(), QByteArray("ABCDEFGHI\rxy\r\n"));
        QTRY_COMPARE(problemCount(), 1);
        QCOMPARE(takeFix(session, 0, this), QString("CR LF の改行にする"));
        QCOMPARE(session.view()->GetScriptBytes(), QByteArray("ABCDEFGHI\r\nxy\r\n"));
        QCOMPARE(session.view()->document()->blockCount(), 3);
        QTRY_COMPARE(problemCount(), 0);
    }
};

QTEST_MAIN(ProblemFixTest)
#include "problem_fix_test.moc"
