// The fade dialog as a user meets it, through FadeSet and FadeChr.
#include "cp932.h"
#include "dialog_user.h"
#include "fade_dialog.h"
#include "input_method_user.h"
#include "message_recorder.h"
#include "updown.h"

#include <QAbstractItemView>
#include <QComboBox>

// FadeSet writes the chosen command into the caller's buffer and returns its length; FadeChr gives
// the same command back as a string.
extern "C" int FadeSet(char *buf, int size);
extern "C" const char *FadeChr(const char *arg);

using namespace dialog_test;
using pixmor::CFadeDlg;

namespace {

// The size handed to FadeSet, from which the longest speed allowed, 243 bytes, follows.
constexpr int kBufferBytes = 256;
const QString kCaption = QStringLiteral("フェード処理");
const QString kNoSpeed = QStringLiteral("スピードを設定してください");
const QString kMemoryOutOfRange = QStringLiteral("パレットメモリ番号が範囲外です");

QLineEdit *beforeEdit(CFadeDlg &dialog) { return dialog.findChild<QLineEdit *>("beforeEdit"); }
QLineEdit *afterEdit(CFadeDlg &dialog) { return dialog.findChild<QLineEdit *>("afterEdit"); }
QLineEdit *speedEdit(CFadeDlg &dialog) { return dialog.findChild<QLineEdit *>("speedEdit"); }

// Opens the speed list and clicks the item.
void chooseSpeed(CFadeDlg &dialog, const QString &name)
{
    // The click lands at the centre of the item's rectangle in the popup's view, so the selection
    // arrives as a mouse choice and the name must match an item's text exactly.
    QComboBox *combo = dialog.m_cmbSpeed;
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    const QModelIndex index = combo->model()->index(combo->findText(name), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// The buffer read up to its first zero, and the length FadeSet returned.
struct Outcome {
    QByteArray text;
    int length;
};

Outcome okAfter(std::function<void(CFadeDlg &)> act)
{
    // Zero-filled, so a buffer FadeSet leaves untouched reads as empty text. The watcher is
    // created before FadeSet is called so that it is in place when the dialog appears, and it
    // presses OK after act.
    char buffer[kBufferBytes] = "";
    WhenShown<CFadeDlg> user([&](CFadeDlg &dialog) {
        act(dialog);
        click(buttonCaptioned(&dialog, kOkCaption));
    });
    const int length = FadeSet(buffer, kBufferBytes);
    return {buffer, length};
}

} // namespace

class FadeDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okAtOnceFadesAtAQuarterNote()
    {
        // The defaults: both palette memories 0 and a quarter note, whose speed of 48 shows in a
        // disabled edit; "@fade(0,0,48) " is 14 bytes, trailing space included.
        const Outcome out = okAfter([](CFadeDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), kCaption);
            QCOMPARE(beforeEdit(dialog)->text(), QString("0"));
            QCOMPARE(afterEdit(dialog)->text(), QString("0"));
            QCOMPARE(dialog.m_cmbSpeed->count(), 8);
            QCOMPARE(dialog.m_cmbSpeed->currentText(), QString("4分音符"));
            QCOMPARE(speedEdit(dialog)->text(), QString("48"));
            QVERIFY(!speedEdit(dialog)->isEnabled());
        });
        QCOMPARE(out.text, QByteArray("@fade(0,0,48) "));
        QCOMPARE(out.length, 14);
    }

    void eachSpeedItemSetsTheSpeed_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("expected");
        // Each note halves the speed, from 192 for a whole note down to 6, and switching at once
        // gives 0.
        QTest::newRow("whole") << "全音符" << QByteArray("@fade(0,0,192) ");
        QTest::newRow("half") << "2分音符" << QByteArray("@fade(0,0,96) ");
        QTest::newRow("quarter") << "4分音符" << QByteArray("@fade(0,0,48) ");
        QTest::newRow("eighth") << "8分音符" << QByteArray("@fade(0,0,24) ");
        QTest::newRow("sixteenth") << "16分音符" << QByteArray("@fade(0,0,12) ");
        QTest::newRow("thirty-second") << "32分音符" << QByteArray("@fade(0,0,6) ");
        QTest::newRow("at once") << "即座に切り替え" << QByteArray("@fade(0,0,0) ");
    }
    void eachSpeedItemSetsTheSpeed()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, expected);
        const Outcome out = okAfter([&](CFadeDlg &dialog) {
            // A value typed before is replaced, and the edit closes.
            chooseSpeed(dialog, "値指定");
            retype(speedEdit(dialog), "7");
            chooseSpeed(dialog, item);
            QVERIFY(!speedEdit(dialog)->isEnabled());
        });
        QCOMPARE(out.text, expected);
    }

    void aTypedSpeedGoesInAsItStands()
    {
        MessageRecorder messages;
        const Outcome out = okAfter([&](CFadeDlg &dialog) {
            chooseSpeed(dialog, "値指定");
            QVERIFY(speedEdit(dialog)->isEnabled());
            QCOMPARE(speedEdit(dialog)->text(), QString());
            // An empty typed speed is refused with a message titled like the dialog, which stays
            // open; the text typed next is not checked as a number and goes into the command as it
            // is.
            click(buttonCaptioned(&dialog, kOkCaption));
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(), QStringList{kNoSpeed});
            QCOMPARE(messages.requests()[0].caption, kCaption);
            retype(speedEdit(dialog), "abc");
        });
        QCOMPARE(out.text, QByteArray("@fade(0,0,abc) "));
    }

    // Mozc commits digits full-width; each box is typed over as it stands.
    void fullWidthDigitsFromTheInputMethodAreNumbers_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("typed speed") << "speedEdit" << "４８" << QByteArray("@fade(0,0,48) ");
        // Only the digits are narrowed; the full-width x stays as committed, so the expected bytes
        // are the command's CP932 encoding.
        QTest::newRow("typed speed, the rest as committed")
            << "speedEdit" << "１２ｘ" << cp932::encode(u"@fade(0,0,12ｘ) ");
        QTest::newRow("before") << "beforeEdit" << "７" << QByteArray("@fade(7,0,48) ");
        QTest::newRow("after") << "afterEdit" << "１６" << QByteArray("@fade(0,16,48) ");
    }
    void fullWidthDigitsFromTheInputMethodAreNumbers()
    {
        QFETCH(QString, edit);
        QFETCH(QString, commit);
        QFETCH(QByteArray, expected);
        MessageRecorder messages;
        const Outcome out = okAfter([&](CFadeDlg &dialog) {
            if (edit == "speedEdit")
                chooseSpeed(dialog, "値指定");
            QLineEdit *field = dialog.findChild<QLineEdit *>(edit);
            field->setFocus();
            // Selecting all first lets the commit replace the text the edit already holds, and no
            // message may appear.
            field->selectAll();
            input_method_test::composeAndCommit(field, commit);
        });
        QCOMPARE(out.text, expected);
        QCOMPARE(messages.texts(), QStringList());
    }

    // "@fade(0,0," and ") " take 12 of the 255 bytes that the test's
    // 256-byte buffer holds before its zero.
    void aSpeedTooLongForTheBufferIsToldAndKept()
    {
        MessageRecorder messages;
        const QString longSpeed(300, u'9');
        const Outcome out = okAfter([&](CFadeDlg &dialog) {
            chooseSpeed(dialog, "値指定");
            retype(speedEdit(dialog), longSpeed);
            click(buttonCaptioned(&dialog, kOkCaption));
            // The refusal states the 300 bytes typed and the 243 allowed, leaves the dialog open,
            // and hands focus back to the speed edit with the whole text selected so that typing
            // replaces it; 12 + 243 bytes then fill the 255 before the zero exactly.
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(),
                     QStringList{"変化スピードが長すぎます（300バイト）。243バイト以内にしてください。"});
            QCOMPARE(messages.requests()[0].caption, kCaption);
            QCOMPARE(dialog.focusWidget(), speedEdit(dialog));
            QCOMPARE(speedEdit(dialog)->selectedText(), longSpeed);
            retype(speedEdit(dialog), QString(243, u'9'));
        });
        QCOMPARE(out.text, "@fade(0,0," + QByteArray(243, '9') + ") ");
        QCOMPARE(messages.texts().size(), 1);
    }

    void aMemoryOutsideZeroToSixteenIsRefused_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        // The accepted range is 0 to 16; text that does not read wholly as such a number, like x
        // or 1x, is refused as well.
        QTest::newRow("before 17") << "beforeEdit" << "17";
        QTest::newRow("before x") << "beforeEdit" << "x";
        QTest::newRow("before -1") << "beforeEdit" << "-1";
        QTest::newRow("before wraps to 0 as an int") << "beforeEdit" << "4294967296";
        QTest::newRow("after 17") << "afterEdit" << "17";
        QTest::newRow("after 1x") << "afterEdit" << "1x";
    }
    void aMemoryOutsideZeroToSixteenIsRefused()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        MessageRecorder messages;
        const Outcome out = okAfter([&](CFadeDlg &dialog) {
            QLineEdit *field = dialog.findChild<QLineEdit *>(edit);
            retype(field, typed);
            click(buttonCaptioned(&dialog, kOkCaption));
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(), QStringList{kMemoryOutOfRange});
            QCOMPARE(messages.requests()[0].caption, kCaption);
            // The refused text is left in the edit for the user to correct, and 16, the top of the
            // range, is then accepted.
            QCOMPARE(field->text(), typed);
            retype(field, "16");
        });
        QCOMPARE(out.text, edit == "beforeEdit" ? QByteArray("@fade(16,0,48) ")
                                                : QByteArray("@fade(0,16,48) "));
    }

    void theMissingSpeedIsToldFirst()
    {
        MessageRecorder messages;
        char buffer[kBufferBytes] = "";
        WhenShown<CFadeDlg> user([&](CFadeDlg &dialog) {
            retype(beforeEdit(dialog), "17");
            chooseSpeed(dialog, "値指定");
            click(buttonCaptioned(&dialog, kOkCaption));
            // Only the speed message is recorded although the before memory, 17, is out of range
            // too, so the speed is checked first; acted() confirms these checks ran inside the
            // dialog.
            QCOMPARE(messages.texts(), QStringList{kNoSpeed});
        });
        QCOMPARE(FadeSet(buffer, kBufferBytes), 0);
        QVERIFY(user.acted());
    }

    void fromThreeToSixteenAtAnEighthNote()
    {
        const Outcome out = okAfter([](CFadeDlg &dialog) {
            retype(beforeEdit(dialog), "3");
            retype(afterEdit(dialog), "15");
            // From 15, the first Up reaches 16 and the second leaves it there.
            QTest::keyClick(afterEdit(dialog), Qt::Key_Up);
            QTest::keyClick(afterEdit(dialog), Qt::Key_Up); // held at 16
            chooseSpeed(dialog, "8分音符");
        });
        QCOMPARE(out.text, QByteArray("@fade(3,16,24) "));
    }

    void cancelHandsBackNothing_data() { addCancelRows(); }
    void cancelHandsBackNothing()
    {
        QFETCH(bool, byButton);
        const HandBack back =
            callWithKeptBuffer<CFadeDlg>(FadeSet, kBufferBytes, [&](CFadeDlg &dialog) {
                cancel(&dialog, byButton);
            });
        // Either way of cancelling that addCancelRows lists gives a length of 0 and empty text.
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void chrTwinHandsBackTheCommand()
    {
        WhenShown<CFadeDlg> user([](CFadeDlg &dialog) {
            retype(beforeEdit(dialog), "2");
            // Return in an edit closes the dialog as OK does, and FadeChr hands back the same
            // command text FadeSet would write.
            QTest::keyClick(beforeEdit(dialog), Qt::Key_Return);
        });
        QCOMPARE(QByteArray(FadeChr("ignored")), QByteArray("@fade(2,0,48) "));
    }
};

QTEST_MAIN(FadeDialogTest)
#include "fade_dialog_test.moc"
