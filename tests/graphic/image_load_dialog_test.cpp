// The image dialog as a user meets it, through ImgSet and ImgChr, on a
// folder of its own.
#include "cp932.h"
#include "dialog_user.h"
#include "image_load_dialog.h"
#include "message_recorder.h"
#include "updown.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

// ImgSet reads the folder from buf as code page 932 text, writes the chosen command back into buf
// and returns its length; the tests below expect 23 for "@mag(SONG.MAG,0,0,1,0) ", and 0 with an
// empty string on cancel.
extern "C" int ImgSet(char *buf, int size);
// Same dialog, but the folder comes in as the argument and the command comes back as the return
// value.
extern "C" const char *ImgChr(const char *arg);

using namespace dialog_test;
using pixmor::CImgDlg;

namespace {

// With this size the dialog's name limit is 2,032 bytes: 2,048 less the zero and the 15 bytes of
// command around the name.
constexpr int kBufferBytes = 2048;
// The caption and messages are compared exactly, so any change in the dialog's wording must be
// matched here.
const QString kCaption = QStringLiteral("画像読込");
const QString kNoNameMessage = QStringLiteral("ファイル名が指定されていません。");
const QString kRangeMessage = QStringLiteral("範囲を超えています。");

// Controls are found by object name; a renamed edit gives nullptr and the test crashes at its
// first use.
QLineEdit *edit(CImgDlg &dialog, const char *name) { return dialog.findChild<QLineEdit *>(name); }
QLineEdit *fileNameEdit(CImgDlg &dialog) { return edit(dialog, "fileNameEdit"); }

// Rows are read in display order, so comparisons against this list also check the sort.
QStringList listed(CImgDlg &dialog)
{
    QStringList items;
    for (int row = 0; row < dialog.m_lstFile->count(); ++row)
        items.append(dialog.m_lstFile->item(row)->text());
    return items;
}

// X, Y, the ratio and the three mode buttons: what EnableImageOptions switches.
QList<QWidget *> options(CImgDlg &dialog)
{
    // Buttons are found by caption, so the mode captions here must match the dialog's own.
    return {edit(dialog, "xEdit"),
            edit(dialog, "yEdit"),
            edit(dialog, "reductionEdit"),
            buttonCaptioned(&dialog, "ピクセル+パレット"),
            buttonCaptioned(&dialog, "ピクセルのみ"),
            buttonCaptioned(&dialog, "パレットのみ")};
}

// True only when every option is in the wanted state; one mismatch fails the whole check.
bool optionsEnabled(CImgDlg &dialog, bool enabled)
{
    for (QWidget *option : options(dialog))
        if (option->isEnabled() != enabled)
            return false;
    return true;
}

// Keys carry ASCII only: other text comes in as a user pastes it.
void typeOrPaste(QLineEdit *edit, const QString &text)
{
    // Counts as ASCII only when every UTF-16 unit is below 0x80.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; });
    if (ascii) {
        retype(edit, text);
        return;
    }
    // Selecting all before insert replaces the whole text in one step, the way a paste over a
    // selection does.
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
}

// Clicking the button by caption goes through the same path as a user's click, including any
// message the dialog raises.
void pressOk(CImgDlg &dialog) { click(buttonCaptioned(&dialog, kOkCaption)); }

// Returns the first tool button with that arrow, or nullptr when the up-down has none.
QToolButton *arrow(frame::UpDown *upDown, Qt::ArrowType type)
{
    for (QToolButton *button : upDown->findChildren<QToolButton *>())
        if (button->arrowType() == type)
            return button;
    return nullptr;
}

} // namespace

