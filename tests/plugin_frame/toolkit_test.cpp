// The dialog toolkit as a user meets it: the modal run and its keys, data
// exchange, the up-down control, digits-only edits from the keyboard and
// message boxes, lists as wide as their items (input method commits:
// full_width_input_test).
#include "application_name.h"
#include "data_exchange.h"
#include "dialog.h"
#include "digits_only.h"
#include "list_width_check.h"
#include "message_box.h"
#include "qt_translation.h"
#include "updown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QRegularExpression>
#include <QTranslator>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

// The caption a message box gets when none is given; messageBoxCaptionDefaultsToTheApplicationName
// expects exactly this text.
QString frame::applicationName() { return QStringLiteral("Toolkit"); }

namespace {

// Does what a user does to the next message box, once it shows.
void whenAMessageBoxShows(QTimer &poll, const std::function<void(QMessageBox *)> &answer)
{
    poll.setInterval(5);
    // Polls every 5 ms for a modal QMessageBox; poll is captured by reference, so the caller's
    // timer must outlive the box, and it is stopped before answer so the answer runs only once.
    QObject::connect(&poll, &QTimer::timeout, [&poll, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        answer(box);
    });
    poll.start();
}

// A small dialog with one control of each exchange kind.
class SampleDialog : public frame::CDialog {
public:
    // The control members are built by their initializers before this body runs, so they can be
    // laid out here; the layout gives them the dialog as parent.
    SampleDialog()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, check, first, second, combo, buttons})
            layout->addWidget(w);
        combo->addItems({"a", "b", "c"});
        buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // accept and reject end DoModal with IDOK and IDCANCEL, as the tests below expect.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    QLineEdit *edit = new QLineEdit;
    QCheckBox *check = new QCheckBox("check");
    QRadioButton *first = new QRadioButton("first");
    QRadioButton *second = new QRadioButton("second");
    QComboBox *combo = new QComboBox;
    QDialogButtonBox *buttons = new QDialogButtonBox;

    QString m_strText = "start";
    int m_nCheck = 1;
    // -1 means neither radio button is chosen; m_nCombo 2 selects "c", as checked when the dialog
    // shows.
    int m_nRadio = -1;
    int m_nCombo = 2;

protected:
    // The same calls serve both directions: the members go into the controls when the dialog
    // opens, and come back only on OK.
    void DoDataExchange(frame::DataExchange &dx) override
    {
        frame::DDX_Text(dx, edit, m_strText);
        frame::DDX_Check(dx, check, m_nCheck);
        frame::DDX_Radio(dx, {first, second}, m_nRadio);
        frame::DDX_CBIndex(dx, combo, m_nCombo);
    }
};

// Runs `act` once the dialog is on screen, from inside its modal loop.
void whenShown(QWidget *dialog, std::function<void()> act)
{
    // Parented to the dialog so it is deleted with it; act waits until the dialog is visible,
    // since DoModal shows it and then runs its own loop.
    auto *poll = new QTimer(dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, dialog, [=] {
        if (!dialog->isVisible())
            return;
        poll->stop();
        act();
    });
    poll->start();
}

