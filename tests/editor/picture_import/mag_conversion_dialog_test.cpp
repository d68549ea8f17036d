// ﾌｧｲﾙ > 画像を MAG に変換... in the window, driven as a user drives it:
// a picture named in its edit, the place typed, dithering clicked, OK; the
// file written is the one the preview showed, and the offered @mag line
// goes into the script byte for byte. Failures keep the dialog open and
// name the path; an existing file is replaced only when the user says so.
#include "dialog_user.h"
#include "editor_session.h"
#include "file_error_text.h"
#include "test_pictures.h"

#include "mag_conversion.h"
#include "mag_conversion_dialog.h"
#include "mag_reader.h"
#include "main_frame.h"
#include "picture_import_texts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QTest>

using namespace narumo;
using namespace narumo::testing;

namespace {

// The script is one line ending in CRLF. An inserted line follows it directly, so the expected
// bytes are kScript plus the line.
const QByteArray kScript("A\r\n");
// A 120 × 80 picture is suggested at x = (640 - 120) / 2 = 260 → 256, y = 160.
const QSize kPhotoSize(120, 80);
// This bound is for every qWaitFor on the preview, which returns false if the time runs out.
constexpr int kWaitMs = 15000;

// Messages show paths with native separators, so the expected texts are built the same way.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Widgets are found by object name; the lookup returns null if no child has that name.
template <class Widget> Widget *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<Widget *>(QString::fromLatin1(name));
}

// The OK button is found by its caption.
QAbstractButton *okOf(QWidget &dialog) { return dialog_test::buttonCaptioned(&dialog, QStringLiteral("OK")); }

// The user names the picture in its edit, as typed or pasted, and waits
// until the preview shows it.
bool namePicture(QWidget &dialog, const QString &path)
{
    child<QLineEdit>(dialog, "picture")->setText(path);
    // The OK button is enabled once the preview is ready, so its state is what the wait watches.
    return QTest::qWaitFor([&] { return okOf(dialog)->isEnabled(); }, kWaitMs);
}

void typeInto(QSpinBox *spin, int value)
{
    // The value goes through the spin box's own line edit as typed text, not through setValue, so
    // the path a user's keystrokes take is the one tested.
    dialog_test::retype(spin->findChild<QLineEdit *>(), QString::number(value));
}

QImage previewOf(QWidget &dialog)
{
    // The preview is converted to one format so that comparisons with other images depend on the
    // pixels alone.
    return child<QLabel>(dialog, "screen")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

std::optional<picture::MagPicture> readBack(const QString &path)
{
    // The optional is empty when the file does not parse, so it also checks that a MAG file was
    // written.
    return picture::readMag(readFile(path)).picture;
}

} // namespace

