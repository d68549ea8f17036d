// The display-wait dialog as a user meets it, through WaitSet and WaitChr.
#include "dialog_user.h"
#include "updown.h"
#include "wait_command.h"
#include "wait_dialog.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

// As the tests show, WaitSet writes the command into buf and returns its length, or 0 after a
// cancel, and WaitChr returns the command text while ignoring its argument.
extern "C" int WaitSet(char *buf, int size);
extern "C" const char *WaitChr(const char *arg);

using namespace dialog_test;
using timing::CWaitDlg;
using timing::kTrackbarStepsPerBeat;

namespace {

constexpr int kBufferBytes = 256;

// Both fields are QLineEdits, so they are told apart by object name; findChild returns null if the
// name differs.
QLineEdit *barEdit(CWaitDlg &dialog) { return dialog.findChild<QLineEdit *>("barEdit"); }
QLineEdit *beatEdit(CWaitDlg &dialog) { return dialog.findChild<QLineEdit *>("beatEdit"); }

// The label that reads `beats`, under the trackbar.
QLabel *beatLabel(CWaitDlg &dialog, int beats)
{
    // The text must equal the number exactly, and the first label that matches wins.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->text() == QString::number(beats))
            return label;
    return nullptr;
}

// Where the label's centre stands, in the trackbar's coordinates.
QPoint labelCentreOnSlider(CWaitDlg &dialog, int beats)
{
    QLabel *label = beatLabel(dialog, beats);
    // The label's centre is mapped into dialog coordinates and then into the slider's coordinates.
    // Only x is taken from the label.
    const QPoint inDialog = label->mapTo(&dialog, label->rect().center());
    // y is set to half the slider's height, so the press lands on the groove line wherever the
    // label sits vertically.
    return {dialog.m_sldBeat->mapFrom(&dialog, inDialog).x(), dialog.m_sldBeat->height() / 2};
}

// Pressing the mouse on the thumb grabs it; pressing beside it pages the
// trackbar. The way to tell, as a user can, whether a point lies on the
// thumb. The trackbar is put back where it stood.
bool thumbIsAt(QSlider *slider, QPoint point)
{
    // The value is saved because a press beside the thumb pages the slider, and the check must not
    // leave the value moved.
    const int position = slider->value();
    QTest::mousePress(slider, Qt::LeftButton, {}, point);
    const bool grabbed = slider->isSliderDown();
    QTest::mouseRelease(slider, Qt::LeftButton, {}, point);
    slider->setValue(position);
    return grabbed;
}

// The x of the middle of the thumb, found by pressing along the trackbar
// from a point on the thumb to either end of it.
int thumbMiddle(QSlider *slider, QPoint onThumb)
{
    // The search walks one pixel at a time while a press still grabs the thumb, so onThumb must
    // already lie on it. With left ending at 40 and right at 50, the middle is 45.
    int left = onThumb.x();
    while (left > 0 && thumbIsAt(slider, {left - 1, onThumb.y()}))
        --left;
    int right = onThumb.x();
    while (right < slider->width() - 1 && thumbIsAt(slider, {right + 1, onThumb.y()}))
        ++right;
    return (left + right) / 2;
}

QToolButton *arrow(frame::UpDown *upDown, Qt::ArrowType type)
{
    // The first tool button inside the up-down with the requested arrow, or nullptr if there is
    // none.
    for (QToolButton *button : upDown->findChildren<QToolButton *>())
        if (button->arrowType() == type)
            return button;
    return nullptr;
}

// Runs one dialog: `act` fills it in, then Enter presses OK.
QByteArray okAfter(std::function<void(CWaitDlg &)> act, int *length = nullptr)
{
    // The buffer starts zeroed, so if WaitSet writes nothing, the result is an empty QByteArray.
    char buffer[kBufferBytes] = "";
    WhenShown<CWaitDlg> user([&](CWaitDlg &dialog) {
        act(dialog);
        // Return in the bar field triggers the default OK button.
        QTest::keyClick(barEdit(dialog), Qt::Key_Return);
    });
    // WaitSet opens the dialog, and the lambda above acts on it while it is shown.
    const int result = WaitSet(buffer, kBufferBytes);
    if (length)
        *length = result;
    // The QByteArray takes the buffer up to its first zero byte.
    return buffer;
}

} // namespace

class WaitDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The start values are bar 1 and beat 0, with the trackbar at 0 on a 0 to 16 range and a tick
    // at every position. The resulting "@wait(1,0) " is 11 bytes.
    void okAtOnceHandsBackTheStartValues()
    {
        int length = -1;
        const QByteArray command = okAfter(
            [](CWaitDlg &dialog) {
                QCOMPARE(dialog.windowTitle(), QString("表示ウェイト"));
                QCOMPARE(barEdit(dialog)->text(), QString("1"));
                QCOMPARE(beatEdit(dialog)->text(), QString("0"));
                QSlider *slider = dialog.m_sldBeat;
                QCOMPARE(slider->minimum(), 0);
                QCOMPARE(slider->maximum(), 16);
                QCOMPARE(slider->value(), 0);
                QCOMPARE(slider->tickPosition(), QSlider::TicksAbove);
                QCOMPARE(slider->tickInterval(), 1);
                QVERIFY(buttonCaptioned(&dialog, kCancelCaption));
                QVERIFY(
                    qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            },
            &length);
        QCOMPARE(command, QByteArray("@wait(1,0) "));
        QCOMPARE(length, 11);
    }

    void typedTextsAreTakenAsTheyAre_data()
    {
        QTest::addColumn<QString>("bar"); // a null text: left as it starts
        QTest::addColumn<QString>("beat");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty bar") << "" << QString() << QByteArray("@wait(,0) ");
        QTest::newRow("empty beat") << QString() << "" << QByteArray("@wait(1,) ");
        QTest::newRow("both empty") << "" << "" << QByteArray("@wait(,) ");
        QTest::newRow("beyond the up-downs") << "0" << "40000" << QByteArray("@wait(0,40000) ");
        QTest::newRow("leading zeros") << "01" << QString() << QByteArray("@wait(01,0) ");
        // "1a2" becomes 12 and "-5 " becomes 5: letters, the minus sign and spaces are refused in
        // both fields.
        QTest::newRow("only digits get in") << "1a2" << "-5 " << QByteArray("@wait(12,5) ");
    }
    void typedTextsAreTakenAsTheyAre()
    {
        QFETCH(QString, bar);
        QFETCH(QString, beat);
        QFETCH(QByteArray, expected);
        QCOMPARE(okAfter([&](CWaitDlg &dialog) {
                     if (!bar.isNull())
                         retype(barEdit(dialog), bar);
                     if (!beat.isNull())
                         retype(beatEdit(dialog), beat);
                 }),
                 expected);
    }

    // With the input method on, the user composes 23 over the selected
    // bar, and a word after the beat.
    void inputMethodDigitsAreTakenAndWordsRefused()
    {
        // A preedit event shows the composing text first, and the commit event then inserts it, as
        // a real input method would.
        const auto compose = [](QLineEdit *edit, const QString &text) {
            QInputMethodEvent composing(text, {});
            QApplication::sendEvent(edit, &composing);
            QInputMethodEvent committed;
            committed.setCommitString(text);
            QApplication::sendEvent(edit, &committed);
        };
        QCOMPARE(okAfter([&](CWaitDlg &dialog) {
                     barEdit(dialog)->setFocus();
                     // Ctrl+A selects the starting "1", so the committed digits replace it instead
                     // of being appended.
                     QTest::keyClick(barEdit(dialog), Qt::Key_A, Qt::ControlModifier);
                     // The full-width digits composed here end up as the plain 23 in the command.
                     compose(barEdit(dialog), QString::fromUtf8("２３"));
                     beatEdit(dialog)->setFocus();
                     QTest::keyClick(beatEdit(dialog), Qt::Key_End);
                     // A word committed after the beat is refused, and the beat stays 0.
                     compose(beatEdit(dialog), QString::fromUtf8("さくら"));
                 }),
                 QByteArray("@wait(23,0) "));
    }

    void trackbarKeysWriteTwelvePerPositionIntoTheBeat()
    {
        const QByteArray command = okAfter([](CWaitDlg &dialog) {
            QSlider *slider = dialog.m_sldBeat;
            retype(barEdit(dialog), "3");
            slider->setFocus();
            // End moves the trackbar to position 16, which writes 16 × 12 = 192 into the beat
            // field.
            QTest::keyClick(slider, Qt::Key_End);
            QCOMPARE(beatEdit(dialog)->text(), QString("192"));
            QCOMPARE(barEdit(dialog)->text(), QString("3")); // the typed bar survives
            QTest::keyClick(slider, Qt::Key_Home);
            // Home and then Right leave the trackbar at position 1, which writes 12.
            QTest::keyClick(slider, Qt::Key_Right);
            QCOMPARE(beatEdit(dialog)->text(), QString("12"));
            retype(beatEdit(dialog), "5");
            // The link runs one way only: the trackbar writes the beat field, but typing 5 leaves
            // the trackbar at 1.
            QCOMPARE(slider->value(), 1); // the beat edit never moves the trackbar
        });
        QCOMPARE(command, QByteArray("@wait(3,5) "));
    }

    void draggingTheThumbSetsTheBeat()
    {
        const QByteArray command = okAfter([](CWaitDlg &dialog) {
            QSlider *slider = dialog.m_sldBeat;
            retype(barEdit(dialog), "2");
            // The drag starts at the centre of the "0" label and ends at the centre of the "2"
            // label. The midway move makes the slider see an actual drag.
            const QPoint from = labelCentreOnSlider(dialog, 0);
            const QPoint to = labelCentreOnSlider(dialog, 2);
            QTest::mousePress(slider, Qt::LeftButton, {}, from);
            QTest::mouseMove(slider, (from + to) / 2);
            QTest::mouseMove(slider, to);
            QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
            // The "2" label stands at position 8, and 8 × 12 = 96.
            QCOMPARE(slider->value(), 8);
            QCOMPARE(beatEdit(dialog)->text(), QString("96"));
        });
        QCOMPARE(command, QByteArray("@wait(2,96) "));
    }

    // For each labelled beat from 0 to 4, the trackbar is set to that beat's position. The label's
    // centre must then lie on the thumb, within one pixel of the thumb's middle.
    void beatLabelsStandOnTheThumbAtEveryFourthPosition()
    {
        char buffer[kBufferBytes] = "";
        WhenShown<CWaitDlg> user([](CWaitDlg &dialog) {
            QSlider *slider = dialog.m_sldBeat;
            // The dialog keeps its size: a resize leaves the trackbar as it is.
            const QSize laidOut = dialog.size();
            // The attempted resize is undone, so the labels stay where the layout first put them
            // relative to the trackbar.
            dialog.resize(laidOut + QSize(240, 40));
            QCOMPARE(dialog.size(), laidOut);
            for (int beats = 0; beats <= 4; ++beats) {
                slider->setValue(kTrackbarStepsPerBeat * beats);
                const QPoint label = labelCentreOnSlider(dialog, beats);
                QVERIFY2(thumbIsAt(slider, label), qPrintable(QString::number(beats)));
                QVERIFY2(qAbs(thumbMiddle(slider, label) - label.x()) <= 1,
                         qPrintable(QString::number(beats)));
            }
            // Escape closes the dialog, so WaitSet returns and the test can go on.
            QTest::keyClick(barEdit(dialog), Qt::Key_Escape);
        });
        WaitSet(buffer, kBufferBytes);
        // A failing QVERIFY inside the lambda only returns from the lambda, so this checks that
        // the lambda actually ran.
        QVERIFY(user.acted());
    }

    void upDownsStepWithinTheirRanges_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        // The up-down limits are 1 to 32767 for the bar and 0 to 32767 for the beat. The Up and
        // Down keys in a field step it by one.
        QTest::newRow("bar up") << "barEdit" << "1" << int(Qt::Key_Up) << "2";
        QTest::newRow("bar stops at 1") << "barEdit" << "1" << int(Qt::Key_Down) << "1";
        QTest::newRow("bar stops at 32767") << "barEdit" << "32767" << int(Qt::Key_Up) << "32767";
        QTest::newRow("beat stops at 0") << "beatEdit" << "0" << int(Qt::Key_Down) << "0";
        QTest::newRow("beat up") << "beatEdit" << "95" << int(Qt::Key_Up) << "96";
        QTest::newRow("beat stops at 32767") << "beatEdit" << "32767" << int(Qt::Key_Up) << "32767";
    }
    void upDownsStepWithinTheirRanges()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, expected);
        okAfter([&](CWaitDlg &dialog) {
            QLineEdit *field = dialog.findChild<QLineEdit *>(edit);
            retype(field, typed);
            QTest::keyClick(field, Qt::Key(key));
            QCOMPARE(field->text(), expected);
            // Stepping either field never moves the trackbar from 0.
            QCOMPARE(dialog.m_sldBeat->value(), 0);
        });
    }

    void upDownArrowsSitBesideTheirEditsAndStepThem()
    {
        const QByteArray command = okAfter([](CWaitDlg &dialog) {
            const std::pair<QLineEdit *, frame::UpDown *> pairs[] = {
                {barEdit(dialog), dialog.m_spinBar}, {beatEdit(dialog), dialog.m_spinBeat}};
            for (const auto &[edit, upDown] : pairs) {
                const QRect editRect(edit->mapTo(&dialog, QPoint()), edit->size());
                const QRect upDownRect(upDown->mapTo(&dialog, QPoint()), upDown->size());
                // Each up-down must start at the pixel right after its field ends and be centred
                // on it vertically within one pixel.
                QCOMPARE(upDownRect.left(), editRect.right() + 1);
                QVERIFY(qAbs(upDownRect.center().y() - editRect.center().y()) <= 1);
                // Two clicks up and one down move each field one step above its start: bar 1
                // becomes 2 and beat 0 becomes 1.
                QTest::mouseClick(arrow(upDown, Qt::UpArrow), Qt::LeftButton);
                QTest::mouseClick(arrow(upDown, Qt::UpArrow), Qt::LeftButton);
                QTest::mouseClick(arrow(upDown, Qt::DownArrow), Qt::LeftButton);
            }
        });
        QCOMPARE(command, QByteArray("@wait(2,1) "));
    }

    void cancelEmptiesTheBuffer_data() { addCancelRows(); }
    // The typed 4 must not reach the caller. The length is 0 and the buffer reads empty, by button
    // or otherwise.
    void cancelEmptiesTheBuffer()
    {
        QFETCH(bool, byButton);
        const HandBack back =
            callWithKeptBuffer<CWaitDlg>(WaitSet, kBufferBytes, [&](CWaitDlg &dialog) {
                retype(barEdit(dialog), "4");
                cancel(&dialog, byButton);
            });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());

        // A second dialog that is closed from its window makes WaitChr hand back an empty string
        // too.
        WhenShown<CWaitDlg> again([](CWaitDlg &dialog) { dialog.close(); });
        QCOMPARE(QByteArray(WaitChr("x")), QByteArray());
    }

    void aCommandThatDoesNotFitLeavesTheBufferAsItWas_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        // "@wait(1,0) " needs 11 bytes plus its zero, so 11 is one byte short and 12 just fits.
        QTest::newRow("one byte short of its zero") << 11 << QByteArray("kept");
        QTest::newRow("just fits") << 12 << QByteArray("@wait(1,0) ");
    }
    void aCommandThatDoesNotFitLeavesTheBufferAsItWas()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        // In both rows the return is 11. A buffer that is too small keeps "kept", and nothing is
        // written at or past size.
        const HandBack back = callWithKeptBuffer<CWaitDlg>(
            WaitSet, size, [](CWaitDlg &dialog) { click(buttonCaptioned(&dialog, kOkCaption)); });
        QCOMPARE(back.length, 11);
        QCOMPARE(back.text, expected);
        QVERIFY(!back.writtenPastSize);
    }

    void chrTwinHandsBackTheCommand()
    {
        WhenShown<CWaitDlg> user([](CWaitDlg &dialog) {
            dialog.m_sldBeat->setFocus();
            // PageUp moves the trackbar from 0 to 4, giving 4 × 12 = 48, and Return on the
            // trackbar accepts the dialog.
            QTest::keyClick(dialog.m_sldBeat, Qt::Key_PageUp);
            QTest::keyClick(dialog.m_sldBeat, Qt::Key_Return);
        });
        QCOMPARE(QByteArray(WaitChr("ignored")), QByteArray("@wait(1,48) "));
    }
};

QTEST_MAIN(WaitDialogTest)
#include "wait_dialog_test.moc"
