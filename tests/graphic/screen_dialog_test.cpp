// The clear, screen-setting and display-switch dialogs as a user meets
// them, through GclsSet, GscreenSet, GonSet and their Chr twins.
#include "dialog_user.h"
#include "gcls_dialog.h"
#include "gon_dialog.h"
#include "gscreen_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

// Each Set entry fills the caller's buffer of size bytes and returns a length, 0 after a cancel;
// each Chr entry takes an argument string and returns text that the tests read up to its zero
// byte.
extern "C" int GclsSet(char *buf, int size);
extern "C" const char *GclsChr(const char *arg);
extern "C" int GscreenSet(char *buf, int size);
extern "C" const char *GscreenChr(const char *arg);
extern "C" int GonSet(char *buf, int size);
extern "C" const char *GonChr(const char *arg);

using namespace dialog_test;
using pixmor::CGclsDlg;
using pixmor::CGonDlg;
using pixmor::CGscreenDlg;

namespace {

// Room for any command these dialogs compose; the overflow case passes its own smaller sizes.
constexpr int kBufferBytes = 256;

// Runs one dialog: the user clicks the buttons named, then OK.
template <class Dialog>
QByteArray clickThenOk(SetEntry set, const QStringList &objectNames, int *length = nullptr)
{
    // The buffer starts empty, so a dialog that writes nothing gives an empty result.
    char buffer[kBufferBytes] = "";
    // The user is set up before set is called, so its callback is in place to act on the dialog
    // that set shows.
    WhenShown<Dialog> user([&](Dialog &dialog) {
        for (const QString &name : objectNames)
            click(dialog.template findChild<QAbstractButton *>(name));
        click(buttonCaptioned(&dialog, kOkCaption));
    });
    const int result = set(buffer, kBufferBytes);
    if (length)
        *length = result;
    // The conversion stops at the first zero byte, so only the written command is compared.
    return buffer;
}

} // namespace

class ScreenDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Return triggers the default button; with every plane still ticked the command has no
    // argument, and 8 is the length of "@gcls() ".
    void clearStartsWithEveryPlaneTicked()
    {
        char buffer[kBufferBytes] = "";
        WhenShown<CGclsDlg> user([](CGclsDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("画面消去"));
            const QStringList captions{"BLUE ﾌﾟﾚｰﾝ", "RED ﾌﾟﾚｰﾝ", "GREEN ﾌﾟﾚｰﾝ", "E ﾌﾟﾚｰﾝ"};
            for (const QString &caption : captions) {
                // qobject_cast yields null when the captioned button is not a check box, and the
                // caption passed as the message names the failing one.
                auto *box = qobject_cast<QCheckBox *>(buttonCaptioned(&dialog, caption));
                QVERIFY2(box && box->isChecked(), qPrintable(caption));
            }
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QCOMPARE(GclsSet(buffer, kBufferBytes), 8);
        QCOMPARE(QByteArray(buffer), QByteArray("@gcls() "));
    }

    // Each row names the boxes to click; as all start ticked, a click unticks. Only BLUE leaves 1,
    // BLUE and GREEN 1 + 4 = 5, and all but E 1 + 2 + 4 = 7.
    void clearUntickedPlanesGiveTheMask_data()
    {
        QTest::addColumn<QStringList>("untick");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("only BLUE") << QStringList{"redPlaneBox", "greenPlaneBox", "ePlaneBox"}
                                   << QByteArray("@gcls(1) ");
        QTest::newRow("BLUE and GREEN") << QStringList{"redPlaneBox", "ePlaneBox"}
                                        << QByteArray("@gcls(5) ");
        QTest::newRow("only E") << QStringList{"bluePlaneBox", "redPlaneBox", "greenPlaneBox"}
                                << QByteArray("@gcls(8) ");
        QTest::newRow("all but E") << QStringList{"ePlaneBox"} << QByteArray("@gcls(7) ");
        QTest::newRow("none") << QStringList{"bluePlaneBox", "redPlaneBox", "greenPlaneBox",
                                             "ePlaneBox"}
                              << QByteArray("@gcls(0) ");
    }
    void clearUntickedPlanesGiveTheMask()
    {
        QFETCH(QStringList, untick);
        QFETCH(QByteArray, expected);
        QCOMPARE(clickThenOk<CGclsDlg>(GclsSet, untick), expected);
    }

    // The first number follows the active buttons and the second the display buttons, 1 for back.
    // In the last row active goes back and then front again, so only display stays back.
    void screenPages_data()
    {
        QTest::addColumn<QStringList>("choose");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("OK at once") << QStringList{} << QByteArray("@gscreen(0,0) ");
        QTest::newRow("active back") << QStringList{"activeBackButton"}
                                     << QByteArray("@gscreen(1,0) ");
        QTest::newRow("display back") << QStringList{"displayBackButton"}
                                      << QByteArray("@gscreen(0,1) ");
        QTest::newRow("back and front again")
            << QStringList{"activeBackButton", "displayBackButton", "activeFrontButton"}
            << QByteArray("@gscreen(0,1) ");
    }
    void screenPages()
    {
        QFETCH(QStringList, choose);
        QFETCH(QByteArray, expected);
        QCOMPARE(clickThenOk<CGscreenDlg>(GscreenSet, choose), expected);
    }

    void screenShowsTheTwoPageGroups()
    {
        char buffer[kBufferBytes] = "";
        WhenShown<CGscreenDlg> user([](CGscreenDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("画面設定"));
            QStringList titles;
            for (QGroupBox *group : dialog.findChildren<QGroupBox *>())
                titles.append(group->title());
            // The titles are compared as an ordered list, so the order in which findChildren
            // yields the two groups matters; both front buttons must start checked, and the cancel
            // must make GscreenSet return 0.
            QCOMPARE(titles, (QStringList{"アクティブ画面", "ディスプレイ画面"}));
            for (const char *name : {"activeFrontButton", "displayFrontButton"})
                QVERIFY(dialog.findChild<QRadioButton *>(name)->isChecked());
            cancel(&dialog, true);
        });
        QCOMPARE(GscreenSet(buffer, kBufferBytes), 0);
    }

    // Graphic on is preselected, so OK at once gives 1, and off followed by on gives 1 again.
    void displaySwitch_data()
    {
        QTest::addColumn<QStringList>("choose");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("OK at once") << QStringList{} << QByteArray("@gon(1) ");
        QTest::newRow("off") << QStringList{"graphicOffButton"} << QByteArray("@gon(0) ");
        QTest::newRow("off and on again") << QStringList{"graphicOffButton", "graphicOnButton"}
                                          << QByteArray("@gon(1) ");
    }
    void displaySwitch()
    {
        QFETCH(QStringList, choose);
        QFETCH(QByteArray, expected);
        QCOMPARE(clickThenOk<CGonDlg>(GonSet, choose), expected);
    }

    void displaySwitchCaptions()
    {
        char buffer[kBufferBytes] = "";
        WhenShown<CGonDlg> user([](CGonDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("グラフィック画面表示ON/OFF"));
            QVERIFY(buttonCaptioned(&dialog, "グラフィック画面有効")->isChecked());
            QVERIFY(!buttonCaptioned(&dialog, "グラフィック画面無効")->isChecked());
            // The second argument of cancel is the byButton flag that addCancelRows varies; false
            // takes the other way of cancelling.
            cancel(&dialog, false);
        });
        QCOMPARE(GonSet(buffer, kBufferBytes), 0);
    }

    // addCancelRows supplies the byButton column that the test below fetches.
    void cancelEmptiesTheBuffer_data() { addCancelRows(); }
    void cancelEmptiesTheBuffer()
    {
        QFETCH(bool, byButton);
        const auto cancelIt = [byButton](QWidget &dialog) { cancel(&dialog, byButton); };
        // Every dialog is cancelled the same way, and each HandBack must show length 0 and an
        // empty buffer.
        const HandBack backs[] = {
            callWithKeptBuffer<CGclsDlg>(GclsSet, kBufferBytes, cancelIt),
            callWithKeptBuffer<CGscreenDlg>(GscreenSet, kBufferBytes, cancelIt),
            callWithKeptBuffer<CGonDlg>(GonSet, kBufferBytes, cancelIt),
        };
        for (const HandBack &back : backs) {
            QCOMPARE(back.length, 0);
            QCOMPARE(back.text, QByteArray());
        }
    }

    void aCommandAsLongAsTheBufferEmptiesIt()
    {
        const auto ok = [](QWidget &dialog) { click(buttonCaptioned(&dialog, kOkCaption)); };
        // "@gon(1) " is 8 bytes, so an 8-byte buffer has no room for its terminating zero: GonSet
        // still returns 8, but it leaves the buffer empty and writes nothing past its size.
        const HandBack tooShort = callWithKeptBuffer<CGonDlg>(GonSet, 8, ok);
        QCOMPARE(tooShort.length, 8);
        QCOMPARE(tooShort.text, QByteArray());
        QVERIFY(!tooShort.writtenPastSize);
        // At 9 bytes the command and its zero both fit.
        const HandBack fits = callWithKeptBuffer<CGonDlg>(GonSet, 9, ok);
        QCOMPARE(fits.text, QByteArray("@gon(1) "));
    }

    void chrTwinsHandBackTheirCommands()
    {
        {
            WhenShown<CGclsDlg> user([](CGclsDlg &dialog) {
                // Unticking red from all four planes leaves 1 + 4 + 8 = 13.
                click(dialog.findChild<QCheckBox *>("redPlaneBox"));
                QTest::keyClick(&dialog, Qt::Key_Return);
            });
            QCOMPARE(QByteArray(GclsChr("x")), QByteArray("@gcls(13) "));
        }
        {
            WhenShown<CGscreenDlg> user(
                [](CGscreenDlg &dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
            QCOMPARE(QByteArray(GscreenChr("x")), QByteArray("@gscreen(0,0) "));
        }
        {
            // Closing the window without OK makes GonChr hand back an empty string.
            WhenShown<CGonDlg> user([](CGonDlg &dialog) { dialog.close(); });
            QCOMPARE(QByteArray(GonChr("x")), QByteArray());
        }
    }
};

QTEST_MAIN(ScreenDialogsTest)
#include "screen_dialog_test.moc"