// Each test builds its own session in startWithPhoto, and cleanup drops it.
class MagConversionDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorSession> m_session;

    // The script's folder; relative output names and the names in expected @mag lines are relative
    // to it.
    QString folder() const { return QFileInfo(m_session->scriptPath()).absolutePath(); }
    QString inFolder(const QString &name) const { return QDir(folder()).filePath(name); }
    QList<frame::MessageBoxRequest> &shownMessages() { return m_session->messages().shown; }
    // The answers queued here are used in order for the next message boxes.
    QList<int> &answers() { return m_session->messages().answers; }
    bool writeInFolder(const QString &name, const QByteArray &bytes) const
    {
        QFile file(inFolder(name));
        // This is true only when every byte was written.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // The caret at the end of the script, on the empty line after "A".
    bool startWithPhoto()
    {
        m_session = std::make_unique<EditorSession>(kScript);
        if (!m_session->start())
            return false;
        // With the caret at the end, after the CRLF, the @mag line lands on the empty last line.
        m_session->view()->moveCursor(QTextCursor::End);
        return photoLikePicture(kPhotoSize.width(), kPhotoSize.height()).save(inFolder("photo.png"));
    }

    QAction *convertCommand() const
    {
        const QString caption = texts::captionOf(texts::kFileConvertToMag);
        // The command is looked up by caption in the first menu of the menu bar.
        for (QAction *action : m_session->frame()->menuBar()->actions().first()->menu()->actions())
            if (action->text() == caption)
                return action;
        // A null result makes convert report that no dialog came.
        return nullptr;
    }

    // Chooses the command and acts in its dialog; true when the dialog came.
    bool convert(std::function<void(MagConversionDialog &)> act)
    {
        QAction *command = convertCommand();
        if (!command)
            return false;
        // The act runs on the dialog when it appears, and acted() tells whether it ran.
        dialog_test::WhenShown<MagConversionDialog> user(std::move(act));
        command->trigger();
        return user.acted();
    }

private slots:
    void cleanup() { m_session.reset(); }

    void writesWhatThePreviewShowedAndInsertsItsLine()
    {
        QVERIFY(startWithPhoto());
        // One Yes is queued to accept the offered line.
        answers() = {frame::IDYES};
        QImage preview;
        QVERIFY(convert([&](MagConversionDialog &dialog) {
            QVERIFY(namePicture(dialog, inFolder("photo.png")));
            // The suggested output has the picture's name with .mag, in the same folder.
            QCOMPARE(child<QLineEdit>(dialog, "output")->text(), shown(inFolder("photo.mag")));
            QCOMPARE(child<QSpinBox>(dialog, "x")->value(), 256);
            // The y suggestion is centred: (400 - 80) / 2 = 160.
            QCOMPARE(child<QSpinBox>(dialog, "y")->value(), 160);
            // The maxima keep the picture on screen: 640 - 120 = 520 and 400 - 80 = 320.
            QCOMPARE(child<QSpinBox>(dialog, "x")->maximum(), 520);
            QCOMPARE(child<QSpinBox>(dialog, "y")->maximum(), 320);
            typeInto(child<QSpinBox>(dialog, "x"), 13);
            // An x of 13 is not on a column of 8, so the note reports 13 - 8 = 5 pixels of left
            // padding.
            QVERIFY(child<QLabel>(dialog, "note")->text().contains(messages::kLeftPadding.arg(5)));
            // The preview is taken before OK so it can be compared with the file actually written.
            preview = previewOf(dialog);
            dialog_test::click(okOf(dialog));
            QVERIFY(!dialog.isVisible());
        }));
        const std::optional<picture::MagPicture> written = readBack(inFolder("photo.mag"));
        QVERIFY(written);
        // The typed x of 13 is stored as given, not rounded to a column.
        QCOMPARE(QRect(written->x0, written->y0, written->width(), written->height()), QRect(13, 160, 120, 80));
        // The written file, shown on screen, matches the preview pixel for pixel.
        QCOMPARE(picture::screenShowing(*written), preview);
        // The picture itself is in the preview, not a blank screen.
        QVERIFY(preview.pixel(13 + 60, 160 + 40) != preview.pixel(0, 0));

        // The line names the file relative to the script's folder and gives the chosen place.
        const QString line = QStringLiteral("@mag(photo.mag,13,160,1,0)");
        QCOMPARE(shownMessages().size(), 1);
        QCOMPARE(shownMessages().first().text, messages::kOfferLine.arg(shown(inFolder("photo.mag")), line));
        QCOMPARE(shownMessages().first().buttons, frame::MessageButtons::YesNo);
        // After Yes, the line is appended to the script exactly, as Latin-1 bytes.
        QCOMPARE(m_session->view()->GetScriptBytes(), kScript + line.toLatin1());
    }

    // Each row gives the output as typed, where the file must land, the line expected, and whether
    // the file lies under the script's folder.
    void theLineNamesTheFileWhereThePlayerFindsIt_data()
    {
        QTest::addColumn<QString>("output");  // as typed; {elsewhere} another folder
        QTest::addColumn<QString>("written"); // where the file lands; the same
        QTest::addColumn<QString>("line");    // inserted; empty when the name cannot be
        QTest::addColumn<bool>("besideScript");
        QTest::newRow("below the script") << "pics/p.mag" << "pics/p.mag" << "@mag(pics/p.mag,256,160,1,0)" << true;
        // When the suffix is missing, .mag is added both to the file and to the line.
        QTest::newRow("no suffix") << "pics/p" << "pics/p.mag" << "@mag(pics/p.mag,256,160,1,0)" << true;
        QTest::newRow("elsewhere") << "{elsewhere}/p.mag" << "{elsewhere}/p.mag" << "@mag(p.mag,256,160,1,0)" << false;
        // A comma in the name would end the command, so no line is offered for it.
        QTest::newRow("a comma") << "a,b.mag" << "a,b.mag" << "" << true;
    }

    void theLineNamesTheFileWhereThePlayerFindsIt()
    {
        QFETCH(QString, output);
        QFETCH(QString, written);
        QFETCH(QString, line);
        QFETCH(bool, besideScript);
        QVERIFY(startWithPhoto());
        QVERIFY(QDir(folder()).mkdir("pics"));
        QTemporaryDir elsewhere;
        // This maps the written column to a real path: the placeholder is replaced, and a relative
        // name is resolved against the script's folder.
        const auto placed = [&](QString path) {
            path.replace(QStringLiteral("{elsewhere}"), elsewhere.path());
            return QDir::isAbsolutePath(path) ? path : inFolder(path);
        };
        answers() = {frame::IDYES};
        QVERIFY(convert([&](MagConversionDialog &dialog) {
            QVERIFY(namePicture(dialog, inFolder("photo.png")));
            dialog_test::retype(child<QLineEdit>(dialog, "output"), output.replace("{elsewhere}", elsewhere.path()));
            dialog_test::click(okOf(dialog));
        }));
        const QString path = placed(written);
        // The file is written even when its line is refused; the refusal concerns only the script.
        QVERIFY(readBack(path));
        QCOMPARE(shownMessages().size(), 1);
        const QString text = shownMessages().first().text;
        if (line.isEmpty()) {
            // The refusal message names the path and gives the reason followed by a newline, and
            // the script keeps its bytes.
            QCOMPARE(text, messages::kNameNotWritable.arg(shown(path), messages::kNameBreaksCommand.arg(",") + u'\n'));
            QCOMPARE(m_session->view()->GetScriptBytes(), kScript);
            return;
        }
        // A file outside the script's folder gets the offer that uses the name alone.
        QCOMPARE(text, (besideScript ? messages::kOfferLine : messages::kOfferNameOnly).arg(shown(path), line));
        QCOMPARE(m_session->view()->GetScriptBytes(), kScript + line.toLatin1());
    }

    void failuresNameThePathAndKeepTheDialogOpen()
    {
        QVERIFY(startWithPhoto());
        // This .png holds text, not a picture.
        QVERIFY(writeInFolder("notes.png", "not a picture"));
        const QString missingFolder = inFolder("no such folder/x.mag");
        QVERIFY(convert([&](MagConversionDialog &dialog) {
            // The text is set without namePicture, because OK must stay disabled here.
            child<QLineEdit>(dialog, "picture")->setText(inFolder("notes.png"));
            const QString unreadable =
                messages::kPictureUnreadable.arg(shown(inFolder("notes.png")), messages::kPictureFormatUnknown);
            // The wait lasts until the note shows exactly the unreadable-picture message.
            QVERIFY(QTest::qWaitFor([&] { return child<QLabel>(dialog, "note")->text() == unreadable; }, kWaitMs));
            QVERIFY(!okOf(dialog)->isEnabled());

            // A good picture afterwards enables OK again.
            QVERIFY(namePicture(dialog, inFolder("photo.png")));
            dialog_test::retype(child<QLineEdit>(dialog, "output"), missingFolder);
            dialog_test::click(okOf(dialog));
            QCOMPARE(shownMessages().size(), 1);
            QCOMPARE(shownMessages().first().text,
                     messages::kMagNotWritten.arg(shown(missingFolder), messages::kFolderMissing));
            QCOMPARE(shownMessages().first().icon, frame::MessageIcon::Error);
            // The write error leaves the dialog open, so the user can change the path.
            QVERIFY(dialog.isVisible());
            dialog_test::cancel(&dialog, true);
        }));
        // Cancelling adds no further message.
        QCOMPARE(shownMessages().size(), 1);
        // The missing folder must not have been created.
        QVERIFY(!QFileInfo::exists(inFolder("no such folder")));
        QCOMPARE(m_session->view()->GetScriptBytes(), kScript);
    }

    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        QVERIFY(startWithPhoto());
        const QString target = inFolder("photo.mag");
        QVERIFY(writeInFolder("photo.mag", "old"));
        // No is queued for the question about replacing the existing file.
        answers() = {frame::IDNO};
        QVERIFY(convert([&](MagConversionDialog &dialog) {
            QVERIFY(namePicture(dialog, inFolder("photo.png")));
            dialog_test::click(okOf(dialog));
            QCOMPARE(shownMessages().size(), 1);
            QCOMPARE(shownMessages().first().text, messages::kMagExists.arg(shown(target)));
            // The question defaults to No.
            QCOMPARE(shownMessages().first().defaultAnswer, frame::IDNO);
            QVERIFY(dialog.isVisible());
            // After No, the old file is untouched.
            QCOMPARE(readFile(target), QByteArray("old"));

            // Yes answers the second replace question, and No declines the offered line.
            answers() = {frame::IDYES, frame::IDNO};
            dialog_test::click(okOf(dialog));
            QVERIFY(!dialog.isVisible());
        }));
        QVERIFY(readBack(target));
        // The line offered was declined.
        QCOMPARE(shownMessages().size(), 3);
        // Three messages were shown: replace (No), replace (Yes), then the offered line (No). The
        // script is unchanged.
        QCOMPARE(m_session->view()->GetScriptBytes(), kScript);
    }

    void ditheringKeepsThePlaceChosen()
    {
        QVERIFY(startWithPhoto());
        QVERIFY(convert([&](MagConversionDialog &dialog) {
            QVERIFY(namePicture(dialog, inFolder("photo.png")));
            auto *dither = child<QCheckBox>(dialog, "dither");
            // Dithering starts off.
            QVERIFY(!dither->isChecked());
            typeInto(child<QSpinBox>(dialog, "x"), 24);
            typeInto(child<QSpinBox>(dialog, "y"), 10);
            const QImage flat = previewOf(dialog);
            dialog_test::click(dither);
            QVERIFY(dither->isChecked());
            // Toggling dithering recomputes the preview, so the test waits for OK to be enabled
            // again.
            QVERIFY(QTest::qWaitFor([&] { return okOf(dialog)->isEnabled(); }, kWaitMs));
            QCOMPARE(child<QSpinBox>(dialog, "x")->value(), 24);
            QCOMPARE(child<QSpinBox>(dialog, "y")->value(), 10);
            // The place survives the recompute while the pixels change.
            QVERIFY(previewOf(dialog) != flat);
            dialog_test::click(okOf(dialog));
        }));
        const std::optional<picture::MagPicture> written = readBack(inFolder("photo.mag"));
        QVERIFY(written);
        // The file is written at the place typed before dithering was turned on.
        QCOMPARE(QPoint(written->x0, written->y0), QPoint(24, 10));
    }

    void cancelWritesNothing()
    {
        QVERIFY(startWithPhoto());
        QVERIFY(convert([&](MagConversionDialog &dialog) {
            QVERIFY(namePicture(dialog, inFolder("photo.png")));
            dialog_test::cancel(&dialog, false);
            QVERIFY(!dialog.isVisible());
        }));
        // Cancel leaves no file, no message and no change to the script.
        QVERIFY(!QFileInfo::exists(inFolder("photo.mag")));
        QVERIFY(shownMessages().isEmpty());
        QCOMPARE(m_session->view()->GetScriptBytes(), kScript);
    }
};

// Each private slot runs as a test. The moc include is needed because the class with Q_OBJECT
// lives in this .cpp file.
QTEST_MAIN(MagConversionDialogTest)
#include "mag_conversion_dialog_test.moc"
