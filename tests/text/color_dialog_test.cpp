// The text colour dialog as a user meets it, through ColorSet and ColorChr.
#include "color_dialog.h"
#include "entry_point_user.h"

#include <QCheckBox>

// ColorSet is the buffer form of the entry point: callWith and callWithKeptBuffer drive it and
// record both the text it leaves and the length it gives back. For "@color(37) " that length is
// 11, the characters without the terminating zero.
extern "C" int ColorSet(char *buf, int size);
// ColorChr hands the command back as a C string instead of filling a buffer; here it is given a
// throwaway argument and must give the same command as pressing OK at once.
extern "C" const char *ColorChr(const char *arg);

using namespace dialog_test;
using text::CColorDlg;

namespace {

// The list's rows in order, and the row index sets the command's number: 30 plus the index when
// plain, 40 plus it when reversed. So red at index 1 gives 31, and reversed magenta at index 5
// gives 45.
const QStringList kColourNames = {"黒", "赤", "緑", "黄", "青", "紫", "水色", "白"};

// Widgets are found by object name or, for the two check boxes, by caption, so renaming either in
// the dialog breaks these lookups.
QListWidget *colourList(CColorDlg &dialog) { return dialog.findChild<QListWidget *>("colourList"); }
QAbstractButton *reverseBox(CColorDlg &dialog) { return buttonCaptioned(&dialog, "反転"); }
QAbstractButton *normalBox(CColorDlg &dialog) { return buttonCaptioned(&dialog, "標準の表示に戻す"); }

// The colour in the middle of the item's swatch.
QColor swatchColour(QListWidget *list, int row)
{
    // The icon is rendered at the list's own icon size, so the centre pixel sampled is the swatch
    // as the list draws it.
    const QImage image = list->item(row)->icon().pixmap(list->iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class ColorDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The start state is every colour listed in order, white chosen, neither box checked and OK
    // the default button.
    void okAtOnceHandsBackWhite()
    {
        const Outcome back = callWith<CColorDlg>(ColorSet, [](CColorDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("テキスト文字色"));
            QListWidget *list = colourList(dialog);
            QStringList names;
            for (int row = 0; row < list->count(); ++row)
                names.append(list->item(row)->text());
            QCOMPARE(names, kColourNames);
            QCOMPARE(list->selectedItems().first()->text(), QString("白"));
            QVERIFY(!reverseBox(dialog)->isChecked());
            QVERIFY(!normalBox(dialog)->isChecked());
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            QCOMPARE(tabOrder(list), QStringList({"colourList", "reverseCheck", "normalCheck",
                                                  "okButton", "cancelButton"}));
            // Return in the list reaches the default OK button, so the dialog closes with its
            // start values untouched: white, plain, 37.
            QTest::keyClick(list, Qt::Key_Return);
        });
        QCOMPARE(back.text, QByteArray("@color(37) "));
        QCOMPARE(back.length, 11);
    }

    void eachColourShowsItsSwatch()
    {
        callWith<CColorDlg>(ColorSet, [](CColorDlg &dialog) {
            // Expected RGB per row, in the order of kColourNames; the comparison masks off the
            // alpha byte.
            const QRgb expected[] = {0x000000, 0xff0000, 0x00ff00, 0xffff00,
                                     0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
            for (int row = 0; row < 8; ++row)
                QCOMPARE(swatchColour(colourList(dialog), row).rgb() & 0xffffff, expected[row]);
            // The swatches are only looked at, so the dialog is cancelled.
            cancel(&dialog, true);
        });
    }

    void theChosenColourPlainOrReversed_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("black") << "黒" << false << QByteArray("@color(30) ");
        QTest::newRow("red") << "赤" << false << QByteArray("@color(31) ");
        QTest::newRow("cyan") << "水色" << false << QByteArray("@color(36) ");
        QTest::newRow("black reversed") << "黒" << true << QByteArray("@color(40) ");
        QTest::newRow("magenta reversed") << "紫" << true << QByteArray("@color(45) ");
        QTest::newRow("white reversed") << "白" << true << QByteArray("@color(47) ");
    }
    // Each row picks a colour and may check the reverse box. Black plain at row 0 gives 30, and
    // white reversed at row 7 gives 47.
    void theChosenColourPlainOrReversed()
    {
        QFETCH(QString, colour);
        QFETCH(bool, reverse);
        QFETCH(QByteArray, expected);
        const Outcome back = callWith<CColorDlg>(ColorSet, [&](CColorDlg &dialog) {
            clickItem(colourList(dialog), colour);
            if (reverse)
                click(reverseBox(dialog));
            pressOk(dialog);
        });
        QCOMPARE(back.text, expected);
    }

    void arrowKeysWalkTheList()
    {
        const Outcome back = callWith<CColorDlg>(ColorSet, [](CColorDlg &dialog) {
            QListWidget *list = colourList(dialog);
            list->setFocus();
            // Home goes to black at row 0 and two Downs reach green at row 2. Tab moves to the
            // reverse box, Space checks it, and Return presses OK: 40 plus 2 gives 42.
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Tab);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Space); // 反転
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(back.text, QByteArray("@color(42) "));
    }

    void backToNormalSetsTheColourAside()
    {
        // Checking the back-to-normal box disables the list and the reverse box, and it makes the
        // command 0 whatever was chosen before.
        const Outcome normal = callWith<CColorDlg>(ColorSet, [](CColorDlg &dialog) {
            clickItem(colourList(dialog), "青");
            click(reverseBox(dialog));
            click(normalBox(dialog));
            QVERIFY(!colourList(dialog)->isEnabled());
            QVERIFY(!reverseBox(dialog)->isEnabled());
            pressOk(dialog);
        });
        QCOMPARE(normal.text, QByteArray("@color(0) "));

        // Unchecking the box again re-enables both widgets and brings back the earlier choice,
        // blue reversed: 40 plus 4 gives 44.
        const Outcome changedMind = callWith<CColorDlg>(ColorSet, [](CColorDlg &dialog) {
            clickItem(colourList(dialog), "青");
            click(reverseBox(dialog));
            click(normalBox(dialog));
            click(normalBox(dialog));
            QVERIFY(colourList(dialog)->isEnabled());
            QVERIFY(reverseBox(dialog)->isEnabled());
            pressOk(dialog);
        });
        QCOMPARE(changedMind.text, QByteArray("@color(44) "));
    }

    void withoutAColourTheUserIsAskedForOne()
    {
        MessageRecorder messages;
        const Outcome back = callWith<CColorDlg>(ColorSet, [&](CColorDlg &dialog) {
            QListWidget *list = colourList(dialog);
            // Ctrl+click takes the selection away from the chosen row.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              list->visualItemRect(list->selectedItems().first()).center());
            QVERIFY(list->selectedItems().isEmpty());
            // With no row selected, OK shows a message captioned like the dialog and leaves the
            // dialog open. Choosing yellow afterwards lets OK through with 33.
            pressOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(), QStringList("色を選んでください。"));
            QCOMPARE(messages.requests().first().caption, QString("テキスト文字色"));
            clickItem(list, "黄");
            pressOk(dialog);
        });
        QCOMPARE(back.text, QByteArray("@color(33) "));
    }

    void cancelHandsBackTheEmptyText_data() { addCancelRows(); }
    void cancelHandsBackTheEmptyText()
    {
        QFETCH(bool, byButton);
        // The 256-byte buffer is kept so the empty text can be seen after cancelling, by button or
        // by key as the row says, even though red was chosen first.
        const HandBack back = callWithKeptBuffer<CColorDlg>(ColorSet, 256, [&](CColorDlg &dialog) {
            clickItem(colourList(dialog), "赤");
            cancel(&dialog, byButton);
        });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void chrTwinHandsBackTheStartValues()
    {
        // WhenShown presses OK as soon as the dialog appears, so ColorChr returns the command for
        // the start values.
        WhenShown<CColorDlg> user([](CColorDlg &dialog) { pressOk(dialog); });
        QCOMPARE(QByteArray(ColorChr("ignored")), QByteArray("@color(37) "));
    }
};

QTEST_MAIN(ColorDialogTest)
#include "color_dialog_test.moc"
