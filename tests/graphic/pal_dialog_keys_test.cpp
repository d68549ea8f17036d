// The palette setting dialog from the keyboard and the input method alone:
// the colour reference reached by its mnemonic from any entry, and the
// full-width digits and letters that an input method commits.
#include "input_method_user.h"
#include "message_recorder.h"
#include "pal_dialog_user.h"

#include <QColorDialog>

using namespace pal_test;

// Each slot drives a real CPalDlg through runPalSet, which opens the dialog on a buffer holding
// the given line and returns what PalSet wrote back and the length it reported.
class PalDialogKeysTest : public QObject {
    Q_OBJECT
private slots:
    // Tab from entry 1 to entry n, then Alt+C: the entry keeps being the
    // one meant, since the focus never passes through the others.
    void theColourReferenceReachesAnyEntryByItsMnemonic_data()
    {
        // n counts entries from 1, as entry() does, so "entry 16" is the last of the sixteen.
        QTest::addColumn<int>("n");
        QTest::newRow("entry 1") << 1;
        QTest::newRow("entry 7") << 7;
        QTest::newRow("entry 16") << 16;
    }
    void theColourReferenceReachesAnyEntryByItsMnemonic()
    {
        QFETCH(int, n);
        MessageRecorder messages;
        // Every entry opens at "123", so the one entry the colour reference changes stands out in
        // the result.
        const Outcome out = runPalSet(palLine(joined("123")), [&](CPalDlg &dialog) {
            QTest::mouseClick(entry(dialog, 1), Qt::LeftButton);
            // Clicking entry 1 focuses it and n - 1 Tab presses follow, e.g. six for entry 7; the
            // check below holds only if the tab order runs through the entries in their numbered
            // order.
            for (int i = 1; i < n; ++i)
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            QCOMPARE(dialog.focusWidget(), entry(dialog, n));
            // The colour dialog's user is registered before Alt+C, because the colour dialog opens
            // inside the key press.
            WhenShown<QColorDialog> colourUser([](QColorDialog &colours) {
                QLineEdit *html = colours.findChild<QLineEdit *>();
                // Red 00, green ff, blue 80 comes back as "0f8": each channel keeps its high hex
                // digit.
                retype(html, "#00ff80");
                // Leaving the field applies the typed colour before Return accepts the colour
                // dialog.
                QTest::keyClick(html, Qt::Key_Tab);
                QTest::keyClick(&colours, Qt::Key_Return);
            });
            QTest::keyClick(dialog.focusWidget(), Qt::Key_C, Qt::AltModifier);
            // Polls, since the colour dialog acts only once it has been shown.
            QTRY_VERIFY(colourUser.acted());
            // Return on the focused entry presses the default OK button, which ends PalSet.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        QStringList entries = QStringList(16, "123");
        // Only entry n takes the colour; the others keep "123".
        entries[n - 1] = "0f8";
        QCOMPARE(out.text, "@pal(" + entries.join(',').toLatin1() + ");\r\n");
        // No message box may appear along the way.
        QCOMPARE(messages.texts(), QStringList());
    }

    void fullWidthCommitsAreTakenAsTyped_data()
    {
        // A box named "entry n" gets the commit directly; a bulk choice gets it in its value edit.
        QTest::addColumn<QString>("box"); // "entry n", or a bulk choice
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QStringList>("entries");
        QStringList first = QStringList(16, "888");
        first[0] = "FFF";
        QStringList last = QStringList(16, "888");
        last[15] = "a9f";
        // Full-width letters come back as their ASCII forms with their case kept, e.g. ＦＦＦ as
        // "FFF".
        QTest::newRow("entry 1, upper case") << "entry 1" << "ＦＦＦ" << first;
        QTest::newRow("entry 16, lower case and a digit") << "entry 16" << "ａ９ｆ" << last;
        QTest::newRow("all one value") << "全て指定" << "ＡＢ０" << QStringList(16, "AB0");
        // ０．５ is read as the factor 0.5, and 888 becomes 444 because each digit is halved.
        QTest::newRow("multiplied") << "現在のn倍" << "０．５" << QStringList(16, "444");
    }
    void fullWidthCommitsAreTakenAsTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, commit);
        QFETCH(QStringList, entries);
        MessageRecorder messages;
        const Outcome out = runPalSet(palLine(joined("888")), [&](CPalDlg &dialog) {
            QLineEdit *edit = nullptr;
            if (box.startsWith("entry ")) {
                // mid(6) drops the six characters of "entry ", e.g. "entry 16" gives 16.
                edit = entry(dialog, box.mid(6).toInt());
            } else {
                // Clicking the choice enables the bulk value edit, which a disabled edit would not
                // let the commit into.
                click(button(dialog, box.toUtf8().constData()));
                edit = bulkValue(dialog);
            }
            edit->setFocus();
            // With the whole text selected, the committed text replaces the old value instead of
            // joining it.
            edit->selectAll();
            input_method_test::composeAndCommit(edit, commit);
            if (!box.startsWith("entry "))
                click(button(dialog, "セット"));
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        QCOMPARE(out.text, "@pal(" + entries.join(',').toLatin1() + ");\r\n");
        QCOMPARE(messages.texts(), QStringList());
    }
};

QTEST_MAIN(PalDialogKeysTest)
#include "pal_dialog_keys_test.moc"
