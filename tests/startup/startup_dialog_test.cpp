// The start-up dialog as a user meets it, through StartupSet and StartupChr.
#include "entry_point_user.h"
#include "startup_dialog.h"

#include <QLabel>

// The entry points as a caller sees them: StartupSet fills a buffer of the given size and returns
// the length of the command.
extern "C" int StartupSet(char *buf, int size);
extern "C" const char *StartupChr(const char *arg);

using namespace dialog_test;
using startup::CStartupDlg;

namespace {

// Looked up by object name; the tests dereference the result without checking it.
QLineEdit *versionEdit(CStartupDlg &dialog) { return dialog.findChild<QLineEdit *>("versionEdit"); }

} // namespace

class StartupDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Return in the edit must reach the default OK button, so the command comes back without a
    // click.
    void okAtOnceHandsBackVersionOne()
    {
        const Outcome back = callWith<CStartupDlg>(StartupSet, [](CStartupDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("初期設定"));
            QCOMPARE(versionEdit(dialog)->text(), QString("1"));
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            QCOMPARE(tabOrder(versionEdit(dialog)),
                     QStringList({"versionEdit", "okButton", "cancelButton"}));
            QTest::keyClick(versionEdit(dialog), Qt::Key_Return);
        });
        QCOMPARE(back.text, QByteArray("@startup(1) "));
        // Twelve is the length of "@startup(1) " without its terminating zero.
        QCOMPARE(back.length, 12);
    }

    void typedAndSteppedVersionsGoIn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QByteArray>("expected");
        const QList<int> none;
        QTest::newRow("typed") << "3" << none << QByteArray("@startup(3) ");
        QTest::newRow("lowest") << "0" << none << QByteArray("@startup(0) ");
        QTest::newRow("highest") << "32767" << none << QByteArray("@startup(32767) ");
        QTest::newRow("leading zeros dropped") << "004" << none << QByteArray("@startup(4) ");
        // The edit takes only digits, so the "x" never gets in.
        QTest::newRow("only digits get in") << "2x" << none << QByteArray("@startup(2) ");
        QTest::newRow("stepped up") << "1" << QList<int>{Qt::Key_Up} << QByteArray("@startup(2) ");
        // Down from 0 stays at 0, the lowest version.
        QTest::newRow("stops at 0") << "0" << QList<int>{Qt::Key_Down} << QByteArray("@startup(0) ");
    }
    void typedAndSteppedVersionsGoIn()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, keys);
        QFETCH(QByteArray, expected);
        const Outcome back = callWith<CStartupDlg>(StartupSet, [&](CStartupDlg &dialog) {
            retype(versionEdit(dialog), typed);
            for (int key : keys)
                QTest::keyClick(versionEdit(dialog), Qt::Key(key));
            pressOk(dialog);
        });
        QCOMPARE(back.text, expected);
        QCOMPARE(back.length, int(expected.size()));
    }

    void aVersionOutOfRangeIsRefusedAndKept_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("one too many") << "32768";
        // 4294967297 is 2^32 + 1, whose low 32 bits would read as 1, a version in range; it must
        // still be refused.
        QTest::newRow("too large for an int") << "4294967297";
    }
    void aVersionOutOfRangeIsRefusedAndKept()
    {
        QFETCH(QString, typed);
        MessageRecorder messages;
        const Outcome back = callWith<CStartupDlg>(StartupSet, [&](CStartupDlg &dialog) {
            retype(versionEdit(dialog), typed);
            pressOk(dialog);
            // After the refusal the dialog stays open with the typed text, shows a single message
            // captioned with its own title, and then takes a valid version.
            QVERIFY(dialog.isVisible());
            QCOMPARE(versionEdit(dialog)->text(), typed);
            QCOMPARE(messages.texts(),
                     QStringList("バージョンは0から32767までの数で指定してください。"));
            QCOMPARE(messages.requests().first().caption, QString("初期設定"));
            retype(versionEdit(dialog), "2");
            pressOk(dialog);
        });
        QCOMPARE(back.text, QByteArray("@startup(2) "));
    }

    void cancelHandsBackTheEmptyText_data() { addCancelRows(); }
    void cancelHandsBackTheEmptyText()
    {
        QFETCH(bool, byButton);
        // The buffer starts as "kept", so the empty text and length 0 show that a cancel clears
        // it.
        const HandBack back = callWithKeptBuffer<CStartupDlg>(StartupSet, 256, [&](CStartupDlg &dialog) {
            retype(versionEdit(dialog), "5");
            cancel(&dialog, byButton);
        });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void aCommandThatDoesNotFitHandsBackTheEmptyText_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        // Twelve bytes cannot hold the twelve characters and their zero, so nothing is written; 13
        // just fits. The length is 12 either way.
        QTest::newRow("one byte short of its zero") << 12 << QByteArray();
        QTest::newRow("just fits") << 13 << QByteArray("@startup(1) ");
    }
    void aCommandThatDoesNotFitHandsBackTheEmptyText()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        const HandBack back = callWithKeptBuffer<CStartupDlg>(
            StartupSet, size, [](CStartupDlg &dialog) { pressOk(dialog); });
        QCOMPARE(back.length, 12);
        QCOMPARE(back.text, expected);
        // No byte at or beyond the given size is touched, whatever the size.
        QVERIFY(!back.writtenPastSize);
    }

    void chrTwinHandsBackTheStartValues()
    {
        WhenShown<CStartupDlg> user([](CStartupDlg &dialog) { pressOk(dialog); });
        // StartupChr hands back the command as text, here the start version 1 after OK.
        QCOMPARE(QByteArray(StartupChr("ignored")), QByteArray("@startup(1) "));
    }
};

QTEST_MAIN(StartupDialogTest)
#include "startup_dialog_test.moc"