// QtTest runs each private slot as a test, calling init before each one; the folder and its files
// are made once for all of them.
class ImageLoadDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_startDirectory;

    // Runs one dialog on `folder` as the argument text.
    QByteArray run(const QString &folder, std::function<void(CImgDlg &)> act, int *length = nullptr)
    {
        // The folder text is copied in and the command is read back from this same buffer, as a
        // caller of ImgSet would.
        char buffer[kBufferBytes];
        const QByteArray argument = cp932::encode(folder);
        // The extra byte copies the terminating zero that constData provides, so ImgSet sees a
        // proper C string.
        std::memcpy(buffer, argument.constData(), argument.size() + 1);
        // The user's actions are installed before ImgSet is called, so they are in place when the
        // dialog appears.
        WhenShown<CImgDlg> user(std::move(act));
        const int result = ImgSet(buffer, kBufferBytes);
        if (length)
            *length = result;
        // Builds the result up to the first zero byte, so a buffer left empty comes back as an
        // empty QByteArray.
        return buffer;
    }

private slots:
    void initTestCase()
    {
        // Saved so init can bring every test back here, since a run can leave the current
        // directory inside the folder.
        m_startDirectory = QDir::currentPath();
        QVERIFY(m_folder.isValid());
        // a(1).mag and readme.txt are made so the list can be shown to leave them out.
        for (const char *name : {"song.mag", "back.pho", "a.mag", "a(1).mag", "readme.txt"}) {
            QFile file(m_folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder named like an image file must not show up in the list.
        QVERIFY(QDir(m_folder.path()).mkdir("sub.mag"));
    }
    void init() { QDir::setCurrent(m_startDirectory); }
    void cleanupTestCase() { QDir::setCurrent(m_startDirectory); }

    void listsTheFolderAndStaysInIt()
    {
        MessageRecorder answers;
        int length = -1;
        const QByteArray command = run(
            m_folder.path(),
            [](CImgDlg &dialog) {
                QCOMPARE(dialog.windowTitle(), kCaption);
                // Only the three acceptable image files, sorted: a(1).mag, readme.txt and sub.mag
                // are absent.
                QCOMPARE(listed(dialog), (QStringList{"a.mag", "back.pho", "song.mag"}));
                QCOMPARE(fileNameEdit(dialog)->text(), QString());
                QCOMPARE(edit(dialog, "xEdit")->text(), QString("0"));
                QCOMPARE(edit(dialog, "yEdit")->text(), QString("0"));
                QCOMPARE(edit(dialog, "reductionEdit")->text(), QString("1"));
                QVERIFY(buttonCaptioned(&dialog, "ピクセル+パレット")->isChecked());
                clickItem(dialog.m_lstFile, "song.mag");
                QCOMPARE(fileNameEdit(dialog)->text(), QString("song.mag"));
                pressOk(dialog);
            },
            &length);
        // The command is 23 bytes: "@mag(" 5, "SONG.MAG" 8, ",0,0,1,0)" 9 and the blank 1.
        QCOMPARE(command, QByteArray("@mag(SONG.MAG,0,0,1,0) "));
        QCOMPARE(length, 23);
        // An accepted name and in-range values raise no message at all.
        QVERIFY(answers.requests().isEmpty());
        // After OK the current directory stays in the listed folder.
        QCOMPARE(QDir::current().canonicalPath(), QDir(m_folder.path()).canonicalPath());
    }

    void aPhoFileDisablesTheOptionsAndAMagFileEnablesThem()
    {
        const QByteArray command = run(m_folder.path(), [](CImgDlg &dialog) {
            clickItem(dialog.m_lstFile, "back.pho");
            QVERIFY(optionsEnabled(dialog, false));
            QVERIFY(dialog.m_spinX->isEnabled()); // the up-downs stay as they are
            // Each click on a list item switches the options again, so the state follows the last
            // item picked.
            clickItem(dialog.m_lstFile, "a.mag");
            QVERIFY(optionsEnabled(dialog, true));
            clickItem(dialog.m_lstFile, "back.pho");
            QVERIFY(optionsEnabled(dialog, false));
            pressOk(dialog);
        });
        QCOMPARE(command, QByteArray("@pload(BACK.PHO) "));
    }

    void aTypedPhoNameChangesNoOption()
    {
        const QByteArray command = run(m_folder.path(), [](CImgDlg &dialog) {
            // Typing a .pho name leaves the options enabled; only picking one from the list
            // disables them.
            retype(fileNameEdit(dialog), "title.Pho");
            QVERIFY(optionsEnabled(dialog, true));
            // Return acts as OK, and the command is still @pload because the builder looks only at
            // the name's ending.
            QTest::keyClick(fileNameEdit(dialog), Qt::Key_Return);
        });
        QCOMPARE(command, QByteArray("@pload(TITLE.PHO) "));
    }

    void modeAndValuesGoIntoTheMagCommand()
    {
        const QByteArray command = run(m_folder.path(), [](CImgDlg &dialog) {
            clickItem(dialog.m_lstFile, "a.mag");
            retype(edit(dialog, "xEdit"), "8");
            retype(edit(dialog, "yEdit"), "16");
            retype(edit(dialog, "reductionEdit"), "2");
            // This button gives mode 2, the last field of the command.
            click(buttonCaptioned(&dialog, "パレットのみ"));
            pressOk(dialog);
        });
        QCOMPARE(command, QByteArray("@mag(A.MAG,8,16,2,2) "));
    }

    void valuesOutsideTheirRangesAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected"); // empty: refused
        // The first three rows are the largest accepted values; the rest lie just past a bound or
        // need 32-bit wrapping (2^32 and 2^32 plus 639) to look in range.
        QTest::newRow("X 639") << "xEdit" << "639" << QByteArray("@mag(A.MAG,639,0,1,0) ");
        QTest::newRow("Y 399") << "yEdit" << "399" << QByteArray("@mag(A.MAG,0,399,1,0) ");
        QTest::newRow("ratio 16") << "reductionEdit" << "16" << QByteArray("@mag(A.MAG,0,0,16,0) ");
        QTest::newRow("X 640") << "xEdit" << "640" << QByteArray();
        QTest::newRow("Y 400") << "yEdit" << "400" << QByteArray();
        QTest::newRow("ratio 0") << "reductionEdit" << "0" << QByteArray();
        QTest::newRow("ratio 17") << "reductionEdit" << "17" << QByteArray();
        QTest::newRow("X that wraps to 0") << "xEdit" << "4294967296" << QByteArray();
        QTest::newRow("X that wraps to 639") << "xEdit" << "4294967935" << QByteArray();
    }
    void valuesOutsideTheirRangesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        MessageRecorder answers;
        const QByteArray command = run(m_folder.path(), [&](CImgDlg &dialog) {
            clickItem(dialog.m_lstFile, "a.mag");
            retype(dialog.findChild<QLineEdit *>(field), typed);
            pressOk(dialog);
            // On refusal the dialog stays open, shows one range message under the dialog's caption
            // and keeps the typed value for the user to correct.
            if (expected.isEmpty()) {
                QVERIFY(dialog.isVisible());
                QCOMPARE(answers.texts(), QStringList{kRangeMessage});
                QCOMPARE(answers.requests().first().caption, kCaption);
                QCOMPARE(dialog.findChild<QLineEdit *>(field)->text(), typed);
            }
        });
        QCOMPARE(command, expected);
    }

    void theMissingNameIsReportedBeforeTheRange()
    {
        MessageRecorder answers;
        const QByteArray command = run(m_folder.path(), [&](CImgDlg &dialog) {
            // X is out of range and there is no name: only the name message comes, so the name is
            // checked first.
            retype(edit(dialog, "xEdit"), "640");
            pressOk(dialog);
            QCOMPARE(answers.texts(), QStringList{kNoNameMessage});
            QCOMPARE(answers.requests().first().caption, kCaption);
            retype(fileNameEdit(dialog), "x.mag");
            pressOk(dialog);
            // The recorder keeps earlier messages, so the second press adds the range message
            // after the first.
            QCOMPARE(answers.texts(), (QStringList{kNoNameMessage, kRangeMessage}));
            // With both faults corrected, the third press is accepted and closes the dialog.
            retype(edit(dialog, "xEdit"), "0");
            pressOk(dialog);
        });
        QCOMPARE(command, QByteArray("@mag(X.MAG,0,0,1,0) "));
    }

    void namesThatWouldBreakTheCommandAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Parentheses, commas and semicolons share one message; folder parts, outer blanks and
        // characters outside the code page each have their own.
        const QString characters = QStringLiteral("ファイル名に ( ) , ; は使えません。");
        const QString folder = QStringLiteral("フォルダは指定できません。ファイル名だけを入力してください。");
        QTest::newRow("parentheses") << "a(1).mag" << characters;
        QTest::newRow("comma") << "a,b.mag" << characters;
        QTest::newRow("semicolon") << "a;b.pho" << characters;
        QTest::newRow("parent folder") << "..\\x.mag" << folder;
        QTest::newRow("sub folder") << "sub/x.mag" << folder;
        QTest::newRow("drive") << "C:x.mag" << folder;
        const QString blanks = QStringLiteral("ファイル名の前後に空白は使えません。");
        QTest::newRow("leading blank") << " x.mag" << blanks;
        QTest::newRow("trailing blank") << "x.mag " << blanks;
        QTest::newRow("not in the code page")
            << QString::fromUtf16(u"caf\u00e9.mag")
            << QStringLiteral("ファイル名に使えない文字が含まれています。");
    }
    void namesThatWouldBreakTheCommandAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        MessageRecorder answers;
        const QByteArray command = run(m_folder.path(), [&](CImgDlg &dialog) {
            // The last row's name is not ASCII, so it has to be pasted rather than typed.
            typeOrPaste(fileNameEdit(dialog), typed);
            pressOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(answers.texts(), QStringList{message});
            QCOMPARE(answers.requests().first().caption, kCaption);
        });
        // Nothing is handed back, so the buffer comes back empty.
        QCOMPARE(command, QByteArray());
    }

    // "@mag(" and ",0,0,1,0) " take 15 of the 2,047 bytes that a 2,048-byte
    // buffer holds before its zero.
    void aNameTooLongForTheBufferIsToldAndKept()
    {
        MessageRecorder answers;
        // 2,100 letters plus ".mag" make 2,104 bytes in code page 932, 72 over the 2,032 limit.
        const QString longName = QString(2100, u'a') + ".mag";
        const QByteArray command = run(m_folder.path(), [&](CImgDlg &dialog) {
            typeOrPaste(fileNameEdit(dialog), longName);
            pressOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(answers.texts(),
                     QStringList{"ファイル名が長すぎます（2104バイト）。2032バイト以内にしてください。"});
            QCOMPARE(answers.requests().first().caption, kCaption);
            QCOMPARE(fileNameEdit(dialog)->text(), longName);
            // Focus returns to the name with all of it selected, ready for the user to retype.
            QCOMPARE(dialog.focusWidget(), fileNameEdit(dialog));
            QCOMPARE(fileNameEdit(dialog)->selectedText(), longName);
            // Shortened to the figure named, it goes in.
            QTest::keyClick(fileNameEdit(dialog), Qt::Key_Home);
            // Deleting 72 characters from the start leaves 2,028 letters and ".mag", exactly 2,032
            // bytes.
            for (int i = 0; i < 2104 - 2032; ++i)
                QTest::keyClick(fileNameEdit(dialog), Qt::Key_Delete);
            pressOk(dialog);
        });
        // 5 plus 2,032 plus 10 bytes make 2,047, filling the buffer up to its zero.
        QCOMPARE(command, "@mag(" + QByteArray(2028, 'A') + ".MAG,0,0,1,0) ");
        // Only the length message was raised; the shortened name went in without another.
        QCOMPARE(answers.texts().size(), 1);
    }

    void withoutAFolderTheListIsEmptyAndATypedNameWorks_data()
    {
        QTest::addColumn<QString>("folder");
        // An empty folder argument stands for a script that has not been saved yet.
        QTest::newRow("unsaved script") << QString();
        QTest::newRow("folder gone") << m_folder.filePath("gone");
    }
    void withoutAFolderTheListIsEmptyAndATypedNameWorks()
    {
        QFETCH(QString, folder);
        MessageRecorder answers;
        const QByteArray command = run(folder, [](CImgDlg &dialog) {
            // With no folder to read, the list starts empty, but a typed name still gives a
            // command.
            QCOMPARE(dialog.m_lstFile->count(), 0);
            retype(fileNameEdit(dialog), "song.mag");
            pressOk(dialog);
        });
        QCOMPARE(command, QByteArray("@mag(SONG.MAG,0,0,1,0) "));
        QVERIFY(answers.requests().isEmpty());
        // No folder was entered, so the current directory is where init left it.
        QCOMPARE(QDir::currentPath(), m_startDirectory);
    }

    void xUpDownShowsOneLessThanItsPosition()
    {
        const QByteArray command = run(m_folder.path(), [](CImgDlg &dialog) {
            QLineEdit *x = edit(dialog, "xEdit");
            // One click on the up arrow shows 7 in the X edit.
            QTest::mouseClick(arrow(dialog.m_spinX, Qt::UpArrow), Qt::LeftButton);
            QCOMPARE(x->text(), QString("7"));
            x->setFocus();
            // A hundred presses either way are enough to reach both ends, so the edit must stop at
            // 639 and at 0 without running past them.
            for (int step = 0; step < 100; ++step)
                QTest::keyClick(x, Qt::Key_Up);
            QCOMPARE(x->text(), QString("639"));
            for (int step = 0; step < 100; ++step)
                QTest::keyClick(x, Qt::Key_Down);
            QCOMPARE(x->text(), QString("0"));
            // Y moves by one from 0 with a single key press.
            QTest::keyClick(edit(dialog, "yEdit"), Qt::Key_Up);
            QCOMPARE(edit(dialog, "yEdit")->text(), QString("1"));
            // The ratio is already at its lowest, 1, so Down leaves it there.
            QTest::keyClick(edit(dialog, "reductionEdit"), Qt::Key_Down);
            QCOMPARE(edit(dialog, "reductionEdit")->text(), QString("1"));
            retype(fileNameEdit(dialog), "a.mag");
            pressOk(dialog);
        });
        QCOMPARE(command, QByteArray("@mag(A.MAG,0,1,1,0) "));
    }

    // addCancelRows supplies the byButton column, giving one row per way of cancelling.
    void cancelHandsBackNothingAndStaysInTheFolder_data() { addCancelRows(); }
    void cancelHandsBackNothingAndStaysInTheFolder()
    {
        QFETCH(bool, byButton);
        int length = -1;
        const QByteArray command = run(
            m_folder.path(),
            [&](CImgDlg &dialog) {
                clickItem(dialog.m_lstFile, "song.mag");
                cancel(&dialog, byButton);
            },
            &length);
        // Cancel gives a length of 0 and an empty buffer even after a file was picked.
        QCOMPARE(length, 0);
        QCOMPARE(command, QByteArray());
        // The folder was entered when the list was filled, so cancelling still leaves the current
        // directory there.
        QCOMPARE(QDir::current().canonicalPath(), QDir(m_folder.path()).canonicalPath());
    }

    void chrTwinTakesTheFolderAsItsArgument()
    {
        // Installed before ImgChr is called, since that call shows the dialog.
        WhenShown<CImgDlg> user([](CImgDlg &dialog) {
            clickItem(dialog.m_lstFile, "back.pho");
            pressOk(dialog);
        });
        // The folder goes in as code page 932 bytes, and the command comes back as the return
        // value.
        QCOMPARE(QByteArray(ImgChr(cp932::encode(m_folder.path()).constData())),
                 QByteArray("@pload(BACK.PHO) "));
    }
};

// QTEST_MAIN creates the application object and runs the slots; the moc file is included because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ImageLoadDialogTest)
#include "image_load_dialog_test.moc"
