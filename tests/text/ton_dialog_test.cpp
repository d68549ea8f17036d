// The text display dialog as a user meets it, through TonSet and TonChr.
#include "entry_point_user.h"
#include "ton_dialog.h"

#include <QRadioButton>

// Called with a plain C signature; the helpers show the dialog, run a test's lambda on it and
// collect the text written back and its length.
extern "C" int TonSet(char *buf, int size);
// TonChr hands its text back as its return value; the argument plays no part in the result checked
// below.
extern "C" const char *TonChr(const char *arg);

using namespace dialog_test;
using text::CTonDlg;

class TonDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Pressing OK without touching anything must give ON, so the start state is checked first: ON
    // checked, OK the default button, and the tab order running ON, OK, Cancel.
    void okAtOnceSwitchesTheTextOn()
    {
        const Outcome back = callWith<CTonDlg>(TonSet, [](CTonDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("テキスト表示ON/OFF"));
            QVERIFY(buttonCaptioned(&dialog, "表示する (ON)")->isChecked());
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            QCOMPARE(tabOrder(buttonCaptioned(&dialog, "表示する (ON)")),
                     QStringList({"onButton", "okButton", "cancelButton"}));
            QTest::keyClick(buttonCaptioned(&dialog, kOkCaption), Qt::Key_Return);
        });
        QCOMPARE(back.text, QByteArray("@ton(1) "));
        // The seven characters of "@ton(1)" plus the one trailing blank.
        QCOMPARE(back.length, 8);
    }

    void eachButtonGivesItsMode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("off") << "表示しない (OFF)" << QByteArray("@ton(0) ");
        QTest::newRow("on") << "表示する (ON)" << QByteArray("@ton(1) ");
        QTest::newRow("double width") << "倍角文字で表示する (40桁)" << QByteArray("@ton(2) ");
    }
    void eachButtonGivesItsMode()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, expected);
        const Outcome back = callWith<CTonDlg>(TonSet, [&](CTonDlg &dialog) {
            // Another mode first, so that the click is what counts.
            click(buttonCaptioned(&dialog, button == "表示しない (OFF)" ? "倍角文字で表示する (40桁)"
                                                                        : "表示しない (OFF)"));
            click(buttonCaptioned(&dialog, button));
            pressOk(dialog);
        });
        QCOMPARE(back.text, expected);
    }

    void arrowKeysMoveAmongTheModes()
    {
        const Outcome back = callWith<CTonDlg>(TonSet, [](CTonDlg &dialog) {
            QAbstractButton *on = buttonCaptioned(&dialog, "表示する (ON)");
            // Arrow keys move between radio buttons only in the active window.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            on->setFocus();
            QTRY_VERIFY(on->hasFocus());
            // Down from ON lands on the double-width button. Return is then sent to the focused
            // widget rather than to OK, and the result must still be mode 2.
            QTest::keyClick(on, Qt::Key_Down);
            QVERIFY(buttonCaptioned(&dialog, "倍角文字で表示する (40桁)")->isChecked());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(back.text, QByteArray("@ton(2) "));
    }

    void cancelHandsBackTheEmptyText_data() { addCancelRows(); }
    void cancelHandsBackTheEmptyText()
    {
        QFETCH(bool, byButton);
        // The kept-buffer helper hands over a 256-byte buffer. After a cancel, by button or
        // otherwise as the row says, nothing may be written: length 0 and empty text, even though
        // OFF was chosen first.
        const HandBack back = callWithKeptBuffer<CTonDlg>(TonSet, 256, [&](CTonDlg &dialog) {
            click(buttonCaptioned(&dialog, "表示しない (OFF)"));
            cancel(&dialog, byButton);
        });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void chrTwinHandsBackTheStartValues()
    {
        // WhenShown is set up before TonChr runs, since the dialog is shown inside that call. Left
        // untouched, the dialog gives ON, just as TonSet does.
        WhenShown<CTonDlg> user([](CTonDlg &dialog) { pressOk(dialog); });
        QCOMPARE(QByteArray(TonChr("ignored")), QByteArray("@ton(1) "));
    }
};

QTEST_MAIN(TonDialogTest)
#include "ton_dialog_test.moc"
