// The palette commands from the editor's side, through the built Pixmor
// library: a palette line selected in the script opens the palette dialog
// with its colours and the new palette goes in below that line; reverse and
// fade go in at the caret.
#include "application_name.h"
#include "command_library_runner.h"
#include "dialog_user.h"
#include "input_command_handler.h"
#include "library_locator.h"
#include "plain_text_edit_target.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTextBlock>

using namespace dialog_test;

// The host's own name, as the editor gives it to the messages it shows.
QString frame::applicationName() { return QStringLiteral("Narumo"); }

namespace {

// Command numbers that InputCommandHandler::handle takes for the palette, reverse and fade
// commands.
constexpr int kPaletteCommand = 32788;
constexpr int kReverseCommand = 32789;
constexpr int kFadeCommand = 32790;

// Sixteen copies of entry, joined by separator, as the entries of a @pal line.
QString sixteen(const QString &entry, const QString &separator = QStringLiteral(","))
{
    return QStringList(16, entry).join(separator);
}

} // namespace

class PalInsertionTest : public QObject {
    Q_OBJECT
private slots:
    // Only part of the palette line is selected, yet the dialog opens with that line's colours,
    // and the new line goes in below it with the original kept.
    void aSelectedPalLineOpensTheDialogWithItsColours()
    {
        const QString palLine = "@PAL(#12," + sixteen("FFF") + ");";
        QPlainTextEdit edit;
        edit.setPlainText("@wmode(47)\n" + palLine + "\n@wait(1,0) ");
        QTextCursor cursor = edit.textCursor();
        // Block 1 is the second line, the @PAL line.
        const int lineStart = edit.document()->findBlockByNumber(1).position();
        cursor.setPosition(lineStart + 3);
        cursor.setPosition(lineStart + 7, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);

        narumo::PlainTextEditTarget target(edit);
        // The runner loads the command library from the directory in NARUMO_BIN_DIR, and the
        // handler sends each command through it into the editor.
        narumo::CommandLibraryRunner runner(
            narumo::LibraryLocator({qEnvironmentVariable("NARUMO_BIN_DIR")}));
        narumo::InputCommandHandler handler(runner);

        QStringList shown;
        WhenShown<QDialog> user([&](QDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("パレット設定"));
            for (int n = 1; n <= 16; ++n)
                shown.append(dialog.findChild<QLineEdit *>(QString("entry%1").arg(n))->text());
            retype(dialog.findChild<QLineEdit *>("entry3"), "8c3");
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        QVERIFY(handler.handle(kPaletteCommand, target));
        QVERIFY(user.acted());
        QCOMPARE(shown, QStringList(16, "fff"));

        QStringList entries(16, "fff");
        entries[2] = "8c3";
        // The "#12," memory is dropped, the other entries come back lower case, and the inserted
        // line ends in the editor's own line break.
        QCOMPARE(edit.toPlainText(), "@wmode(47)\n" + palLine + "\n@pal(" + entries.join(u',') +
                                         ");\n@wait(1,0) ");
    }

    // The caret sits between "a" and "b"; each command goes in at the caret, and the fade lands
    // after the reverse because the caret moves past inserted text.
    void reverseAndFadeGoInAtTheCaret()
    {
        QPlainTextEdit edit;
        edit.setPlainText("ab");
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(1);
        edit.setTextCursor(cursor);
        narumo::PlainTextEditTarget target(edit);
        narumo::CommandLibraryRunner runner(
            narumo::LibraryLocator({qEnvironmentVariable("NARUMO_BIN_DIR")}));
        narumo::InputCommandHandler handler(runner);

        WhenShown<QDialog> reverser([](QDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("パレット反転"));
            // The reverse dialog's only check box starts checked, so this click turns off the
            // current palette and enables the memory list.
            click(dialog.findChild<QCheckBox *>());
            retype(dialog.findChild<QComboBox *>()->lineEdit(), "5");
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        QVERIFY(handler.handle(kReverseCommand, target));
        QVERIFY(reverser.acted());

        WhenShown<QDialog> fader([](QDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("フェード処理"));
            retype(dialog.findChild<QLineEdit *>("beforeEdit"), "3");
            retype(dialog.findChild<QLineEdit *>("afterEdit"), "16");
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        QVERIFY(handler.handle(kFadeCommand, target));
        QVERIFY(fader.acted());

        // Only the reverse and fade numbers typed into the dialogs come from this test.
        QCOMPARE(edit.toPlainText(), QString("a@palrev(5) @fade(3,16,48) b"));
    }
};

QTEST_MAIN(PalInsertionTest)
#include "pal_insertion_test.moc"