// Clicks where a user clicks a check or radio button: on its indicator.
void clickIndicator(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

class ToolkitTest : public QObject {
    Q_OBJECT
private slots:
    void modalRunEndsWithTheKeyPressed_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // The key is sent to the edit; Return ends the run as OK and Escape as Cancel.
        QTest::newRow("Enter presses OK") << int(Qt::Key_Return) << frame::IDOK;
        QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << frame::IDCANCEL;
    }
    void modalRunEndsWithTheKeyPressed()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        SampleDialog dialog;
        whenShown(&dialog, [&] { QTest::keyClick(dialog.edit, Qt::Key(key)); });
        QCOMPARE(dialog.DoModal(), expected);
        QVERIFY(!dialog.isVisible());
    }

    void closeBoxCancels()
    {
        SampleDialog dialog;
        whenShown(&dialog, [&] { dialog.close(); });
        QCOMPARE(dialog.DoModal(), frame::IDCANCEL);
    }

    void otherWindowsStayUsableWhileTheDialogIsOpen()
    {
        QPushButton other("other window");
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        bool clicked = false;
        connect(&other, &QPushButton::clicked, [&] { clicked = true; });

        SampleDialog dialog;
        whenShown(&dialog, [&] {
            // The dialog is not application-modal, which is why the click on the other window
            // counts.
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
            QTest::mouseClick(&other, Qt::LeftButton);
            dialog.buttons->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(dialog.DoModal(), frame::IDOK);
        QVERIFY(clicked);
    }

    void membersGoIntoTheControlsAtStartAndComeBackOnOk()
    {
        SampleDialog dialog;
        whenShown(&dialog, [&] {
            QCOMPARE(dialog.edit->text(), QString("start"));
            QVERIFY(dialog.check->isChecked());
            QVERIFY(!dialog.first->isChecked() && !dialog.second->isChecked());
            QCOMPARE(dialog.combo->currentIndex(), 2);
            // The edit starts as "start", so it is cleared before "typed" goes in.
            dialog.edit->clear();
            QTest::keyClicks(dialog.edit, "typed");
            clickIndicator(dialog.second);
            clickIndicator(dialog.check);
            dialog.combo->setCurrentIndex(0);
            QTest::keyClick(dialog.edit, Qt::Key_Return);
        });
        QCOMPARE(dialog.DoModal(), frame::IDOK);
        QCOMPARE(dialog.m_strText, QString("typed"));
        QCOMPARE(dialog.m_nRadio, 1);
        // The box started checked, so one click leaves it unchecked, read back as 0.
        QCOMPARE(dialog.m_nCheck, 0);
        QCOMPARE(dialog.m_nCombo, 0);
    }

    void cancelLeavesTheMembersAsTheyWere()
    {
        SampleDialog dialog;
        whenShown(&dialog, [&] {
            QTest::keyClicks(dialog.edit, "more");
            QTest::keyClick(dialog.edit, Qt::Key_Escape);
        });
        QCOMPARE(dialog.DoModal(), frame::IDCANCEL);
        // "more" was typed, but Escape skips the exchange back, so the member keeps "start".
        QCOMPARE(dialog.m_strText, QString("start"));
    }

    void checkAndRadioExchangeTheirEdgeValues()
    {
        SampleDialog dialog;
        // false writes members into the controls and true reads them back, used here without
        // running the dialog.
        frame::DataExchange write(false), read(true);
        int value = 2;
        frame::DDX_Check(write, dialog.check, value);
        // 2 writes the partly checked state, and reading it gives 2 again; 7 writes an unchecked
        // box, which reads as 0.
        QCOMPARE(dialog.check->checkState(), Qt::PartiallyChecked);
        frame::DDX_Check(read, dialog.check, value);
        QCOMPARE(value, 2);
        value = 7; // anything else unchecks
        frame::DDX_Check(write, dialog.check, value);
        frame::DDX_Check(read, dialog.check, value);
        QCOMPARE(value, 0);

        int radio = 0;
        frame::DDX_Radio(write, {dialog.first, dialog.second}, radio);
        radio = -1;
        frame::DDX_Radio(write, {dialog.first, dialog.second}, radio);
        radio = 5;
        frame::DDX_Radio(read, {dialog.first, dialog.second}, radio);
        // -1 cleared both buttons, so reading finds none checked and overwrites 5 with -1.
        QCOMPARE(radio, -1);
    }

    void upDownStepsByItsIncrementWithinItsRange()
    {
        QLineEdit edit;
        frame::UpDown spin;
        spin.setBuddy(&edit);
        spin.setRange(0, 639);
        spin.setAccel(8);
        spin.setPos(0);
        QSignalSpy scrolled(&spin, &frame::UpDown::scrolled);

        // The step is the accel: 0 + 8 = 8; 636 + 8 is clamped to 639 and stays there; 3 - 8 = -5
        // is clamped to 0.
        spin.step(+1);
        QCOMPARE(edit.text(), QString("8"));
        QCOMPARE(scrolled.takeFirst().at(0).toInt(), 8);

        spin.setPos(636);
        spin.step(+1);
        QCOMPARE(edit.text(), QString("639"));
        spin.step(+1);
        QCOMPARE(edit.text(), QString("639"));

        spin.setPos(3);
        spin.step(-1);
        QCOMPARE(edit.text(), QString("0"));
        QCOMPARE(scrolled.size(), 3);
    }

    void upDownArrowKeysStepFromWhatWasTyped()
    {
        QLineEdit edit;
        frame::UpDown spin;
        spin.setBuddy(&edit);
        spin.setRange(0, 32767);
        spin.setPos(0);
        edit.selectAll();
        QTest::keyClicks(&edit, "41");
        // Keys in the buddy step by 1 from the typed 41, not from the position 0 set earlier; 41 +
        // 1 = 42, then two Downs give 40.
        QTest::keyClick(&edit, Qt::Key_Up);
        QCOMPARE(edit.text(), QString("42"));
        QTest::keyClick(&edit, Qt::Key_Down);
        QTest::keyClick(&edit, Qt::Key_Down);
        QCOMPARE(edit.text(), QString("40"));
        spin.setPos(32767);
        spin.step(+1);
        QCOMPARE(edit.text(), QString("32767")); // no thousands separators
    }

    void upDownStepsFromATypedValueBroughtIntoItsRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stepped");
        // Range 1 to 32767 and position 7: 40000 is first brought to 32767, so Up stays 32767 and
        // Down gives 32766; -5 is brought to 1, so Up gives 2; "abc" steps from the position 7 to
        // 8.
        QTest::newRow("far above, Up") << "40000" << int(Qt::Key_Up) << "32767";
        QTest::newRow("far above, Down") << "40000" << int(Qt::Key_Down) << "32766";
        QTest::newRow("more digits than an int") << "99999999999999" << int(Qt::Key_Down) << "32766";
        QTest::newRow("below, Up") << "-5" << int(Qt::Key_Up) << "2";
        QTest::newRow("no number steps from the last position") << "abc" << int(Qt::Key_Up) << "8";
    }
    // A number the dialog wrote (one less than the position, say) is not
    // typed: stepping goes on from the control's own position.
    void upDownStepsFromItsPositionWhenNothingWasTyped()
    {
        QLineEdit edit;
        frame::UpDown spin;
        spin.setBuddy(&edit);
        spin.setRange(0, 640);
        spin.setAccel(8);
        spin.setPos(8);
        edit.setText("7");
        QTest::keyClick(&edit, Qt::Key_Up);
        // 8 + 8 = 16; stepping from the written 7 would have given 15.
        QCOMPARE(edit.text(), QString("16"));
    }
    void upDownStepsFromATypedValueBroughtIntoItsRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, stepped);
        QLineEdit edit;
        frame::UpDown spin;
        spin.setBuddy(&edit);
        spin.setRange(1, 32767);
        spin.setPos(7);
        edit.selectAll();
        QTest::keyClicks(&edit, typed);
        QTest::keyClick(&edit, Qt::Key(key));
        QCOMPARE(edit.text(), stepped);
    }

    // --- how a dialog opens --------------------------------------------------

    void typingAtOnceReplacesTheStartValue()
    {
        SampleDialog dialog;
        whenShown(&dialog, [&] {
            // The edit has focus at once and its text is selected, so typing "42" replaces "start"
            // instead of adding to it.
            QTRY_COMPARE(QApplication::focusWidget(), dialog.edit);
            QTest::keyClicks(QApplication::focusWidget(), "42");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(dialog.DoModal(), frame::IDOK);
        QCOMPARE(dialog.m_strText, QString("42"));
    }

    void aDialogKeepsItsLaidOutSize()
    {
        SampleDialog dialog;
        whenShown(&dialog, [&] {
            const QSize laidOut = dialog.size();
            // Equal minimum and maximum sizes fix the size, so doubling it has no effect.
            QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
            dialog.resize(laidOut * 2);
            QCOMPARE(dialog.size(), laidOut);
            dialog.reject();
        });
        dialog.DoModal();
    }

    void aDialogOpensCentredOverTheActiveWindow()
    {
        QWidget editor;
        editor.setGeometry(40, 60, 700, 500);
        editor.show();
        editor.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &editor);
        SampleDialog dialog;
        whenShown(&dialog, [&] {
            // The centres may differ by at most 8 pixels, counting x and y together.
            const QPoint offset = dialog.frameGeometry().center() - editor.frameGeometry().center();
            // Within the width of a window frame, which is not known
            // before the dialog shows.
            QVERIFY2(offset.manhattanLength() <= 8, qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
            dialog.reject();
        });
        dialog.DoModal();
    }

    void aListWithNothingChosenHasNoCurrentItemAndDownPicksTheFirst()
    {
        frame::CDialog dialog;
        auto *list = new QListWidget;
        list->addItems({"one", "two", "three"});
        (new QVBoxLayout(&dialog))->addWidget(list);
        whenShown(&dialog, [&] {
            QTRY_COMPARE(QApplication::focusWidget(), list);
            // Nothing is current when the dialog opens; the first Down makes row 0 current and
            // selects it.
            QCOMPARE(list->currentRow(), -1);
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->currentRow(), 0);
            QVERIFY(list->item(0)->isSelected());
            dialog.reject();
        });
        dialog.DoModal();
    }

    // Qt sizes a list by the ink of its widest text, which a Japanese text
    // falls short of at a large font; a dialog gives each of its lists the
    // whole advance of every item.
    void aListShowsEveryItemWhole_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("icons");
        // Two point sizes, each closed, with icons and editable: six rows.
        for (const qreal points : {list_test::kDesktopPoints, list_test::kLargePoints}) {
            QTest::addRow("%g pt, closed", points) << points << false << false;
            QTest::addRow("%g pt, with icons", points) << points << false << true;
            QTest::addRow("%g pt, editable", points) << points << true << false;
        }
    }
    void aListShowsEveryItemWhole()
    {
        QFETCH(qreal, points);
        QFETCH(bool, editable);
        QFETCH(bool, icons);
        const std::optional<QFont> font = list_test::japaneseDesktopFont(points);
        if (!font)
            QSKIP("the font Noto Sans CJK JP is not installed");
        frame::CDialog dialog;
        dialog.setFont(*font);
        auto *list = new QComboBox;
        list->setObjectName("list");
        list->setEditable(editable);
        list->addItems({"0", "四角形を塗りつぶす", "5  (16分音符)"});
        if (icons) {
            QPixmap square(16, 16);
            square.fill(Qt::red);
            for (int item = 0; item < list->count(); ++item)
                list->setItemIcon(item, QIcon(square));
        }
        (new QVBoxLayout(&dialog))->addWidget(list);
        // Starts non-empty so the test fails if the lambda never ran.
        QStringList cut{"(never shown)"};
        whenShown(&dialog, [&] {
            cut = list_test::itemsCutIn(list);
            dialog.reject();
        });
        dialog.DoModal();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    void messageBoxButtonsReadInJapanese()
    {
        const auto japanese = frame::installQtJapanese();
        if (!japanese)
            QSKIP("Qt's Japanese translation is not installed on this machine");
        QStringList captions;
        QTimer poll;
        whenAMessageBoxShows(poll, [&](QMessageBox *box) {
            for (QAbstractButton *button : box->buttons())
                captions << button->text().remove(QRegularExpression("\\(&.\\)|&"));
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(frame::messageBox(nullptr, "?", {}, frame::MessageButtons::YesNo), frame::IDNO);
        // Sorted so the order in which the box lays out its buttons does not matter.
        captions.sort();
        QCOMPARE(captions, (QStringList{"いいえ", "はい"}));
    }

    // Enter answers with the default the question names, or with the
    // box's first button when it names none.
    void messageBoxEnterGivesTheDefaultAnswer()
    {
        const struct {
            frame::MessageButtons buttons;
            // 0 names no default, so Enter gives the first button, Yes.
            int defaultAnswer;
            int expected;
        } cases[] = {
            {frame::MessageButtons::YesNo, 0, frame::IDYES},
            {frame::MessageButtons::YesNo, frame::IDNO, frame::IDNO},
            {frame::MessageButtons::YesNoCancel, frame::IDCANCEL, frame::IDCANCEL},
        };
        for (const auto &c : cases) {
            QTimer poll;
            whenAMessageBoxShows(poll, [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
            QCOMPARE(frame::messageBox(nullptr, "?", {}, c.buttons, frame::MessageIcon::Question, c.defaultAnswer),
                     c.expected);
        }
    }

    void upDownGetPosFailsOnTextThatIsNotANumberInRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: failure
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letter") << "x" << -1;
        QTest::newRow("upper end") << "640" << 640;
        // The range is 0 to 640; 641 lies past it and fails, while leading zeros still read as 7.
        QTest::newRow("past the end") << "641" << -1;
        QTest::newRow("leading zeros") << "007" << 7;
    }
    void upDownGetPosFailsOnTextThatIsNotANumberInRange()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QLineEdit edit;
        frame::UpDown spin;
        spin.setBuddy(&edit);
        spin.setRange(0, 640);
        edit.setText(text);
        QCOMPARE(spin.getPos().value_or(-1), expected);
    }

    void digitsOnlyEditTakesOnlyDigitsFromTheKeyboard()
    {
        QLineEdit edit;
        frame::makeDigitsOnly(&edit);
        // Letters, the minus sign and the blank are refused, leaving "123".
        QTest::keyClicks(&edit, "1a2-3 ");
        QCOMPARE(edit.text(), QString("123"));
    }

    void messageBoxCaptionDefaultsToTheApplicationName()
    {
        frame::MessageBoxRequest seen;
        auto previous = frame::setMessageBoxHandler([&](const frame::MessageBoxRequest &r) {
            seen = r;
            return frame::IDNO;
        });
        // An empty caption is replaced by the application name; a caption given, as in the next
        // call, is kept.
        QCOMPARE(frame::messageBox(nullptr, "text", {}, frame::MessageButtons::YesNo), frame::IDNO);
        QCOMPARE(seen.caption, QString("Toolkit"));
        QCOMPARE(seen.text, QString("text"));
        frame::messageBox(nullptr, "t", "own caption");
        QCOMPARE(seen.caption, QString("own caption"));
        frame::setMessageBoxHandler(previous);
    }
};

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
