// The palette setting dialog as a user meets it, through PalSet and PalChr.
#include "message_recorder.h"
#include "pal_dialog_user.h"

#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>

// PalChr takes a @pal line as its argument and returns the command the dialog composes from it.
extern "C" const char *PalChr(const char *arg);

using namespace pal_test;

// Each slot drives CPalDlg through runPalSet, or through PalChr or a kept buffer, and checks the
// text handed back along with the messages the dialog showed.
class PalDialogTest : public QObject {
    Q_OBJECT
private slots:
    // An empty buffer opens sixteen empty entries with "全て黒" chosen, so the bulk value edit starts
    // disabled.
    void opensEmptyAndOkNamesEveryInvalidEntry()
    {
        MessageRecorder messages;
        const Outcome out = runPalSet("", [&](CPalDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), kCaption);
            QCOMPARE(entryTexts(dialog), sixteen(""));
            QVERIFY(button(dialog, "全て黒")->isChecked());
            QVERIFY(!bulkValue(dialog)->isEnabled());
            // The memory list holds 17 items: the empty item at index 0 and then the memories 1 to
            // 16.
            QCOMPARE(memoryList(dialog)->count(), 17);
            QCOMPARE(memoryList(dialog)->currentText(), QString());
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());

            // OK with invalid entries keeps the dialog open and shows one message that lists every
            // invalid entry number, captioned with the dialog's title.
            click(buttonCaptioned(&dialog, kOkCaption));
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.requests().size(), 1);
            QCOMPARE(messages.requests()[0].text,
                     QString("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16 番の設定が不正です。"));
            QCOMPARE(messages.requests()[0].caption, kCaption);

            retype(entry(dialog, 1), "1234"); // the fourth character does not go in
            QCOMPARE(entry(dialog, 1)->text(), QString("123"));
            // Filling every entry with "000" makes the next OK succeed.
            bulkSet(dialog, "全て黒");
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        // The result is 72 bytes: "@pal(" 5, sixteen entries 48, fifteen commas 15, ");" 2 and
        // "\r\n" 2, and the length PalSet returns matches it.
        const QByteArray expected = "@pal(" + joined("000") + ");\r\n";
        QCOMPARE(out.text, expected);
        QCOMPARE(out.length, expected.size());
    }

    void opensWithTheColoursOfAPalLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("entries");
        // The keyword is read whatever its case, the "#12," memory is passed over, and the entries
        // are shown in lower case.
        QTest::newRow("memory, upper case") << "@PAL(#12," + joined("FFF") + ");" << sixteen("fff");
        // joined("abc", "") is 48 bytes, so the line is 55 bytes before the blanks: with three
        // blanks (58 bytes) the entries stay empty, while with four (59 bytes) they are read.
        QTest::newRow("58 bytes") << QByteArray("@pal(" + joined("abc", "") + ");   ") << sixteen("");
        QTest::newRow("59 bytes") << QByteArray("@pal(" + joined("abc", "") + ");    ")
                                  << sixteen("abc");
        // A line with another command leaves every entry empty.
        QTest::newRow("not @pal") << QByteArray("@gcls(" + joined("abc") + ");") << sixteen("");
        // The expected entries match reading three characters at a time past the commas, so each
        // ", " moves a blank into the next group: "fff", " ff", "f f", "ff ", and then the same
        // again.
        QTest::newRow("entries shifted by blanks")
            << palLine(joined("fff", ", "))
            << QStringList{"fff", " ff", "f f", "ff ", "fff", " ff", "f f", "ff ",
                           "fff", " ff", "f f", "ff ", "fff", " ff", "f f", "ff "};
    }
    void opensWithTheColoursOfAPalLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, entries);
        runPalSet(line, [&](CPalDlg &dialog) {
            QCOMPARE(entryTexts(dialog), entries);
            QCOMPARE(memoryList(dialog)->currentIndex(), 0); // the memory is not taken over
        });
    }

    // OK drops the "#12," memory and hands back the entries in lower case, 72 bytes as with any
    // sixteen three-character entries.
    void okWithoutChangesHandsBackThePaletteWithoutItsMemory()
    {
        const Outcome out = runPalSet("@PAL(#12," + joined("FFF") + ");", [](CPalDlg &dialog) {
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        QCOMPARE(out.text, "@pal(" + joined("fff") + ");\r\n");
        QCOMPARE(out.length, 72);
    }

    // Entries 1, 5, 9 and 13 are the only unshifted ones, so the message names the other twelve
    // and the dialog stays open.
    void okNamesTheEntriesThatBlanksShifted()
    {
        MessageRecorder messages;
        runPalSet(palLine(joined("fff", ", ")), [&](CPalDlg &dialog) {
            click(buttonCaptioned(&dialog, kOkCaption));
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.texts(),
                     QStringList{"2,3,4,6,7,8,10,11,12,14,15,16 番の設定が不正です。"});
            QCOMPARE(entry(dialog, 2)->text(), QString(" ff")); // nothing changed
        });
    }

    void aChosenMemoryComesFirst_data()
    {
        QTest::addColumn<int>("downs"); // Down presses on the memory list
        QTest::addColumn<QByteArray>("expected");
        // Each Down press moves one item past the empty item at index 0, so 3 presses choose
        // memory 3, which goes in as "#3," ahead of the entries.
        QTest::newRow("memory 3") << 3 << "@pal(#3," + joined("000") + ");\r\n";
        QTest::newRow("memory 16") << 16 << "@pal(#16," + joined("000") + ");\r\n";
        // With no presses the empty item stays chosen and the line has no memory.
        QTest::newRow("empty item") << 0 << "@pal(" + joined("000") + ");\r\n";
    }
    void aChosenMemoryComesFirst()
    {
        QFETCH(int, downs);
        QFETCH(QByteArray, expected);
        const Outcome out = runPalSet("", [&](CPalDlg &dialog) {
            bulkSet(dialog, "全て黒");
            memoryList(dialog)->setFocus();
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(memoryList(dialog), Qt::Key_Down);
            // Return in the memory list ends the dialog as OK does, since OK is the default
            // button.
            QTest::keyClick(memoryList(dialog), Qt::Key_Return);
        });
        QCOMPARE(out.text, expected);
    }

    // A value for "全て指定" must be exactly three hex digits; anything else shows a message captioned
    // "Pixmor" and leaves every entry as it was.
    void allOneValueTakesItAsTyped()
    {
        MessageRecorder messages;
        const Outcome out = runPalSet("", [&](CPalDlg &dialog) {
            // The refused values are too short, too long, not hex, empty, and led by a blank.
            for (const char *refused : {"A1", "A1fe", "A1g", "", " A1"}) {
                bulkSet(dialog, "全て指定", refused);
                QCOMPARE(entryTexts(dialog), sixteen(""));
            }
            QCOMPARE(messages.texts(), QStringList(5, kInvalidBulkValue));
            QCOMPARE(messages.requests()[0].caption, QString("Pixmor"));
            // The accepted value goes into every entry with its case kept.
            bulkSet(dialog, "全て指定", "A1f");
            QCOMPARE(entryTexts(dialog), sixteen("A1f"));
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        QCOMPARE(out.text, "@pal(" + joined("A1f") + ");\r\n");
    }

    void whiteFillsEveryEntry()
    {
        runPalSet(palLine(joined("123")), [](CPalDlg &dialog) {
            bulkSet(dialog, "全て白");
            QCOMPARE(entryTexts(dialog), sixteen("fff"));
        });
    }

    void multiplyScalesEveryEntryOrChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("after"); // null: refused
        // Each digit is multiplied on its own, the fraction dropped and the result capped at f:
        // 8×1.5 = 12 gives c, c×1.5 = 18 caps at f, 3×1.5 = 4.5 gives 4.
        QTest::newRow("1.5") << QByteArray("8c3") << "1.5" << "cf4";
        QTest::newRow(".5") << QByteArray("fff") << ".5" << "777";
        QTest::newRow("0.5") << QByteArray("fff") << "0.5" << "777";
        QTest::newRow("2") << QByteArray("888") << "2" << "fff";
        // A factor this large caps every nonzero digit at f, while 0 stays 0.
        QTest::newRow("past the int range") << QByteArray("10f") << "3000000000" << "f0f";
        QTest::newRow("400 digits") << QByteArray("10f") << QString(400, u'9') << "f0f";
        // The refused factors are zero, a lone dot, empty, negative, exponent form and a leading
        // blank; each one shows a single message.
        QTest::newRow("0") << QByteArray("fff") << "0" << QString();
        QTest::newRow(".") << QByteArray("fff") << "." << QString();
        QTest::newRow("empty") << QByteArray("fff") << "" << QString();
        QTest::newRow("-1") << QByteArray("fff") << "-1" << QString();
        QTest::newRow("1e2") << QByteArray("fff") << "1e2" << QString();
        QTest::newRow(" 2") << QByteArray("fff") << " 2" << QString();
    }
    void multiplyScalesEveryEntryOrChangesNothing()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, factor);
        QFETCH(QString, after);
        MessageRecorder messages;
        runPalSet(palLine(joined(before)), [&](CPalDlg &dialog) {
            bulkSet(dialog, "現在のn倍", factor);
            // A null after marks a refused factor: the entries keep their starting value.
            if (after.isNull()) {
                QCOMPARE(messages.texts(), QStringList{kInvalidBulkValue});
                QCOMPARE(entryTexts(dialog), sixteen(QString::fromLatin1(before)));
            } else {
                QCOMPARE(messages.texts(), QStringList());
                QCOMPARE(entryTexts(dialog), sixteen(after));
            }
        });
    }

    // A single empty entry is enough to refuse the whole multiplication, so no entry is scaled.
    void multiplyIsRefusedWhenOneEntryIsNotValid()
    {
        MessageRecorder messages;
        runPalSet(palLine(joined("111")), [&](CPalDlg &dialog) {
            retype(entry(dialog, 7), "");
            bulkSet(dialog, "現在のn倍", "2");
            QCOMPARE(messages.texts(), QStringList{kInvalidBulkValue});
            QStringList expected = sixteen("111");
            expected[6] = "";
            QCOMPARE(entryTexts(dialog), expected);
        });
    }

    void theBulkValueIsOpenOnlyForTheChoicesThatUseIt()
    {
        runPalSet("", [](CPalDlg &dialog) {
            QLineEdit *value = bulkValue(dialog);
            click(button(dialog, "全て指定"));
            QVERIFY(value->isEnabled());
            retype(value, "abc");
            click(button(dialog, "全て黒"));
            QVERIFY(!value->isEnabled());
            QCOMPARE(value->text(), QString("abc")); // disabling keeps the text
            click(button(dialog, "全て白"));
            QCOMPARE(value->text(), QString("abc"));
            click(button(dialog, "現在のn倍"));
            QVERIFY(value->isEnabled());
            QCOMPARE(value->text(), QString()); // choosing a value choice clears it
            retype(value, "2");
            click(button(dialog, "現在のn倍"));
            QCOMPARE(value->text(), QString()); // a repeated click too
            // The arrow keys move through the group as clicks do.
            button(dialog, "現在のn倍")->setFocus();
            // Up from "現在のn倍" lands on "全て指定", and Up again moves to a choice that disables the
            // value edit.
            QTest::keyClick(button(dialog, "現在のn倍"), Qt::Key_Up);
            QVERIFY(button(dialog, "全て指定")->isChecked());
            QVERIFY(value->isEnabled());
            QTest::keyClick(button(dialog, "全て指定"), Qt::Key_Up);
            QVERIFY(!value->isEnabled());
        });
    }

    // Before any entry has been focused, the colour reference shows a message captioned "Pixmor"
    // and never opens the colour dialog.
    void colourReferenceNeedsAnEntryFirst()
    {
        MessageRecorder messages;
        runPalSet(palLine(joined("123")), [&](CPalDlg &dialog) {
            // The colour user rejects straight away, so a colour dialog that opened anyway could
            // not hold up the test.
            WhenShown<QColorDialog> colourUser([](QColorDialog &colours) { colours.reject(); });
            click(button(dialog, "← 色参照(&C)"));
            QCOMPARE(messages.texts(), QStringList{kNoEntryFocused});
            QCOMPARE(messages.requests()[0].caption, QString("Pixmor"));
            QVERIFY(!colourUser.acted());
        });
    }

    void colourReferenceWritesIntoTheEntryLastFocused_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("expected");
        QTest::newRow("confirmed") << true << "f80";
        QTest::newRow("cancelled") << false << "123";
    }
    void colourReferenceWritesIntoTheEntryLastFocused()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, expected);
        MessageRecorder messages;
        runPalSet(palLine(joined("123")), [&](CPalDlg &dialog) {
            QTest::mouseClick(entry(dialog, 5), Qt::LeftButton);
            // Focus elsewhere afterwards still leaves entry 5 the one meant.
            memoryList(dialog)->setFocus();
            WhenShown<QColorDialog> colourUser([&](QColorDialog &colours) {
                // The colour dialog opens on black, not on the entry's own colour.
                QCOMPARE(colours.currentColor(), QColor(Qt::black));
                // The dialog's HTML field: red 255, green 128, blue 15.
                QLineEdit *html = colours.findChild<QLineEdit *>();
                retype(html, "#ff800f");
                QTest::keyClick(html, Qt::Key_Tab);
                if (confirm)
                    QTest::keyClick(&colours, Qt::Key_Return);
                else
                    QTest::keyClick(&colours, Qt::Key_Escape);
            });
            click(button(dialog, "← 色参照(&C)"));
            QVERIFY(colourUser.acted());
            QStringList entries = sixteen("123");
            // A confirmed #ff800f goes into entry 5 as "f80", the high digit of each channel,
            // while a cancelled one leaves "123".
            entries[4] = expected;
            QCOMPARE(entryTexts(dialog), entries);
            QCOMPARE(messages.texts(), QStringList());
        });
    }

    // Checks the drawn line from each value choice to the bulk value edit by sampling the grabbed
    // dialog for pixels darker than gray 64.
    void aLineJoinsTheValueChoicesToTheirEdit()
    {
        runPalSet("", [](CPalDlg &dialog) {
            const auto rect = [&](QWidget *control) {
                return QRect(control->mapTo(&dialog, QPoint()), control->size());
            };
            const QRect value = rect(button(dialog, "全て指定"));
            const QRect multiply = rect(button(dialog, "現在のn倍"));
            const QRect edit = rect(bulkValue(dialog));
            const QImage image = dialog.grab().toImage();
            const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 64; };
            // join is the x of the vertical stroke, halfway between the right edge of "現在のn倍" and
            // two pixels left of the edit.
            const int join = (edit.left() - 2 + multiply.right() + 1) / 2;
            // From each choice across to the joint, down or up to the edit.
            QVERIFY(dark((value.right() + join) / 2, value.center().y() + 1));
            QVERIFY(dark((multiply.right() + join) / 2, multiply.center().y() + 1));
            QVERIFY(dark(join, (value.center().y() + edit.center().y()) / 2));
            QVERIFY(dark(edit.left() - 3, edit.top() + edit.height() / 2));
            // The line stops short of the edit.
            QVERIFY(!dark(edit.left() - 1, edit.top() + edit.height() / 2));
            // The edit lies between the two choices vertically, so the stroke at join spans both
            // of them.
            QVERIFY(value.center().y() < edit.center().y());
            QVERIFY(edit.center().y() < multiply.center().y());
        });
    }

    void cancelHandsBackNothing_data() { addCancelRows(); }
    void cancelHandsBackNothing()
    {
        QFETCH(bool, byButton);
        const Outcome out = runPalSet(palLine(joined("fff")), [&](CPalDlg &dialog) {
            bulkSet(dialog, "全て黒");
            // byButton comes from the rows that addCancelRows adds and picks the way the dialog is
            // cancelled.
            cancel(&dialog, byButton);
        });
        // Even a changed dialog leaves the buffer emptied on cancel, and the reported length is 0.
        QCOMPARE(out.text, QByteArray());
        QCOMPARE(out.length, 0);
    }

    void aCommandThatDoesNotFitHandsBackTheEmptyText_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        // The command is 72 bytes and needs one more for its terminator, so a 72-byte buffer comes
        // back empty while 73 is enough.
        QTest::newRow("as long as the buffer") << 72 << QByteArray();
        QTest::newRow("just fits") << 73 << "@pal(" + joined("000") + ");\r\n";
    }
    void aCommandThatDoesNotFitHandsBackTheEmptyText()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        const HandBack back = callWithKeptBuffer<CPalDlg>(PalSet, size, [](CPalDlg &dialog) {
            bulkSet(dialog, "全て黒");
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        // The reported length is 72 in both rows, even when the text did not fit.
        QCOMPARE(back.length, 72);
        QCOMPARE(back.text, expected);
        QVERIFY(!back.writtenPastSize);
    }

    void chrTwinOpensWithItsArgument()
    {
        // PalChr opens the dialog with its argument's colours, shown in lower case.
        WhenShown<CPalDlg> user([](CPalDlg &dialog) {
            QCOMPARE(entry(dialog, 16)->text(), QString("0a1"));
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        QCOMPARE(QByteArray(PalChr(palLine(joined("0A1")).constData())),
                 "@pal(" + joined("0a1") + ");\r\n");
        QVERIFY(user.acted());
    }
};

QTEST_MAIN(PalDialogTest)
#include "pal_dialog_test.moc"
