// The rectangle clear dialog as a user meets it, through TclsSet and TclsChr.
#include "entry_point_user.h"
#include "tcls_dialog.h"

#include <QLabel>

// TclsSet fills the caller's buffer; the start command has 22 characters and needs 23 bytes with
// its terminating zero.
extern "C" int TclsSet(char *buf, int size);
extern "C" const char *TclsChr(const char *arg);

using namespace dialog_test;
using text::CTclsDlg;

namespace {

// Edits and the colour list are found by object name.
QLineEdit *field(CTclsDlg &dialog, const QString &name) { return dialog.findChild<QLineEdit *>(name); }
QListWidget *colourList(CTclsDlg &dialog) { return dialog.findChild<QListWidget *>("colourList"); }

// Types the four corners and the fill character; a null text leaves its
// edit as it is.
void fillIn(CTclsDlg &dialog, const QStringList &corners, const QString &fill = {})
{
    // Corners go into the edits in the order left, top, right, bottom, and a shorter list leaves
    // the later edits alone. A null string skips its edit, but an empty non-null string clears it,
    // as the "bottom empty" row needs.
    const QStringList edits = {"leftEdit", "topEdit", "rightEdit", "bottomEdit"};
    for (int i = 0; i < corners.size(); ++i)
        if (!corners[i].isNull())
            retype(field(dialog, edits[i]), corners[i]);
    // The fill edit takes its text through retypeText; a null fill leaves the blank it starts
    // with.
    if (!fill.isNull())
        retypeText(field(dialog, "fillEdit"), fill);
}

} // namespace

class TclsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okAtOnceClearsTheWholeScreenWithBlanks()
    {
        // The start state is the whole screen, black, no reverse and a blank fill whose code label
        // reads 32. Unlike the scroll dialog, the tab order has no direction group.
        const Outcome back = callWith<CTclsDlg>(TclsSet, [](CTclsDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("矩形範囲消去"));
            QStringList corners;
            for (const char *name : {"leftEdit", "topEdit", "rightEdit", "bottomEdit"})
                corners.append(field(dialog, name)->text());
            QCOMPARE(corners, QStringList({"1", "1", "80", "25"}));
            QCOMPARE(colourList(dialog)->selectedItems().first()->text(), QString("黒"));
            QVERIFY(!buttonCaptioned(&dialog, "反転")->isChecked());
            QCOMPARE(field(dialog, "fillEdit")->text(), QString(" "));
            QCOMPARE(dialog.findChild<QLabel *>("fillCodeLabel")->text(), QString("コード 32"));
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            QCOMPARE(tabOrder(field(dialog, "leftEdit")),
                     QStringList({"leftEdit", "topEdit", "rightEdit", "bottomEdit", "colourList",
                                  "reverseCheck", "fillEdit", "okButton", "cancelButton"}));
            QTest::keyClick(field(dialog, "leftEdit"), Qt::Key_Return);
        });
        // The fields are left, top, right, bottom, colour and fill code.
        QCOMPARE(back.text, QByteArray("@tcls(1,1,80,25,0,32) "));
        QCOMPARE(back.length, 22);
    }

    void whatTheUserChoosesGoesIn_data()
    {
        QTest::addColumn<QStringList>("corners");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QByteArray>("expected");
        // The colour is the row index plus 8 when reversed. Blue at index 4 reversed gives 12,
        // white plain gives 7, and black reversed gives 8. The fill codes are '#' 35, 'ｱ' 177 and
        // a blank 32.
        QTest::newRow("a band in reversed blue")
            << QStringList({"10", "5", "20", "6"}) << "青" << true << "#"
            << QByteArray("@tcls(10,5,20,6,12,35) ");
        QTest::newRow("one cell, half-width kana")
            << QStringList({"5", "5", "5", "5"}) << "白" << false << "ｱ"
            << QByteArray("@tcls(5,5,5,5,7,177) ");
        // Leading zeros are dropped from every corner, so "080" goes in as 80.
        QTest::newRow("leading zeros dropped, reversed black")
            << QStringList({"01", "02", "080", "025"}) << "黒" << true << " "
            << QByteArray("@tcls(1,2,80,25,8,32) ");
    }
    void whatTheUserChoosesGoesIn()
    {
        QFETCH(QStringList, corners);
        QFETCH(QString, colour);
        QFETCH(bool, reverse);
        QFETCH(QString, fill);
        QFETCH(QByteArray, expected);
        const Outcome back = callWith<CTclsDlg>(TclsSet, [&](CTclsDlg &dialog) {
            fillIn(dialog, corners, fill);
            clickItem(colourList(dialog), colour);
            if (reverse)
                click(buttonCaptioned(&dialog, "反転"));
            pressOk(dialog);
        });
        QCOMPARE(back.text, expected);
        QCOMPARE(back.length, int(expected.size()));
    }

    void theFillCodeFollowsWhatIsTyped()
    {
        callWith<CTclsDlg>(TclsSet, [](CTclsDlg &dialog) {
            auto *code = dialog.findChild<QLabel *>("fillCodeLabel");
            // The code label follows each change of the fill edit: '*' shows 42, and a double-byte
            // character shows "-" because it has no code.
            retypeText(field(dialog, "fillEdit"), "*");
            QCOMPARE(code->text(), QString("コード 42"));
            retypeText(field(dialog, "fillEdit"), "■");
            QCOMPARE(code->text(), QString("コード -"));
            retypeText(field(dialog, "fillEdit"), "xy"); // one character only
            QCOMPARE(field(dialog, "fillEdit")->text(), QString("x"));
            QCOMPARE(code->text(), QString("コード 120"));
            cancel(&dialog, true);
        });
    }

    void refusedInputKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QStringList>("corners"); // null: as the dialog starts
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        const QString order = "左上の位置が右下の位置より右か下にあります。";
        const QString fill = "埋める文字は半角の1文字で指定してください。";
        const QString none;
        // Each corner out of range gets its own message and the focus goes to its edit; an empty
        // bottom counts as out of range.
        QTest::newRow("left 0") << QStringList({"0", none, none, none}) << none
                                << "左上の桁は1から80までの数で指定してください。" << "leftEdit";
        QTest::newRow("top 26") << QStringList({none, "26", none, none}) << none
                                << "左上の行は1から25までの数で指定してください。" << "topEdit";
        QTest::newRow("right 81") << QStringList({none, none, "81", none}) << none
                                  << "右下の桁は1から80までの数で指定してください。" << "rightEdit";
        QTest::newRow("bottom empty") << QStringList({none, none, none, ""}) << none
                                      << "右下の行は1から25までの数で指定してください。"
                                      << "bottomEdit";
        // A left of 30 right of a right of 20 gets the order message with the focus on the left
        // edit; a top below the bottom focuses the top edit.
        QTest::newRow("left of right") << QStringList({"30", none, "20", none}) << none << order
                                       << "leftEdit";
        QTest::newRow("top below bottom") << QStringList({none, "10", none, "9"}) << none << order
                                          << "topEdit";
        // An empty corner list leaves all four corners at their start values, so only the fill is
        // at fault.
        QTest::newRow("fill empty") << QStringList() << "" << fill << "fillEdit";
        QTest::newRow("fill double-byte") << QStringList() << "■" << fill << "fillEdit";
    }
    void refusedInputKeepsTheDialogOpen()
    {
        QFETCH(QStringList, corners);
        QFETCH(QString, fill);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        MessageRecorder messages;
        const Outcome back = callWith<CTclsDlg>(TclsSet, [&](CTclsDlg &dialog) {
            fillIn(dialog, corners, fill);
            clickItem(colourList(dialog), "赤");
            // The focused edit's text is read before OK so the refusal can be shown to leave it as
            // typed.
            const QString typed = field(dialog, focused)->text();
            pressOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(), QStringList(message));
            QCOMPARE(messages.requests().first().caption, QString("矩形範囲消去"));
            QCOMPARE(dialog.focusWidget()->objectName(), focused);
            QCOMPARE(field(dialog, focused)->text(), typed);
            // The colour choice also survives the refusal.
            QCOMPARE(colourList(dialog)->selectedItems().first()->text(), QString("赤"));
            // Valid corners and a fill of '+' then go through: red plain gives colour 1 and '+'
            // gives 43.
            fillIn(dialog, {"2", "3", "4", "5"}, "+");
            pressOk(dialog);
        });
        QCOMPARE(back.text, QByteArray("@tcls(2,3,4,5,1,43) "));
    }

    void aCommandThatDoesNotFitHandsBackTheEmptyText_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        // The command has 22 characters, so a 22-byte buffer leaves no room for the terminating
        // zero and the text comes back empty, while 23 bytes fit. In both rows the returned length
        // is 22 and nothing is written past the given size.
        QTest::newRow("one byte short of its zero") << 22 << QByteArray();
        QTest::newRow("just fits") << 23 << QByteArray("@tcls(1,1,80,25,0,32) ");
    }
    void aCommandThatDoesNotFitHandsBackTheEmptyText()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        const HandBack back =
            callWithKeptBuffer<CTclsDlg>(TclsSet, size, [](CTclsDlg &dialog) { pressOk(dialog); });
        QCOMPARE(back.length, 22);
        QCOMPARE(back.text, expected);
        QVERIFY(!back.writtenPastSize);
    }

    void cancelHandsBackTheEmptyText_data() { addCancelRows(); }
    void cancelHandsBackTheEmptyText()
    {
        QFETCH(bool, byButton);
        const HandBack back = callWithKeptBuffer<CTclsDlg>(TclsSet, 256, [&](CTclsDlg &dialog) {
            // Only the left corner changes, to 3, before the dialog is cancelled.
            fillIn(dialog, {"3"});
            cancel(&dialog, byButton);
        });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void chrTwinHandsBackTheStartValues()
    {
        // Pressing OK on the unchanged dialog makes TclsChr return the start command.
        WhenShown<CTclsDlg> user([](CTclsDlg &dialog) { pressOk(dialog); });
        QCOMPARE(QByteArray(TclsChr("ignored")), QByteArray("@tcls(1,1,80,25,0,32) "));
    }
};

QTEST_MAIN(TclsDialogTest)
#include "tcls_dialog_test.moc"
