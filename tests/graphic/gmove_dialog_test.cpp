// The move/copy dialog as a user meets it, through GmoveSet and GmoveChr.
#include "dialog_user.h"
#include "gmove_dialog.h"
#include "message_recorder.h"
#include "updown.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

extern "C" int GmoveSet(char *buf, int size);
extern "C" const char *GmoveChr(const char *arg);

using namespace dialog_test;
using pixmor::CGmoveDlg;

namespace {

// 256 bytes leaves room for the 38-byte command, and run passes this whole size to GmoveSet.
constexpr int kBufferBytes = 256;
const QString kCaption = QStringLiteral("矩形範囲移動/コピー");
const QString kRangeMessage = QStringLiteral("範囲が不正です");
const QString kOverlapQuestion =
    QStringLiteral("コピー元領域とコピー先領域が重なっています。\nよろしいですか？");
// The command for the dialog's opening state. Its 38 bytes set the buffer sizes in the fit test
// below.
const QByteArray kAllZero("@gmove(  0,  0,  0,  0,  0,  0,0,0,0) ");

// Both lookups return null when no child of that type carries the name, so they depend on the
// dialog's object names.
QLineEdit *edit(CGmoveDlg &dialog, const char *name) { return dialog.findChild<QLineEdit *>(name); }

QAbstractButton *radio(CGmoveDlg &dialog, const char *name)
{
    return dialog.findChild<QRadioButton *>(name);
}

// Types the source rectangle and the destination point, in the order a
// user tabs through them.
void typeArea(CGmoveDlg &dialog, const QStringList &values)
{
    // values[i] goes to edits[i], so more than six values would read past this array, while fewer
    // leave the later edits as they are.
    const char *edits[] = {"sourceStartXEdit", "sourceStartYEdit", "sourceEndXEdit",
                           "sourceEndYEdit",   "destinationXEdit", "destinationYEdit"};
    for (int i = 0; i < values.size(); ++i)
        retype(edit(dialog, edits[i]), values[i]);
}

void pressOk(CGmoveDlg &dialog) { click(buttonCaptioned(&dialog, kOkCaption)); }

QToolButton *arrow(frame::UpDown *upDown, Qt::ArrowType type)
{
    // An up-down's arrows are found among its child tool buttons by arrow type; the result is null
    // if none has that type.
    for (QToolButton *button : upDown->findChildren<QToolButton *>())
        if (button->arrowType() == type)
            return button;
    return nullptr;
}

// Runs one dialog: `act` fills it in and ends it.
QByteArray run(std::function<void(CGmoveDlg &)> act, int *length = nullptr)
{
    // Zero-initialised so that when the dialog writes nothing, the conversion to QByteArray yields
    // an empty array; that conversion stops at the first NUL.
    char buffer[kBufferBytes] = "";
    // The user object is created before GmoveSet and lives until run returns, so act is in place
    // for the whole call.
    WhenShown<CGmoveDlg> user(std::move(act));
    const int result = GmoveSet(buffer, kBufferBytes);
    if (length)
        *length = result;
    return buffer;
}

} // namespace

class GmoveDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okAtOnceMovesNothing()
    {
        MessageRecorder answers;
        int length = -1;
        const QByteArray command = run(
            [](CGmoveDlg &dialog) {
                QCOMPARE(dialog.windowTitle(), kCaption);
                // QTRY_COMPARE polls until focus reaches the first source edit, since focus can
                // arrive after the dialog is shown.
                QTRY_COMPARE(dialog.focusWidget(), edit(dialog, "sourceStartXEdit"));
                QCOMPARE(dialog.m_tabSource->tabText(0), QString("コピー元設定"));
                QCOMPARE(dialog.m_tabDestination->tabText(0), QString("コピー先設定"));
                for (QLineEdit *field : dialog.findChildren<QLineEdit *>())
                    QCOMPARE(field->text(), QString("0"));
                QVERIFY(radio(dialog, "sourceFrontButton")->isChecked());
                QVERIFY(radio(dialog, "destinationFrontButton")->isChecked());
                QVERIFY(buttonCaptioned(&dialog, "コピー")->isChecked());
                QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
                // Return in an edit triggers the default OK button. The all-zero area has no size,
                // so no overlap question is asked and the recorder stays empty.
                QTest::keyClick(edit(dialog, "sourceStartXEdit"), Qt::Key_Return);
            },
            &length);
        QCOMPARE(command, kAllZero);
        QCOMPARE(length, 38);
        QVERIFY(answers.requests().isEmpty());
    }

    void overlapOnOnePageIsAskedNoKeepsTheDialogYesComposes()
    {
        // The recorder answers the first question No and the second Yes. No leaves the dialog open
        // with the typed values, so the second OK asks again and Yes composes the command.
        MessageRecorder answers({frame::IDNO, frame::IDYES});
        const QByteArray command = run([&](CGmoveDlg &dialog) {
            typeArea(dialog, {"0", "0", "63", "31", "32", "16"});
            pressOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(answers.texts(), QStringList{kOverlapQuestion});
            QCOMPARE(answers.requests().first().caption, kCaption);
            QCOMPARE(answers.requests().first().buttons, frame::MessageButtons::YesNo);
            QCOMPARE(edit(dialog, "destinationXEdit")->text(), QString("32"));
            pressOk(dialog);
        });
        QCOMPARE(command, QByteArray("@gmove(  0,  0, 63, 31, 32, 16,0,0,0) "));
        QCOMPARE(answers.requests().size(), 2);
    }

    void noQuestionForTheOtherPageOrTouchingAreas_data()
    {
        QTest::addColumn<QStringList>("area");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("other page, move")
            << QStringList{"0", "0", "63", "31", "32", "16"}
            << QStringList{"destinationBackButton", "moveButton"}
            << QByteArray("@gmove(  0,  0, 63, 31, 32, 16,0,1,1) ");
        // Only this row asks. The recorder's default answer No means nothing is composed, which is
        // why its expected command is empty.
        QTest::newRow("both on the back page asks")
            << QStringList{"0", "0", "63", "31", "32", "16"}
            << QStringList{"sourceBackButton", "destinationBackButton"} << QByteArray();
        // Destination X 63 beside a source ending at 63 only touches, so no question is asked. The
        // end-before-start row is composed as typed, with no range complaint.
        QTest::newRow("touching at X 63") << QStringList{"0", "0", "63", "31", "63", "0"}
                                          << QStringList{}
                                          << QByteArray("@gmove(  0,  0, 63, 31, 63,  0,0,0,0) ");
        QTest::newRow("end before start as entered")
            << QStringList{"100", "0", "50", "31", "100", "0"} << QStringList{}
            << QByteArray("@gmove(100,  0, 50, 31,100,  0,0,0,0) ");
    }
    void noQuestionForTheOtherPageOrTouchingAreas()
    {
        QFETCH(QStringList, area);
        QFETCH(QStringList, buttons);
        QFETCH(QByteArray, expected);
        MessageRecorder answers; // a question would be answered No
        const QByteArray command = run([&](CGmoveDlg &dialog) {
            typeArea(dialog, area);
            for (const QString &name : buttons)
                click(dialog.findChild<QRadioButton *>(name));
            pressOk(dialog);
        });
        QCOMPARE(command, expected);
        QCOMPARE(answers.texts(), expected.isEmpty() ? QStringList{kOverlapQuestion} : QStringList{});
    }

    void coordinatesOutsideTheirRangesAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected"); // empty: refused
        // X is accepted up to 640 and Y up to 399. A value beyond these, an emptied edit, or a
        // value a wrapping conversion would bring back into range (2^32 and 2^32 + 399) is
        // refused.
        QTest::newRow("X 640 accepted") << "sourceEndXEdit" << "640"
                                        << QByteArray("@gmove(  0,  0,640,  0,  0,  0,0,0,0) ");
        QTest::newRow("X 641") << "sourceEndXEdit" << "641" << QByteArray();
        QTest::newRow("X 700") << "sourceEndXEdit" << "700" << QByteArray();
        QTest::newRow("destination X 641") << "destinationXEdit" << "641" << QByteArray();
        QTest::newRow("Y 399 accepted") << "destinationYEdit" << "399"
                                        << QByteArray("@gmove(  0,  0,  0,  0,  0,399,0,0,0) ");
        QTest::newRow("Y 400") << "sourceStartYEdit" << "400" << QByteArray();
        QTest::newRow("Y emptied") << "sourceEndYEdit" << "" << QByteArray();
        QTest::newRow("X that wraps to 0") << "sourceStartXEdit" << "4294967296" << QByteArray();
        QTest::newRow("Y that wraps to 399") << "sourceStartYEdit" << "4294967695" << QByteArray();
    }
    void coordinatesOutsideTheirRangesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        MessageRecorder answers;
        const QByteArray command = run([&](CGmoveDlg &dialog) {
            retype(dialog.findChild<QLineEdit *>(field), typed);
            pressOk(dialog);
            // A refusal shows kRangeMessage with only an OK button. It keeps the dialog open and
            // leaves the rejected text in the edit.
            if (expected.isEmpty()) {
                QVERIFY(dialog.isVisible());
                QCOMPARE(answers.texts(), QStringList{kRangeMessage});
                QCOMPARE(answers.requests().first().caption, kCaption);
                QCOMPARE(answers.requests().first().buttons, frame::MessageButtons::Ok);
                QCOMPARE(dialog.findChild<QLineEdit *>(field)->text(), typed);
            }
        });
        QCOMPARE(command, expected);
    }

    void xUpDownsShowOneLessThanTheirPosition()
    {
        // One Up click takes source start X from 0 to 7 but start Y only to 1. A hundred Up
        // presses stop end X at 639, although 640 may be typed, and Down from 3 reaches 0. All
        // four values then appear in the command.
        const QByteArray command = run([](CGmoveDlg &dialog) {
            QTest::mouseClick(arrow(dialog.m_spinSourceStartX, Qt::UpArrow), Qt::LeftButton);
            QCOMPARE(dialog.m_editSourceStartX->text(), QString("7"));
            QTest::mouseClick(arrow(dialog.m_spinSourceStartY, Qt::UpArrow), Qt::LeftButton);
            QCOMPARE(dialog.m_editSourceStartY->text(), QString("1"));

            QLineEdit *endX = dialog.m_editSourceEndX;
            endX->setFocus();
            for (int step = 0; step < 100; ++step)
                QTest::keyClick(endX, Qt::Key_Up);
            QCOMPARE(endX->text(), QString("639"));

            QLineEdit *destinationX = dialog.m_editDestinationX;
            retype(destinationX, "3");
            QTest::keyClick(destinationX, Qt::Key_Down);
            QCOMPARE(destinationX->text(), QString("0"));
            pressOk(dialog);
        });
        QCOMPARE(command, QByteArray("@gmove(  7,  1,639,  0,  0,  0,0,0,0) "));
    }

    void cancelHandsBackNothing_data() { addCancelRows(); }
    void cancelHandsBackNothing()
    {
        QFETCH(bool, byButton);
        // This goes through callWithKeptBuffer, which returns a HandBack. The 8 retyped before
        // cancelling must not appear, and the length must be 0.
        const HandBack back =
            callWithKeptBuffer<CGmoveDlg>(GmoveSet, kBufferBytes, [&](CGmoveDlg &dialog) {
                retype(dialog.m_editSourceEndX, "8");
                cancel(&dialog, byButton);
            });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void aCommandThatDoesNotFitEmptiesTheBuffer_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        // The 38-byte command is written only when the size exceeds its length by at least one: 38
        // gives an empty buffer and 39 gives the command. The length 38 comes back either way,
        // with nothing written past the size.
        QTest::newRow("as long as the buffer") << 38 << QByteArray();
        QTest::newRow("just fits") << 39 << kAllZero;
    }
    void aCommandThatDoesNotFitEmptiesTheBuffer()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        const HandBack back =
            callWithKeptBuffer<CGmoveDlg>(GmoveSet, size, [](CGmoveDlg &dialog) { pressOk(dialog); });
        QCOMPARE(back.length, 38);
        QCOMPARE(back.text, expected);
        QVERIFY(!back.writtenPastSize);
    }

    void chrTwinHandsBackTheCommand()
    {
        // GmoveChr runs the same dialog and returns the command. The source 8..16 and destination
        // 320,200 are far apart on one page, so no question interrupts it.
        WhenShown<CGmoveDlg> user([](CGmoveDlg &dialog) {
            typeArea(dialog, {"8", "8", "16", "16", "320", "200"});
            pressOk(dialog);
        });
        QCOMPARE(QByteArray(GmoveChr("ignored")), QByteArray("@gmove(  8,  8, 16, 16,320,200,0,0,0) "));
    }
};

// QTEST_MAIN supplies main(). The moc include after it compiles the meta-object code for the
// Q_OBJECT class declared in this .cpp.
QTEST_MAIN(GmoveDialogTest)
#include "gmove_dialog_test.moc"
