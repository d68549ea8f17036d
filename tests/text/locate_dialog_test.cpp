// The position dialog as a user meets it, through LocateSet and LocateChr.
#include "entry_point_user.h"
#include "locate_dialog.h"

// LocateSet writes the command into the caller's buffer; callWith records the text and the
// returned length, which is 13 for "@locate(1,1) ".
extern "C" int LocateSet(char *buf, int size);
// LocateChr returns the same command as a C string and ignores what it is passed.
extern "C" const char *LocateChr(const char *arg);

using namespace dialog_test;
using text::CLocateDlg;

namespace {

// Both edits are found by object name, so these lookups fail if the dialog renames them.
QLineEdit *columnEdit(CLocateDlg &dialog) { return dialog.findChild<QLineEdit *>("columnEdit"); }
QLineEdit *rowEdit(CLocateDlg &dialog) { return dialog.findChild<QLineEdit *>("rowEdit"); }

} // namespace

class LocateDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okAtOnceHandsBackTheHomePosition()
    {
        // At the start both edits read 1 and OK is the default, so Return in the row edit closes
        // the dialog with the home position.
        const Outcome back = callWith<CLocateDlg>(LocateSet, [](CLocateDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("表示位置"));
            QCOMPARE(columnEdit(dialog)->text(), QString("1"));
            QCOMPARE(rowEdit(dialog)->text(), QString("1"));
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            QCOMPARE(tabOrder(columnEdit(dialog)),
                     QStringList({"columnEdit", "rowEdit", "okButton", "cancelButton"}));
            QTest::keyClick(rowEdit(dialog), Qt::Key_Return);
        });
        QCOMPARE(back.text, QByteArray("@locate(1,1) "));
        QCOMPARE(back.length, 13);
    }

    void typedAndSteppedPositionsGoIn_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("rowKey"); // pressed in the row edit, 0 for none
        QTest::addColumn<QByteArray>("expected");
        // 80 and 25 are the largest column and row accepted.
        QTest::newRow("last cell") << "80" << "25" << 0 << QByteArray("@locate(80,25) ");
        QTest::newRow("leading zeros dropped") << "07" << "09" << 0 << QByteArray("@locate(7,9) ");
        // Down in the row edit steps 12 to 11, and Up at 25 leaves the row at 25, the top of its
        // range.
        QTest::newRow("stepped down") << "40" << "12" << int(Qt::Key_Down)
                                      << QByteArray("@locate(40,11) ");
        QTest::newRow("row stops at 25") << "1" << "25" << int(Qt::Key_Up)
                                         << QByteArray("@locate(1,25) ");
    }
    void typedAndSteppedPositionsGoIn()
    {
        QFETCH(QString, column);
        QFETCH(QString, row);
        QFETCH(int, rowKey);
        QFETCH(QByteArray, expected);
        const Outcome back = callWith<CLocateDlg>(LocateSet, [&](CLocateDlg &dialog) {
            // Each edit's text is replaced before the optional key is pressed, so the key steps
            // from the typed value.
            retype(columnEdit(dialog), column);
            retype(rowEdit(dialog), row);
            if (rowKey)
                QTest::keyClick(rowEdit(dialog), Qt::Key(rowKey));
            pressOk(dialog);
        });
        QCOMPARE(back.text, expected);
        // The returned length always matches the size of the text written.
        QCOMPARE(back.length, int(expected.size()));
    }

    void aPositionOffTheScreenIsRefusedAndKept_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        const QString columns = "桁は1から80までの数で指定してください。";
        const QString rows = "行は1から25までの数で指定してください。";
        QTest::newRow("column 0") << "0" << "1" << columns << "columnEdit";
        QTest::newRow("column 81") << "81" << "1" << columns << "columnEdit";
        QTest::newRow("column empty") << "" << "1" << columns << "columnEdit";
        // 4294967297 is 2^32 plus 1, which cut to 32 bits is 1, a value in range. This row passes
        // only if the number is not narrowed to 1 before the range check.
        QTest::newRow("column wraps around as an int")
            << "4294967297" << "1" << columns << "columnEdit";
        QTest::newRow("row 0") << "1" << "0" << rows << "rowEdit";
        QTest::newRow("row 26") << "1" << "26" << rows << "rowEdit";
        // With both values out of range only the column message appears and the column edit takes
        // focus, so the column is checked first.
        QTest::newRow("both: the column first") << "99" << "99" << columns << "columnEdit";
    }
    void aPositionOffTheScreenIsRefusedAndKept()
    {
        QFETCH(QString, column);
        QFETCH(QString, row);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        MessageRecorder messages;
        // After a refusal the dialog stays open with both texts as typed and the focus on the edit
        // at fault. Typing 3 and 4 then lets OK through.
        const Outcome back = callWith<CLocateDlg>(LocateSet, [&](CLocateDlg &dialog) {
            retype(columnEdit(dialog), column);
            retype(rowEdit(dialog), row);
            pressOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(), QStringList(message));
            QCOMPARE(messages.requests().first().caption, QString("表示位置"));
            QCOMPARE(columnEdit(dialog)->text(), column);
            QCOMPARE(rowEdit(dialog)->text(), row);
            QCOMPARE(dialog.focusWidget()->objectName(), focused);
            retype(columnEdit(dialog), "3");
            retype(rowEdit(dialog), "4");
            pressOk(dialog);
        });
        QCOMPARE(back.text, QByteArray("@locate(3,4) "));
    }

    void cancelHandsBackTheEmptyText_data() { addCancelRows(); }
    void cancelHandsBackTheEmptyText()
    {
        QFETCH(bool, byButton);
        // A changed column still gives an empty text and a length of 0 when the dialog is
        // cancelled.
        const HandBack back = callWithKeptBuffer<CLocateDlg>(LocateSet, 256, [&](CLocateDlg &dialog) {
            retype(columnEdit(dialog), "5");
            cancel(&dialog, byButton);
        });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void chrTwinHandsBackTheStartValues()
    {
        // Pressing OK on the unchanged dialog makes LocateChr return the home position.
        WhenShown<CLocateDlg> user([](CLocateDlg &dialog) { pressOk(dialog); });
        QCOMPARE(QByteArray(LocateChr("ignored")), QByteArray("@locate(1,1) "));
    }
};

QTEST_MAIN(LocateDialogTest)
#include "locate_dialog_test.moc"
