// The circle dialog as a user meets it, through GcircleSet and GcircleChr.
// It follows the line dialog rule for rule; these cases pin what differs
// and the rules it must share.
#include "draw_dialog_user.h"
#include "gcircle_dialog.h"
#include "updown.h"

#include <QCheckBox>
#include <QLabel>

// GcircleSet writes the circle commands into the caller's buffer and returns their length;
// GcircleChr gives them back as a string.
extern "C" int GcircleSet(char *buf, int size);
extern "C" const char *GcircleChr(const char *arg);

using namespace dialog_test;
using namespace draw_test;
using pixmor::CGcircleDlg;

namespace {

// The dialog's title, which the refusal messages carry as their caption too.
const QString kCaption = QStringLiteral("円描画");

QLineEdit *field(CGcircleDlg &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(name);
}
QComboBox *modeList(CGcircleDlg &dialog) { return dialog.findChild<QComboBox *>("modeList"); }
QLabel *styleLabel(CGcircleDlg &dialog) { return dialog.findChild<QLabel *>("styleLabel"); }

// The second circle and the count, which are empty and disabled until the series box is ticked.
QList<QLineEdit *> seriesEdits(CGcircleDlg &dialog)
{
    return {field(dialog, "x2Edit"), field(dialog, "y2Edit"), field(dialog, "radius2Edit"),
            field(dialog, "countEdit")};
}

// Types centre X, centre Y and radius of the first circle, then of the
// second. A null text leaves the edit as it is.
void typeCircles(CGcircleDlg &dialog, const QStringList &texts)
{
    // The order matches the texts, so a list shorter than six leaves the later edits as they are.
    const char *names[] = {"xEdit", "yEdit", "radiusEdit", "x2Edit", "y2Edit", "radius2Edit"};
    for (int at = 0; at < texts.size(); ++at)
        if (!texts[at].isNull())
            retype(field(dialog, names[at]), texts[at]);
}

void startSeries(CGcircleDlg &dialog, const QString &count)
{
    // Ticking copies the first circle into the second, so only the count needs typing before the
    // second circle is changed.
    click(dialog.m_chkSeries);
    retype(field(dialog, "countEdit"), count);
}

CallResult okAfter(std::function<void(CGcircleDlg &)> act, int size = kEditorBuffer)
{
    // OK is pressed after act, so a case whose own OK was refused and left the dialog open is
    // closed by this second press. The buffer is 2048 bytes unless a size is given.
    return callSet<CGcircleDlg>(GcircleSet, size, [act](CGcircleDlg &dialog) {
        act(dialog);
        pressOk(&dialog);
    });
}

} // namespace

class GcircleDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okAtOnceHandsBackOneCircleAtTheOrigin()
    {
        const CallResult back = okAfter([](CGcircleDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), kCaption);
            for (const char *name : {"xEdit", "yEdit", "radiusEdit"})
                QCOMPARE(field(dialog, name)->text(), QString("0"));
            for (QLineEdit *edit : seriesEdits(dialog)) {
                QVERIFY(!edit->isEnabled());
                QCOMPARE(edit->text(), QString());
            }
            // X runs 0 to 639, Y 0 to 399 and the radius 0 to 32767, for both circles.
            const std::pair<frame::UpDown *, int> ranges[] = {
                {dialog.m_spinX, 639},      {dialog.m_spinX2, 639},
                {dialog.m_spinY, 399},      {dialog.m_spinY2, 399},
                {dialog.m_spinRadius, 32767}, {dialog.m_spinRadius2, 32767}};
            for (const auto &[upDown, upper] : ranges)
                QCOMPARE(std::pair(upDown->lower(), upDown->upper()), std::pair(0, upper));
            QCOMPARE(modeList(dialog)->count(), 2);
            QCOMPARE(modeList(dialog)->currentText(), QString("円周を描画"));
            QCOMPARE(styleLabel(dialog)->text(), QString("ラインスタイル"));
            QVERIFY(!dialog.m_chkSeries->isChecked());
            QVERIFY(dialog.m_chkSemicolon->isChecked());
        });
        // The defaults make one outline circle at the origin in colour 0 and style 0: 32 bytes
        // with the semicolon and CR LF.
        QCOMPARE(back.text, QByteArray("@gcircle(  0,  0,  0, 0,0, 0);\r\n"));
        QCOMPARE(back.length, 32);
    }

    void theModeGoesOutDoubled_data()
    {
        QTest::addColumn<QStringList>("circle");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("style"); // null: as the mode left it
        QTest::addColumn<bool>("semicolon");
        QTest::addColumn<QByteArray>("expected");
        // Filling is the second item of the mode list and goes out as 2.
        QTest::newRow("filled, in the drawing colour")
            << QStringList{"320", "200", "100"} << "15" << "円を塗りつぶす" << QString() << true
            << QByteArray("@gcircle(320,200,100,15,2,15);\r\n");
        QTest::newRow("outline with a style") << QStringList{} << "0" << "円周を描画" << "3" << true
                                              << QByteArray("@gcircle(  0,  0,  0, 0,0, 3);\r\n");
        // A radius of 1000 widens its field to four characters, and without the semicolon the line
        // still ends in CR LF.
        QTest::newRow("radius beyond three digits")
            << QStringList{"1", "2", "1000"} << "0" << "円周を描画" << "0" << false
            << QByteArray("@gcircle(  1,  2,1000, 0,0, 0)\r\n");
    }
    void theModeGoesOutDoubled()
    {
        QFETCH(QStringList, circle);
        QFETCH(QString, colour);
        QFETCH(QString, mode);
        QFETCH(QString, style);
        QFETCH(bool, semicolon);
        QFETCH(QByteArray, expected);
        const CallResult back = okAfter([&](CGcircleDlg &dialog) {
            typeCircles(dialog, circle);
            choose(dialog.m_cmbColor, colour);
            choose(modeList(dialog), mode);
            // In fill mode the third list holds colours and starts at the drawing colour, which is
            // what a null style checks.
            if (style.isNull())
                QCOMPARE(dialog.m_cmbStyle->currentText(), colour);
            else
                choose(dialog.m_cmbStyle, style);
            if (!semicolon)
                click(dialog.m_chkSemicolon);
        });
        QCOMPARE(back.text, expected);
    }

    void theFillColourLabelFollowsTheMode()
    {
        okAfter([](CGcircleDlg &dialog) {
            choose(dialog.m_cmbColor, "9");
            choose(modeList(dialog), "円を塗りつぶす");
            // The label names the fill colour while filling; back in outline mode it names the
            // line style again and the style falls back to 0.
            QCOMPARE(styleLabel(dialog)->text(), QString("塗りつぶしの色(0～15)"));
            QCOMPARE(dialog.m_cmbStyle->currentText(), QString("9"));
            choose(modeList(dialog), "円周を描画");
            QCOMPARE(styleLabel(dialog)->text(), QString("ラインスタイル"));
            QCOMPARE(dialog.m_cmbStyle->currentText(), QString("0"));
        });
    }

    void theRadiusUpDownStepsPastThreeDigits()
    {
        const CallResult back = okAfter([](CGcircleDlg &dialog) {
            retype(field(dialog, "radiusEdit"), "999");
            // The up-down steps the radius past 999, so the field widens to four characters in the
            // command.
            QTest::keyClick(field(dialog, "radiusEdit"), Qt::Key_Up);
            QCOMPARE(field(dialog, "radiusEdit")->text(), QString("1000"));
        });
        QCOMPARE(back.text, QByteArray("@gcircle(  0,  0,1000, 0,0, 0);\r\n"));
    }

    void aSeriesStepsTheCentreAndTheRadius()
    {
        const CallResult back = okAfter([](CGcircleDlg &dialog) {
            typeCircles(dialog, {"320", "200", "10"});
            startSeries(dialog, "4");
            QCOMPARE(field(dialog, "x2Edit")->text(), QString("320"));
            // Only the second radius is typed: the second centre was copied from the first, and 10
            // to 100 in four steps by (100 − 10) / 3 = 30.
            typeCircles(dialog, {QString(), QString(), QString(), QString(), QString(), "100"});
        });
        QCOMPARE(back.text, QByteArray("@gcircle(320,200, 10, 0,0, 0);\r\n"
                                       "@gcircle(320,200, 40, 0,0, 0);\r\n"
                                       "@gcircle(320,200, 70, 0,0, 0);\r\n"
                                       "@gcircle(320,200,100, 0,0, 0);\r\n"));
    }

    void countsThatCannotBeComposedAreRefusedWithTheDialogOpen_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        // 0 and an empty count both ask for at least one circle; 64 circles of 32 bytes fill all
        // 2048 bytes with no room for the zero, so 63 is the most, and a count beyond int is told
        // the same.
        QTest::newRow("0") << "0" << "本数は1本以上設定してください。";
        QTest::newRow("emptied") << "" << "本数は1本以上設定してください。";
        QTest::newRow("64, a byte too long")
            << "64" << "本数が多すぎます。一度に設定できるのは63本までです。";
        QTest::newRow("too large for an int")
            << "99999999999" << "本数が多すぎます。一度に設定できるのは63本までです。";
    }
    void countsThatCannotBeComposedAreRefusedWithTheDialogOpen()
    {
        QFETCH(QString, count);
        QFETCH(QString, message);
        MessageRecorder messages;
        const CallResult back = okAfter([&](CGcircleDlg &dialog) {
            typeCircles(dialog, {QString(), QString(), "10"});
            startSeries(dialog, count);
            retype(field(dialog, "radius2Edit"), "100");
            pressOk(&dialog);
            // The message is captioned with the dialog title, the dialog stays open and the second
            // circle keeps what was typed; 63 circles then make 63 × 32 = 2016 bytes, with nothing
            // written past the buffer.
            QCOMPARE(messages.texts(), QStringList{message});
            QCOMPARE(messages.captions(), QStringList{kCaption});
            QVERIFY(dialog.isVisible());
            QCOMPARE(field(dialog, "radius2Edit")->text(), QString("100"));
            retype(field(dialog, "countEdit"), "63");
        });
        QCOMPARE(messages.texts().size(), 1);
        QCOMPARE(back.length, 2016);
        const QList<QByteArray> circles = commandsOf(back.text);
        QCOMPARE(circles.size(), 63);
        QCOMPARE(circles.last(), QByteArray("@gcircle(  0,  0,100, 0,0, 0);\r\n"));
        QVERIFY(!back.writtenPastSize);
    }

    void tickingTheSeriesBoxCopiesTheFirstCircleEveryTime()
    {
        const CallResult back = okAfter([](CGcircleDlg &dialog) {
            typeCircles(dialog, {"50", "60", "70"});
            click(dialog.m_chkSeries);
            for (QLineEdit *edit : seriesEdits(dialog))
                QVERIFY(edit->isEnabled());
            // A second radius typed while ticked survives unticking, but ticking again copies the
            // first circle over it and sets the count to 1, so only the first circle goes out.
            retype(field(dialog, "radius2Edit"), "5");
            click(dialog.m_chkSeries);
            for (QLineEdit *edit : seriesEdits(dialog))
                QVERIFY(!edit->isEnabled());
            QCOMPARE(field(dialog, "radius2Edit")->text(), QString("5"));
            click(dialog.m_chkSeries);
            QCOMPARE(field(dialog, "x2Edit")->text(), QString("50"));
            QCOMPARE(field(dialog, "radius2Edit")->text(), QString("70"));
            QCOMPARE(field(dialog, "countEdit")->text(), QString("1"));
        });
        QCOMPARE(back.text, QByteArray("@gcircle( 50, 60, 70, 0,0, 0);\r\n"));
    }

    // From the keyboard alone: the newly opened edits come right after the
    // count, before OK.
    void afterTickingTheSeriesBoxTabWalksTheCountThenTheSecondCircle()
    {
        QStringList reached;
        const CallResult back = okAfter([&](CGcircleDlg &dialog) {
            typeCircles(dialog, {"100", "100", "10"});
            // The empty texts leave X and Y of the second circle as copied, 100 and 100, so three
            // circles step the radius 10, 20, 30.
            reached = tickSeriesAndTabThrough(dialog.m_chkSeries, {"3", "", "", "30"});
        });
        QCOMPARE(reached, QStringList({"countEdit", "x2Edit", "y2Edit", "radius2Edit"}));
        QCOMPARE(back.text, QByteArray("@gcircle(100,100, 10, 0,0, 0);\r\n"
                                       "@gcircle(100,100, 20, 0,0, 0);\r\n"
                                       "@gcircle(100,100, 30, 0,0, 0);\r\n"));
    }

    void cancelHandsBackNothing_data() { addCancelRows(); }
    void cancelHandsBackNothing()
    {
        QFETCH(bool, byButton);
        const CallResult back =
            callSet<CGcircleDlg>(GcircleSet, kEditorBuffer, [&](CGcircleDlg &dialog) {
                // A radius typed before cancelling still hands back nothing.
                retype(field(dialog, "radiusEdit"), "4");
                cancel(&dialog, byButton);
            });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void chrTwinHandsBackTheCommand()
    {
        WhenShown<CGcircleDlg> user([](CGcircleDlg &dialog) {
            typeCircles(dialog, {"1", "2", "3"});
            // Return in the radius edit closes the dialog as OK does, and GcircleChr hands back
            // the command GcircleSet would write.
            QTest::keyClick(field(dialog, "radiusEdit"), Qt::Key_Return);
        });
        QCOMPARE(QByteArray(GcircleChr("ignored")),
                 QByteArray("@gcircle(  1,  2,  3, 0,0, 0);\r\n"));
    }
};

QTEST_MAIN(GcircleDialogTest)
#include "gcircle_dialog_test.moc"
