// The offset dialog as a user meets it, through OffsetSet and OffsetChr.
#include "dialog_user.h"
#include "offset_dialog.h"
#include "updown.h"

#include <QLabel>

// The tests show that OffsetSet writes the command into buf and returns its length without the
// terminating zero, or 0 after a cancel, and that OffsetChr returns the command text whatever its
// argument.
extern "C" int OffsetSet(char *buf, int size);
extern "C" const char *OffsetChr(const char *arg);

using namespace dialog_test;
using timing::COffsetDlg;

namespace {

// Roomy enough for every command the rows expect; the too-small-buffer test passes its own sizes
// instead.
constexpr int kBufferBytes = 256;

// findChild returns the first QLineEdit under the dialog, so these tests rely on the offset field
// being the only one.
QLineEdit *offsetEdit(COffsetDlg &dialog) { return dialog.findChild<QLineEdit *>(); }

} // namespace

class OffsetDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Return in the untouched field accepts through the default OK button, so the start value 0
    // comes back as the 11-byte "@offset(0) ".
    void okAtOnceHandsBackZero()
    {
        char buffer[kBufferBytes] = "";
        WhenShown<COffsetDlg> user([](COffsetDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("オフセット"));
            QVERIFY(dialog.findChild<QLabel *>()->text() == QString("@waitに加算される値"));
            QCOMPARE(offsetEdit(dialog)->text(), QString("0"));
            QVERIFY(buttonCaptioned(&dialog, kCancelCaption));
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            QTest::keyClick(offsetEdit(dialog), Qt::Key_Return);
        });
        QCOMPARE(OffsetSet(buffer, kBufferBytes), 11);
        QCOMPARE(QByteArray(buffer), QByteArray("@offset(0) "));
    }

    void whatIsTypedOrSteppedGoesIn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QByteArray>("expected");
        const QList<int> none;
        QTest::newRow("typed") << "120" << none << QByteArray("@offset(120) ");
        QTest::newRow("beyond the up-down") << "40000" << none << QByteArray("@offset(40000) ");
        QTest::newRow("leading zeros") << "007" << none << QByteArray("@offset(007) ");
        QTest::newRow("empty") << "" << none << QByteArray("@offset() ");
        // Typing "1x2" yields 12, so the field lets only digits in, while typing 40000 goes past
        // the limits that the up-down keeps when stepping.
        QTest::newRow("only digits get in") << "1x2" << none << QByteArray("@offset(12) ");
        QTest::newRow("stepped up") << "9" << QList<int>{Qt::Key_Up} << QByteArray("@offset(10) ");
        // Down from 0 stays at 0 and Up twice from 32766 stops at 32767, the up-down's limits.
        QTest::newRow("stops at 0") << "0" << QList<int>{Qt::Key_Down} << QByteArray("@offset(0) ");
        QTest::newRow("stops at 32767")
            << "32766" << QList<int>{Qt::Key_Up, Qt::Key_Up}
            << QByteArray("@offset(32767) ");
    }
    void whatIsTypedOrSteppedGoesIn()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, keys);
        QFETCH(QByteArray, expected);
        char buffer[kBufferBytes] = "";
        WhenShown<COffsetDlg> user([&](COffsetDlg &dialog) {
            retype(offsetEdit(dialog), typed);
            for (int key : keys)
                QTest::keyClick(offsetEdit(dialog), Qt::Key(key));
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        // The return value must match the command's byte count, e.g. 13 for "@offset(120) ".
        QCOMPARE(OffsetSet(buffer, kBufferBytes), int(expected.size()));
        QCOMPARE(QByteArray(buffer), expected);
    }

    void cancelEmptiesTheBuffer_data() { addCancelRows(); }
    // The typed 5 must not reach the caller. Whether the dialog is cancelled by button or
    // otherwise, the length is 0 and the buffer reads empty.
    void cancelEmptiesTheBuffer()
    {
        QFETCH(bool, byButton);
        const HandBack back =
            callWithKeptBuffer<COffsetDlg>(OffsetSet, kBufferBytes, [&](COffsetDlg &dialog) {
                retype(offsetEdit(dialog), "5");
                cancel(&dialog, byButton);
            });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());

        // A second dialog that is closed from its window makes OffsetChr hand back an empty string
        // as well.
        WhenShown<COffsetDlg> again([](COffsetDlg &dialog) { dialog.close(); });
        QCOMPARE(QByteArray(OffsetChr("x")), QByteArray());
    }

    // "@offset(0) " needs 11 bytes plus its zero, so size 11 is one byte short and size 12 just
    // fits.
    void aCommandThatDoesNotFitLeavesTheBufferAsItWas_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("one byte short of its zero") << 11 << QByteArray("kept");
        QTest::newRow("just fits") << 12 << QByteArray("@offset(0) ");
    }
    // In both rows the return is 11. When the buffer is too small, its earlier text "kept"
    // survives, and no byte at or past size is written.
    void aCommandThatDoesNotFitLeavesTheBufferAsItWas()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        const HandBack back =
            callWithKeptBuffer<COffsetDlg>(OffsetSet, size, [](COffsetDlg &dialog) {
                click(buttonCaptioned(&dialog, kOkCaption));
            });
        QCOMPARE(back.length, 11);
        QCOMPARE(back.text, expected);
        QVERIFY(!back.writtenPastSize);
    }

    // The argument plays no part in the result: "ignored" goes in and the typed 30 comes back as a
    // command.
    void chrTwinHandsBackTheCommand()
    {
        WhenShown<COffsetDlg> user([](COffsetDlg &dialog) {
            retype(offsetEdit(dialog), "30");
            QTest::keyClick(offsetEdit(dialog), Qt::Key_Return);
        });
        QCOMPARE(QByteArray(OffsetChr("ignored")), QByteArray("@offset(30) "));
    }
};

QTEST_MAIN(OffsetDialogTest)
#include "offset_dialog_test.moc"
