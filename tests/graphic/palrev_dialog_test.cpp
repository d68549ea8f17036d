// The palette reverse dialog as a user meets it, through PalrevSet and
// PalrevChr.
#include "dialog_user.h"
#include "input_method_user.h"
#include "message_recorder.h"
#include "palrev_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>

extern "C" int PalrevSet(char *buf, int size);
extern "C" const char *PalrevChr(const char *arg);

using namespace dialog_test;
using pixmor::CPalrevDlg;

namespace {

constexpr int kBufferBytes = 256;
// The message shown for a memory outside 1 to 19, captioned with the dialog's title.
const QString kMemoryOutOfRange = QStringLiteral("反転するパレットメモリ番号を1～19で指定してください");

QCheckBox *currentBox(CPalrevDlg &dialog) { return dialog.findChild<QCheckBox *>("currentCheck"); }

// Opens the list and clicks the item.
void pickItem(QComboBox *combo, const QString &text)
{
    // The item is clicked in the open popup, as a user picks it, rather than set by index.
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    const QModelIndex index = combo->model()->index(combo->findText(text), 0);
    // Scrolling first keeps items near the end of the 19, such as "19", inside the viewport, where
    // a click can reach them.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

struct Outcome {
    QByteArray text;
    int length;
};

// Runs PalrevSet on an empty buffer, lets act work on the dialog, then clicks OK.
Outcome okAfter(std::function<void(CPalrevDlg &)> act)
{
    char buffer[kBufferBytes] = "";
    WhenShown<CPalrevDlg> user([&](CPalrevDlg &dialog) {
        act(dialog);
        click(buttonCaptioned(&dialog, kOkCaption));
    });
    const int length = PalrevSet(buffer, kBufferBytes);
    return {buffer, length};
}

} // namespace

class PalrevDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The dialog opens with the current palette checked, the memory list disabled and no item
    // chosen among "1" to "19", so OK hands back the 11-byte "@palrev(0) ".
    void theCurrentPaletteIsTheStart()
    {
        const Outcome out = okAfter([](CPalrevDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("パレット反転"));
            QVERIFY(currentBox(dialog)->isChecked());
            QVERIFY(!dialog.m_cmbMemory->isEnabled());
            QCOMPARE(dialog.m_cmbMemory->currentIndex(), -1);
            QCOMPARE(dialog.m_cmbMemory->count(), 19);
            QCOMPARE(dialog.m_cmbMemory->itemText(18), QString("19"));
        });
        QCOMPARE(out.text, QByteArray("@palrev(0) "));
        QCOMPARE(out.length, 11);
    }

    // Checking the box again after picking 4 disables the list, and the picked memory is ignored.
    void theBoxOpensAndClosesTheList()
    {
        const Outcome out = okAfter([](CPalrevDlg &dialog) {
            click(currentBox(dialog));
            QVERIFY(dialog.m_cmbMemory->isEnabled());
            pickItem(dialog.m_cmbMemory, "4");
            click(currentBox(dialog));
            QVERIFY(!dialog.m_cmbMemory->isEnabled());
        });
        QCOMPARE(out.text, QByteArray("@palrev(0) ")); // checked again: the current palette
    }

    void aPickedOrTypedMemoryIsReversed_data()
    {
        QTest::addColumn<QString>("picked"); // null: none
        QTest::addColumn<QString>("typed");  // null: nothing typed
        QTest::addColumn<bool>("byInputMethod"); // committed instead of keyed
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("picked 7") << "7" << QString() << false << QByteArray("@palrev(7) ");
        QTest::newRow("picked 19") << "19" << QString() << false << QByteArray("@palrev(19) ");
        QTest::newRow("typed 5") << QString() << "5" << false << QByteArray("@palrev(5) ");
        QTest::newRow("typed over a pick") << "7" << "12" << false << QByteArray("@palrev(12) ");
        QTest::newRow("full-width 7 committed") << QString() << "７" << true << QByteArray("@palrev(7) ");
        QTest::newRow("full-width 12 committed over a pick")
            << "7" << "１２" << true << QByteArray("@palrev(12) ");
    }
    // Unchecking the box enables the list; a typed or committed value then overrides any pick.
    void aPickedOrTypedMemoryIsReversed()
    {
        QFETCH(QString, picked);
        QFETCH(QString, typed);
        QFETCH(bool, byInputMethod);
        QFETCH(QByteArray, expected);
        const Outcome out = okAfter([&](CPalrevDlg &dialog) {
            click(currentBox(dialog));
            if (!picked.isNull())
                pickItem(dialog.m_cmbMemory, picked);
            QLineEdit *edit = dialog.m_cmbMemory->lineEdit();
            if (typed.isNull())
                return;
            if (!byInputMethod) {
                retype(edit, typed);
                return;
            }
            edit->setFocus();
            // Selecting everything first makes the committed full-width digits replace a picked
            // item's text.
            edit->selectAll();
            input_method_test::composeAndCommit(edit, typed);
        });
        QCOMPARE(out.text, expected);
    }

    void aMemoryOutsideTheListIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << "";
        QTest::newRow("0") << "0";
        QTest::newRow("20") << "20";
        QTest::newRow("abc") << "abc";
        // 2^32 + 5, which wraps to 5 when read into an int, is refused like the others.
        QTest::newRow("wraps to 5 as an int") << "4294967301";
    }
    void aMemoryOutsideTheListIsRefused()
    {
        QFETCH(QString, typed);
        MessageRecorder messages;
        const Outcome out = okAfter([&](CPalrevDlg &dialog) {
            click(currentBox(dialog));
            retype(dialog.m_cmbMemory->lineEdit(), typed);
            // A refused memory keeps the dialog open, so okAfter's own OK click runs again after
            // "3" is typed.
            click(buttonCaptioned(&dialog, kOkCaption));
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(), QStringList{kMemoryOutOfRange});
            QCOMPARE(messages.requests()[0].caption, QString("パレット反転"));
            QCOMPARE(dialog.m_cmbMemory->currentText(), typed); // kept as it was
            retype(dialog.m_cmbMemory->lineEdit(), "3");
        });
        QCOMPARE(out.text, QByteArray("@palrev(3) "));
    }

    void cancelHandsBackNothing_data() { addCancelRows(); }
    void cancelHandsBackNothing()
    {
        QFETCH(bool, byButton);
        // Either way of cancelling leaves the buffer empty and reports length 0.
        const HandBack back =
            callWithKeptBuffer<CPalrevDlg>(PalrevSet, kBufferBytes, [&](CPalrevDlg &dialog) {
                cancel(&dialog, byButton);
            });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void aCommandThatDoesNotFitHandsBackTheEmptyText()
    {
        // "@palrev(0) " is 11 bytes, which leaves no room for its terminator, so nothing is
        // written and the reported length is still 11.
        const HandBack back =
            callWithKeptBuffer<CPalrevDlg>(PalrevSet, 11, [](CPalrevDlg &dialog) {
                click(buttonCaptioned(&dialog, kOkCaption));
            });
        QCOMPARE(back.length, 11);
        QCOMPARE(back.text, QByteArray());
        QVERIFY(!back.writtenPastSize);
    }

    void chrTwinHandsBackTheCommand()
    {
        WhenShown<CPalrevDlg> user([](CPalrevDlg &dialog) {
            click(currentBox(dialog));
            retype(dialog.m_cmbMemory->lineEdit(), "16");
            // Return in the list's edit accepts the dialog, and PalrevChr returns the command
            // without reading its argument.
            QTest::keyClick(dialog.m_cmbMemory->lineEdit(), Qt::Key_Return);
        });
        QCOMPARE(QByteArray(PalrevChr("ignored")), QByteArray("@palrev(16) "));
    }
};

QTEST_MAIN(PalrevDialogTest)
#include "palrev_dialog_test.moc"
