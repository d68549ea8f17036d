// The display-mode dialog as a user meets it, through WmodeSet and WmodeChr.
#include "dialog_user.h"
#include "wmode_dialog.h"

#include <QRadioButton>

// These are the C entry points the tests drive. As the tests assert, WmodeSet returns the length
// of the command it wrote and 0 on cancel, and WmodeChr returns the command, or its own argument
// when the dialog is cancelled.
extern "C" int WmodeSet(char *buf, int size);
extern "C" const char *WmodeChr(const char *arg);

using namespace dialog_test;
using timing::CWmodeDlg;

namespace {

constexpr int kBufferBytes = 256;
// This is a reference to the shared caption, so that perform can tell an OK step from a mode
// caption or a list item.
const QString &kOk = kOkCaption;
const QString kLineAtATime = QStringLiteral("1行単位");
const QString kCharacterAtATime = QStringLiteral("1文字単位");
const QString kBarPerLine = QStringLiteral("1小節1行");

// findChild returns the first QListWidget child it finds, and every test relies on the note-length
// list being that one.
QListWidget *timingList(CWmodeDlg &dialog) { return dialog.findChild<QListWidget *>(); }

// A step is a mode button's caption, a note length in the list, or "OK",
// which must leave the dialog open because no note length is chosen.
void perform(CWmodeDlg &dialog, const QString &step)
{
    if (step == kOk) {
        click(buttonCaptioned(&dialog, kOk));
        QVERIFY2(dialog.isVisible(), "OK without a note length closed the dialog");
    } else if (QAbstractButton *mode = buttonCaptioned(&dialog, step)) {
        click(mode);
    } else {
        clickItem(timingList(dialog), step);
    }
}

} // namespace

class WmodeDialogTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheListEnabledAndNothingSelected()
    {
        char buffer[kBufferBytes] = "";
        // The lambda acts on the dialog that WmodeSet opens. acted() is checked afterwards so that
        // a dialog which never appeared cannot pass unnoticed.
        WhenShown<CWmodeDlg> user([](CWmodeDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("表示モード"));
            QListWidget *list = timingList(dialog);
            QStringList items;
            for (int row = 0; row < list->count(); ++row)
                items << list->item(row)->text();
            QCOMPARE(items, QStringList({"全音符", "2分音符", "4分音符", "8分音符", "16分音符",
                                         "32分音符"}));
            QVERIFY(list->isEnabled());
            QVERIFY(list->selectedItems().isEmpty());
            QVERIFY(buttonCaptioned(&dialog, kLineAtATime)->isChecked());
            QVERIFY(!buttonCaptioned(&dialog, kCharacterAtATime)->isChecked());
            QVERIFY(!buttonCaptioned(&dialog, kBarPerLine)->isChecked());
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOk))->isDefault());
            QVERIFY(buttonCaptioned(&dialog, kCancelCaption));
            // Escape cancels, so WmodeSet must report that nothing was written.
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QCOMPARE(WmodeSet(buffer, kBufferBytes), 0);
        QVERIFY(user.acted());
    }

    void composesWhatTheUserChose_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("OK at once does nothing; then a quarter note")
            << QStringList{kOk, "4分音符"}
            << QByteArray("@wmode(23,0) ");
        QTest::newRow("a character at a time, sixteenth note")
            << QStringList{kCharacterAtATime, "16分音符"}
            << QByteArray("@wmode(5,1) ");
        // Trace: the eighth-note row is selected, then bar per line clears it. Character mode
        // re-enables the empty list, so OK stays open. Picking the eighth note again gives 11 with
        // mode 1.
        QTest::newRow("bar per line clears the choice; back in a list mode OK waits for a new one")
            << QStringList{"8分音符", kBarPerLine, kCharacterAtATime, kOk, "8分音符"}
            << QByteArray("@wmode(11,1) ");
        QTest::newRow("bar per line whatever was chosen before")
            << QStringList{"全音符", kBarPerLine}
            << QByteArray("@wmode(0) ");
        QTest::newRow("bar per line needs no note length")
            << QStringList{kBarPerLine}
            << QByteArray("@wmode(0) ");
        // Switching between the two list modes keeps the half-note selection (47), and the last
        // mode clicked sets the second parameter to 0.
        QTest::newRow("the list's choice stays when switching between the list modes")
            << QStringList{"2分音符", kCharacterAtATime, kLineAtATime}
            << QByteArray("@wmode(47,0) ");
    }
    void composesWhatTheUserChose()
    {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, expected);
        char buffer[kBufferBytes] = "";
        WhenShown<CWmodeDlg> user([&](CWmodeDlg &dialog) {
            for (const QString &step : steps)
                perform(dialog, step);
            // Return activates the default button, which the first test shows is OK.
            QTest::keyClick(timingList(dialog), Qt::Key_Return);
        });
        // The return value is the command's byte count without its terminating zero.
        QCOMPARE(WmodeSet(buffer, kBufferBytes), int(expected.size()));
        QCOMPARE(QByteArray(buffer), expected);
    }

    void barPerLineDisablesAndEmptiesTheList()
    {
        char buffer[kBufferBytes] = "";
        WhenShown<CWmodeDlg> user([](CWmodeDlg &dialog) {
            QListWidget *list = timingList(dialog);
            clickItem(list, "8分音符");
            QCOMPARE(list->selectedItems().size(), 1);
            click(buttonCaptioned(&dialog, kBarPerLine));
            QVERIFY(!list->isEnabled());
            QVERIFY(list->selectedItems().isEmpty());
            clickItem(list, "4分音符"); // a disabled list takes no clicks
            QVERIFY(list->selectedItems().isEmpty());
            click(buttonCaptioned(&dialog, kLineAtATime));
            QVERIFY(list->isEnabled());
            QVERIFY(list->selectedItems().isEmpty());
            QTest::keyClick(list, Qt::Key_Escape);
        });
        WmodeSet(buffer, kBufferBytes);
        QVERIFY(user.acted());
    }

    void arrowKeysBetweenTheModeButtonsActAsClicks()
    {
        char buffer[kBufferBytes] = "";
        WhenShown<CWmodeDlg> user([](CWmodeDlg &dialog) {
            // Arrow keys move between the buttons of the window that has the focus.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QAbstractButton *line = buttonCaptioned(&dialog, kLineAtATime);
            QAbstractButton *barPerLine = buttonCaptioned(&dialog, kBarPerLine);
            line->setFocus();
            // Radio buttons in one group are checked as the focus moves, so two Down presses from
            // line-at-a-time reach bar per line and check it.
            QTest::keyClick(line, Qt::Key_Down);
            QTest::keyClick(buttonCaptioned(&dialog, kCharacterAtATime), Qt::Key_Down);
            QVERIFY(barPerLine->hasFocus());
            QVERIFY(barPerLine->isChecked());
            QVERIFY(!timingList(dialog)->isEnabled());
            QTest::keyClick(barPerLine, Qt::Key_Return);
        });
        // 10 is the length of "@wmode(0) ".
        QCOMPARE(WmodeSet(buffer, kBufferBytes), 10);
        QCOMPARE(QByteArray(buffer), QByteArray("@wmode(0) "));
    }

    // addCancelRows supplies the byButton column, which chooses between cancelling by the button
    // and by the other route that cancel takes.
    void cancelLeavesTheBufferAsTheCallerFilledIt_data() { addCancelRows(); }
    void cancelLeavesTheBufferAsTheCallerFilledIt()
    {
        QFETCH(bool, byButton);
        // The final comparison shows that the buffer the caller passes in already holds "kept"
        // before the dialog runs.
        const HandBack back =
            callWithKeptBuffer<CWmodeDlg>(WmodeSet, kBufferBytes, [&](CWmodeDlg &dialog) {
                clickItem(timingList(dialog), "4分音符");
                cancel(&dialog, byButton);
            });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray("kept"));
    }

    void chrTwinHandsBackItsArgumentOnCancel()
    {
        // Closing the window counts as a cancel, so WmodeChr hands "x" back unchanged.
        WhenShown<CWmodeDlg> user([](CWmodeDlg &dialog) { dialog.close(); });
        QCOMPARE(QByteArray(WmodeChr("x")), QByteArray("x"));

        WhenShown<CWmodeDlg> again([](CWmodeDlg &dialog) {
            click(buttonCaptioned(&dialog, kBarPerLine));
            click(buttonCaptioned(&dialog, kOk));
        });
        QCOMPARE(QByteArray(WmodeChr("x")), QByteArray("@wmode(0) "));
    }

    void aCommandThatDoesNotFitLeavesTheBufferAsItWas_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        // "@wmode(23,0) " is 13 bytes and needs 14 with its zero. A 13-byte buffer is left
        // untouched, yet the returned length is still 13.
        QTest::newRow("one byte short of its zero") << 13 << QByteArray("kept");
        QTest::newRow("just fits") << 14 << QByteArray("@wmode(23,0) ");
    }
    void aCommandThatDoesNotFitLeavesTheBufferAsItWas()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        const HandBack back = callWithKeptBuffer<CWmodeDlg>(WmodeSet, size, [](CWmodeDlg &dialog) {
            clickItem(timingList(dialog), "4分音符");
            click(buttonCaptioned(&dialog, kOk));
        });
        QCOMPARE(back.length, 13);
        QCOMPARE(back.text, expected);
        // writtenPastSize reports any byte changed beyond the size given, which must not happen
        // even when the command fits exactly.
        QVERIFY(!back.writtenPastSize);
    }
};

QTEST_MAIN(WmodeDialogTest)
#include "wmode_dialog_test.moc"
