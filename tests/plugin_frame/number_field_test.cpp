// A number typed into an up-down's edit, read for a command or refused.
#include "application_name.h"
#include "dialog.h"
#include "message_box.h"
#include "number_field.h"
#include "updown.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// The fixed application name used by this test executable.
QString frame::applicationName() { return QStringLiteral("Toolkit"); }

class NumberFieldTest : public QObject {
    Q_OBJECT
private slots:
    // Within 1 to 80, as the text screen's columns.
    void readsOnlyANumberThatLiesInTheRange_data()
    {
        QTest::addColumn<QString>("typed");
        // Rows that expect -1 expect a refusal; value_or(-1) turns nullopt into -1, which lies
        // outside 1 to 80.
        QTest::addColumn<int>("read"); // -1: refused
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "80" << 80;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("below") << "0" << -1;
        QTest::newRow("above") << "81" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blanks") << "  " << -1;
        // atoi would wrap these around to 1 and 80.
        QTest::newRow("2^32 + 1") << "4294967297" << -1;
        // 4294967376 - 4294967296 = 80, so a 32-bit wrap would accept it as the highest column.
        QTest::newRow("2^32 + 80") << "4294967376" << -1;
    }
    void readsOnlyANumberThatLiesInTheRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, read);
        QCOMPARE(frame::numberInRange(typed, 1, 80).value_or(-1), read);
    }

    // A second edit comes before the up-down's buddy so focus can be moved away and the final
    // check can show it was given back to the buddy.
    void aRefusedNumberIsSaidAndLeftForTheUserToMend()
    {
        frame::CDialog dialog;
        dialog.setWindowTitle("表示位置");
        auto *layout = new QVBoxLayout(&dialog);
        auto *other = new QLineEdit;
        auto *edit = new QLineEdit;
        auto *upDown = new frame::UpDown;
        for (QWidget *widget : {static_cast<QWidget *>(other), static_cast<QWidget *>(edit),
                                static_cast<QWidget *>(upDown)})
            layout->addWidget(widget);
        upDown->setBuddy(edit);
        upDown->setRange(1, 80);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QList<frame::MessageBoxRequest> shown;
        // Requests are recorded and answered with IDOK, so no real box blocks the test; the
        // previous handler is put back afterwards.
        auto previous = frame::setMessageBoxHandler([&](const frame::MessageBoxRequest &request) {
            shown.append(request);
            return frame::IDOK;
        });
        edit->setText("81");
        other->setFocus();
        // "81" is refused with one message; "12" is then read without another, so exactly one
        // request is recorded.
        QCOMPARE(frame::checkedNumber(upDown, "桁"), std::nullopt);
        edit->setText("12");
        QCOMPARE(frame::checkedNumber(upDown, "桁"), std::optional<int>(12));
        frame::setMessageBoxHandler(previous);

        QCOMPARE(shown.size(), 1);
        // The text names the field as "桁" and gives the range 1 to 80 set on the up-down; the
        // caption is the dialog's title and the owner is the dialog.
        QCOMPARE(shown.first().text, QString("桁は1から80までの数で指定してください。"));
        QCOMPARE(shown.first().caption, QString("表示位置"));
        QCOMPARE(shown.first().owner, &dialog);
        QCOMPARE(QApplication::focusWidget(), edit);
    }
};

QTEST_MAIN(NumberFieldTest)
#include "number_field_test.moc"
