// The rectangle scroll dialog as a user meets it, through ScrollSet and
// ScrollChr.
#include "entry_point_user.h"
#include "scroll_dialog.h"

// ScrollSet fills the caller's buffer; the start command "@scroll(1,1,80,25,0,0,32) " has a length
// of 26.
extern "C" int ScrollSet(char *buf, int size);
extern "C" const char *ScrollChr(const char *arg);

using namespace dialog_test;
using text::CScrollDlg;

namespace {

QLineEdit *field(CScrollDlg &dialog, const QString &name) { return dialog.findChild<QLineEdit *>(name); }
QListWidget *colourList(CScrollDlg &dialog) { return dialog.findChild<QListWidget *>("colourList"); }

} // namespace

class ScrollDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The start state is the whole screen, the up direction and OK as default. The tab order holds
    // only the up button from the direction group, because the other directions are reached with
    // arrow keys.
    void okAtOnceScrollsTheWholeScreenUp()
    {
        const Outcome back = callWith<CScrollDlg>(ScrollSet, [](CScrollDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("矩形範囲スクロール"));
            QVERIFY(buttonCaptioned(&dialog, "上へ")->isChecked());
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            QCOMPARE(tabOrder(field(dialog, "leftEdit")),
                     QStringList({"leftEdit", "topEdit", "rightEdit", "bottomEdit", "upButton",
                                  "colourList", "reverseCheck", "fillEdit", "okButton",
                                  "cancelButton"}));
            QTest::keyClick(field(dialog, "leftEdit"), Qt::Key_Return);
        });
        // The fields are left, top, right, bottom, direction, colour and fill code: the whole
        // screen, direction 0, colour 0 and a blank, 32.
        QCOMPARE(back.text, QByteArray("@scroll(1,1,80,25,0,0,32) "));
        QCOMPARE(back.length, 26);
    }

    void eachDirectionGivesItsNumber_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("expected");
        // The directions give up 0, down 1, right 2 and left 3.
        QTest::newRow("up") << "上へ" << QByteArray("@scroll(1,1,80,25,0,0,32) ");
        QTest::newRow("down") << "下へ" << QByteArray("@scroll(1,1,80,25,1,0,32) ");
        QTest::newRow("right") << "右へ" << QByteArray("@scroll(1,1,80,25,2,0,32) ");
        QTest::newRow("left") << "左へ" << QByteArray("@scroll(1,1,80,25,3,0,32) ");
    }
    void eachDirectionGivesItsNumber()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, expected);
        const Outcome back = callWith<CScrollDlg>(ScrollSet, [&](CScrollDlg &dialog) {
            // Down is clicked first, so every row, up included, moves the choice away from another
            // direction instead of leaving the start value alone.
            click(buttonCaptioned(&dialog, "下へ"));
            click(buttonCaptioned(&dialog, button));
            pressOk(dialog);
        });
        QCOMPARE(back.text, expected);
    }

    void arrowKeysWalkTheDirectionsInTheirOrder()
    {
        const Outcome back = callWith<CScrollDlg>(ScrollSet, [](CScrollDlg &dialog) {
            QAbstractButton *up = buttonCaptioned(&dialog, "上へ");
            // Arrow keys move between radio buttons only in the active window.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            up->setFocus();
            QTRY_VERIFY(up->hasFocus());
            // Each Down checks the next direction in turn: down, then right, then left, which
            // gives 3. Return then presses OK.
            QTest::keyClick(up, Qt::Key_Down);
            QVERIFY(buttonCaptioned(&dialog, "下へ")->isChecked());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
            QVERIFY(buttonCaptioned(&dialog, "右へ")->isChecked());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(back.text, QByteArray("@scroll(1,1,80,25,3,0,32) "));
    }

    void everyParameterAsChosen()
    {
        // Green reversed gives colour 10, its index 2 plus 8, because reversing adds 8. Left gives
        // direction 3, and 'ｱ' gives fill code 177.
        const Outcome back = callWith<CScrollDlg>(ScrollSet, [](CScrollDlg &dialog) {
            retype(field(dialog, "leftEdit"), "2");
            retype(field(dialog, "topEdit"), "3");
            retype(field(dialog, "rightEdit"), "40");
            retype(field(dialog, "bottomEdit"), "12");
            click(buttonCaptioned(&dialog, "左へ"));
            clickItem(colourList(dialog), "緑");
            click(buttonCaptioned(&dialog, "反転"));
            retypeText(field(dialog, "fillEdit"), "ｱ");
            pressOk(dialog);
        });
        QCOMPARE(back.text, QByteArray("@scroll(2,3,40,12,3,10,177) "));
    }

    void aRectangleOutOfOrderIsRefused()
    {
        MessageRecorder messages;
        // A top of 20 below a bottom of 19 is refused. The dialog stays open and keeps the typed
        // top and the right direction.
        const Outcome back = callWith<CScrollDlg>(ScrollSet, [&](CScrollDlg &dialog) {
            retype(field(dialog, "topEdit"), "20");
            retype(field(dialog, "bottomEdit"), "19");
            click(buttonCaptioned(&dialog, "右へ"));
            pressOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(), QStringList("左上の位置が右下の位置より右か下にあります。"));
            QCOMPARE(messages.requests().first().caption, QString("矩形範囲スクロール"));
            QCOMPARE(field(dialog, "topEdit")->text(), QString("20"));
            QVERIFY(buttonCaptioned(&dialog, "右へ")->isChecked());
            // A bottom of 20 makes top and bottom equal, which is accepted, so one row is scrolled
            // right with direction 2.
            retype(field(dialog, "bottomEdit"), "20");
            pressOk(dialog);
        });
        QCOMPARE(back.text, QByteArray("@scroll(1,20,80,20,2,0,32) "));
    }

    void aDoubleByteFillCharacterIsRefused()
    {
        MessageRecorder messages;
        const Outcome back = callWith<CScrollDlg>(ScrollSet, [&](CScrollDlg &dialog) {
            // A double-byte fill is refused and the focus goes to the fill edit; '=' then gives
            // 61.
            retypeText(field(dialog, "fillEdit"), "□");
            pressOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(), QStringList("埋める文字は半角の1文字で指定してください。"));
            QCOMPARE(dialog.focusWidget(), field(dialog, "fillEdit"));
            retypeText(field(dialog, "fillEdit"), "=");
            pressOk(dialog);
        });
        QCOMPARE(back.text, QByteArray("@scroll(1,1,80,25,0,0,61) "));
    }

    void cancelHandsBackTheEmptyText_data() { addCancelRows(); }
    void cancelHandsBackTheEmptyText()
    {
        QFETCH(bool, byButton);
        // Choosing left before cancelling still gives an empty text and a length of 0.
        const HandBack back = callWithKeptBuffer<CScrollDlg>(ScrollSet, 256, [&](CScrollDlg &dialog) {
            click(buttonCaptioned(&dialog, "左へ"));
            cancel(&dialog, byButton);
        });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void chrTwinHandsBackTheStartValues()
    {
        // Pressing OK on the unchanged dialog makes ScrollChr return the start command.
        WhenShown<CScrollDlg> user([](CScrollDlg &dialog) { pressOk(dialog); });
        QCOMPARE(QByteArray(ScrollChr("ignored")), QByteArray("@scroll(1,1,80,25,0,0,32) "));
    }
};

QTEST_MAIN(ScrollDialogTest)
#include "scroll_dialog_test.moc"
