// The line and rectangle dialog as a user meets it, through GlineSet and
// GlineChr.
#include "draw_dialog_user.h"
#include "gline_dialog.h"
#include "updown.h"

#include <QCheckBox>
#include <QLabel>

extern "C" int GlineSet(char *buf, int size);
extern "C" const char *GlineChr(const char *arg);

using namespace dialog_test;
using namespace draw_test;
using pixmor::CGlineDlg;

namespace {

// Every message box the dialog raises must carry this caption, which is also the dialog's window
// title; kCountMessage is the exact text expected when the series count reads below one.
const QString kCaption = QStringLiteral("直線/四角形描画");
const QString kCountMessage = QStringLiteral("本数は1本以上設定してください。");

// findChild returns null when no child of that type has the name, so these helpers rely on the
// dialog's object names staying exactly as written here.
QLineEdit *field(CGlineDlg &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(name);
}
QComboBox *modeList(CGlineDlg &dialog) { return dialog.findChild<QComboBox *>("modeList"); }
QLabel *styleLabel(CGlineDlg &dialog) { return dialog.findChild<QLabel *>("styleLabel"); }

// The five edits used only by a series: the second start and end points and the count. They are
// disabled and blank until the series box is ticked.
QList<QLineEdit *> seriesEdits(CGlineDlg &dialog)
{
    return {field(dialog, "startX2Edit"), field(dialog, "startY2Edit"), field(dialog, "endX2Edit"),
            field(dialog, "endY2Edit"), field(dialog, "countEdit")};
}

// Types the four points of each pair: first start, first end, and in a
// series the second start and end. A null text leaves the edit as it is.
void typePoints(CGlineDlg &dialog, const QStringList &texts)
{
    // texts[i] goes to names[i], so a list longer than eight would read past this array, while a
    // shorter list leaves the later edits untouched. An empty but non-null text is still typed; it
    // clears the edit, and as the rows below show, the command then reads 0.
    const char *names[] = {"startXEdit",  "startYEdit",  "endXEdit",  "endYEdit",
                           "startX2Edit", "startY2Edit", "endX2Edit", "endY2Edit"};
    for (int at = 0; at < texts.size(); ++at)
        if (!texts[at].isNull())
            retype(field(dialog, names[at]), texts[at]);
}

// The box is ticked before the count is typed because the count edit is disabled until then, and
// ticking resets it to 1.
void startSeries(CGlineDlg &dialog, const QString &count)
{
    click(dialog.m_chkSeries);
    retype(field(dialog, "countEdit"), count);
}

// Runs one dialog with the editor's buffer: `act` fills it in, then OK.
CallResult okAfter(std::function<void(CGlineDlg &)> act, int size = kEditorBuffer)
{
    // The final OK comes after act. A test that presses OK itself and is refused can therefore
    // correct the fields inside act and let this OK finish the dialog. The size defaults to
    // kEditorBuffer, the editor's own buffer.
    return callSet<CGlineDlg>(GlineSet, size, [act](CGlineDlg &dialog) {
        act(dialog);
        pressOk(&dialog);
    });
}

} // namespace

class GlineDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Both rows press OK with nothing changed. Unticking the semicolon box drops only the ';'
    // before CRLF, so the second row's command is 33 bytes instead of 34.
    void okAtOnceHandsBackOneLineFromTheOrigin_data()
    {
        QTest::addColumn<bool>("untickSemicolon");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("semicolon") << false << QByteArray("@gline(  0,  0,  0,  0, 0,0, 0);\r\n");
        QTest::newRow("no semicolon") << true << QByteArray("@gline(  0,  0,  0,  0, 0,0, 0)\r\n");
    }
    void okAtOnceHandsBackOneLineFromTheOrigin()
    {
        QFETCH(bool, untickSemicolon);
        QFETCH(QByteArray, expected);
        // Checks the opening state before anything is typed: first points at 0, series edits
        // disabled and blank, X up-downs over 0..639 and Y over 0..399, line mode, sixteen
        // colours, style 0, semicolon ticked and OK as the default button.
        const CallResult back = okAfter([&](CGlineDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), kCaption);
            for (const char *name : {"startXEdit", "startYEdit", "endXEdit", "endYEdit"})
                QCOMPARE(field(dialog, name)->text(), QString("0"));
            for (QLineEdit *edit : seriesEdits(dialog)) {
                QVERIFY(!edit->isEnabled());
                QCOMPARE(edit->text(), QString());
            }
            for (frame::UpDown *x : {dialog.m_spinStartX, dialog.m_spinEndX, dialog.m_spinStartX2,
                                     dialog.m_spinEndX2})
                QCOMPARE(std::pair(x->lower(), x->upper()), std::pair(0, 639));
            for (frame::UpDown *y : {dialog.m_spinStartY, dialog.m_spinEndY, dialog.m_spinStartY2,
                                     dialog.m_spinEndY2}) {
                QCOMPARE(std::pair(y->lower(), y->upper()), std::pair(0, 399));
                QVERIFY(y->isEnabled());
            }
            QCOMPARE(modeList(dialog)->currentText(), QString("直線を描画"));
            QCOMPARE(modeList(dialog)->count(), 3);
            QCOMPARE(dialog.m_cmbColor->count(), 16);
            QCOMPARE(dialog.m_cmbStyle->currentText(), QString("0"));
            QCOMPARE(styleLabel(dialog)->text(), QString("ラインスタイル"));
            QVERIFY(!dialog.m_chkSeries->isChecked());
            QVERIFY(dialog.m_chkSemicolon->isChecked());
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            if (untickSemicolon)
                click(dialog.m_chkSemicolon);
        });
        // The length must match the text: "@gline(" is 7 bytes, four 3-wide coordinates with
        // commas 16, colour " 0," 3, mode "0," 2, style " 0" 2, ");" 2 and CRLF 2, totalling 34.
        QCOMPARE(back.text, expected);
        QCOMPARE(back.length, expected.size());
    }

    void typedValuesGoIntoTheCommand_data()
    {
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("rectangle") << QStringList{"10", "20", "300", "200"} << "3" << "四角形を描画"
                                   << "5" << QByteArray("@gline( 10, 20,300,200, 3,1, 5);\r\n");
        // 1000 is not refused and is printed in four characters. The emptied Y edit gives 0, and
        // 0400 loses its leading zero. In the next row, values past an int's range are clamped to
        // 2147483647 rather than wrapped.
        QTest::newRow("beyond the range, the field grows")
            << QStringList{"1000", "", "0400", "399"} << "15" << "直線を描画" << "15"
            << QByteArray("@gline(1000,  0,400,399,15,0,15);\r\n");
        // What atoi would wrap around to 0 or 639 stays out of range.
        QTest::newRow("too large for an int")
            << QStringList{"4294967296", "99999999999999999999", "4294967935", "0"} << "0"
            << "直線を描画" << "0"
            << QByteArray("@gline(2147483647,2147483647,2147483647,  0, 0,0, 0);\r\n");
    }
    void typedValuesGoIntoTheCommand()
    {
        QFETCH(QStringList, points);
        QFETCH(QString, colour);
        QFETCH(QString, mode);
        QFETCH(QString, style);
        QFETCH(QByteArray, expected);
        // The style is chosen after the mode because choosing a mode rewrites the style box, as
        // the fill-colour test shows.
        const CallResult back = okAfter([&](CGlineDlg &dialog) {
            typePoints(dialog, points);
            choose(dialog.m_cmbColor, colour);
            choose(modeList(dialog), mode);
            choose(dialog.m_cmbStyle, style);
        });
        QCOMPARE(back.text, expected);
    }

    void theFillColourStartsAsTheDrawingColour()
    {
        // Switching to fill relabels the style box and sets it to the drawing colour, so 7
        // overwrites the chosen style 3. Switching back to line resets it to 0, and fill copies 7
        // again. The command reads colour 7, mode 2, style 7.
        const CallResult back = okAfter([](CGlineDlg &dialog) {
            choose(dialog.m_cmbColor, "7");
            choose(dialog.m_cmbStyle, "3");
            choose(modeList(dialog), "四角形を塗りつぶす");
            QCOMPARE(styleLabel(dialog)->text(), QString("塗りつぶしの色(0～15)"));
            QCOMPARE(dialog.m_cmbStyle->currentText(), QString("7"));
            choose(modeList(dialog), "直線を描画");
            QCOMPARE(styleLabel(dialog)->text(), QString("ラインスタイル"));
            QCOMPARE(dialog.m_cmbStyle->currentText(), QString("0"));
            choose(modeList(dialog), "四角形を塗りつぶす");
        });
        QCOMPARE(back.text, QByteArray("@gline(  0,  0,  0,  0, 7,2, 7);\r\n"));
    }

    void aSeriesStepsFromTheFirstPointsToTheSecond_data()
    {
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QByteArray>("expected");
        // The expected rows fit line i of n being start + (second - start) * i / (n - 1), with the
        // offset truncated toward zero. Here Y runs 0, then 399/2 = 199.5 truncated to 199, then
        // 399.
        QTest::newRow("three lines down the screen")
            << QStringList{"0", "0", "639", "0", "0", "399", "639", "399"} << "3"
            << QByteArray("@gline(  0,  0,639,  0, 0,0, 0);\r\n"
                          "@gline(  0,199,639,199, 0,0, 0);\r\n"
                          "@gline(  0,399,639,399, 0,0, 0);\r\n");
        // From 100 to 0 over four lines: 100 + trunc(-100/3) = 67 and 100 + trunc(-200/3) = 34,
        // not 66 and 33, so the offset is truncated before it is added. Only startX2 is typed; the
        // other second points keep the copies of the first.
        QTest::newRow("truncated toward zero")
            << QStringList{"100", QString(), QString(), QString(), "0"} << "4"
            << QByteArray("@gline(100,  0,  0,  0, 0,0, 0);\r\n"
                          "@gline( 67,  0,  0,  0, 0,0, 0);\r\n"
                          "@gline( 34,  0,  0,  0, 0,0, 0);\r\n"
                          "@gline(  0,  0,  0,  0, 0,0, 0);\r\n");
        // With a count of 1, only the first points come back, whatever the second points hold.
        QTest::newRow("one line from the first points")
            << QStringList{"5", "6", "7", "8", "600", "300", "500", "200"} << "1"
            << QByteArray("@gline(  5,  6,  7,  8, 0,0, 0);\r\n");
    }
    void aSeriesStepsFromTheFirstPointsToTheSecond()
    {
        QFETCH(QStringList, points);
        QFETCH(QString, count);
        QFETCH(QByteArray, expected);
        const CallResult back = okAfter([&](CGlineDlg &dialog) {
            // The first points are typed before ticking, since ticking copies them into the second
            // points. The four null entries then skip the first-point edits, so points[4..] land
            // on the second-point edits.
            typePoints(dialog, points.mid(0, 4));
            startSeries(dialog, count);
            typePoints(dialog, QStringList(4, QString()) + points.mid(4));
        });
        QCOMPARE(back.text, expected);
    }

    void aCountBelowOneIsRefusedWithTheDialogOpen_data()
    {
        // Each row is a count text that reads as zero: "0", an emptied edit and "000".
        QTest::addColumn<QString>("count");
        QTest::newRow("0") << "0";
        QTest::newRow("emptied") << "";
        QTest::newRow("zeros") << "000";
    }
    void aCountBelowOneIsRefusedWithTheDialogOpen()
    {
        QFETCH(QString, count);
        MessageRecorder messages;
        // The first OK is refused, and the dialog stays open with every field as typed. The count
        // is then set to 2, and okAfter's own OK succeeds without a second message, giving lines
        // at X 50 and 60.
        const CallResult back = okAfter([&](CGlineDlg &dialog) {
            retype(field(dialog, "startXEdit"), "50");
            startSeries(dialog, count);
            retype(field(dialog, "startX2Edit"), "60");
            pressOk(&dialog);
            QCOMPARE(messages.texts(), QStringList{kCountMessage});
            QCOMPARE(messages.captions(), QStringList{kCaption});
            QVERIFY(dialog.isVisible());
            QCOMPARE(field(dialog, "countEdit")->text(), count);
            QCOMPARE(field(dialog, "startX2Edit")->text(), QString("60"));
            retype(field(dialog, "countEdit"), "2");
        });
        QCOMPARE(messages.texts().size(), 1);
        QCOMPARE(back.text, QByteArray("@gline( 50,  0,  0,  0, 0,0, 0);\r\n"
                                       "@gline( 60,  0,  0,  0, 0,0, 0);\r\n"));
    }

    void tickingTheSeriesBoxCopiesTheFirstPointsEveryTime()
    {
        // Ticking copies the first points into the second points and sets the count to 1.
        // Unticking disables the five series edits but keeps their text and leaves the second X
        // up-down enabled. Ticking again overwrites the edited 300 and 9 with the first points and
        // 1.
        const CallResult back = okAfter([](CGlineDlg &dialog) {
            typePoints(dialog, {"50", "40", "30", "20"});
            click(dialog.m_chkSeries);
            for (QLineEdit *edit : seriesEdits(dialog))
                QVERIFY(edit->isEnabled());
            QCOMPARE(field(dialog, "startX2Edit")->text(), QString("50"));
            QCOMPARE(field(dialog, "endY2Edit")->text(), QString("20"));
            QCOMPARE(field(dialog, "countEdit")->text(), QString("1"));

            retype(field(dialog, "startX2Edit"), "300");
            retype(field(dialog, "countEdit"), "9");
            click(dialog.m_chkSeries);
            for (QLineEdit *edit : seriesEdits(dialog))
                QVERIFY(!edit->isEnabled());
            QCOMPARE(field(dialog, "startX2Edit")->text(), QString("300")); // unticking keeps
            QVERIFY(dialog.m_spinStartX2->isEnabled());

            click(dialog.m_chkSeries);
            QCOMPARE(field(dialog, "startX2Edit")->text(), QString("50"));
            QCOMPARE(field(dialog, "countEdit")->text(), QString("1"));
        });
        // The box ends unticked, so only the line from the first points comes back.
        QCOMPARE(back.text, QByteArray("@gline( 50, 40, 30, 20, 0,0, 0);\r\n"));
    }

    // From the keyboard alone: the newly opened edits come right after the
    // count, before OK.
    void afterTickingTheSeriesBoxTabWalksTheCountThenTheSecondPoints()
    {
        QStringList reached;
        const CallResult back = okAfter([&](CGlineDlg &dialog) {
            // The texts go to the edits in the order Tab reaches them: 3 is the count, and 20 and
            // 40 are the second start and end X. The three lines step from 0,0,0,0 to 20,0,40,0,
            // with 10,0,20,0 halfway.
            reached = tickSeriesAndTabThrough(dialog.m_chkSeries, {"3", "20", "", "40", ""});
        });
        QCOMPARE(reached, QStringList({"countEdit", "startX2Edit", "startY2Edit", "endX2Edit",
                                       "endY2Edit"}));
        QCOMPARE(back.text, QByteArray("@gline(  0,  0,  0,  0, 0,0, 0);\r\n"
                                       "@gline( 10,  0, 20,  0, 0,0, 0);\r\n"
                                       "@gline( 20,  0, 40,  0, 0,0, 0);\r\n"));
    }

    void withoutASeriesTheSecondPointsAreNotRead()
    {
        const CallResult back = okAfter([](CGlineDlg &dialog) {
            // A count of 0 would be refused with the box ticked. Unticking before OK means neither
            // that count nor the second X of 600 is read.
            startSeries(dialog, "0");
            retype(field(dialog, "startX2Edit"), "600");
            click(dialog.m_chkSeries);
        });
        QCOMPARE(back.text, QByteArray("@gline(  0,  0,  0,  0, 0,0, 0);\r\n"));
    }

    // The editor's buffer holds 60 lines; a longer series is told, with the
    // count that fits, instead of closing with nothing inserted.
    void aSeriesLongerThanTheBufferIsRefusedWithTheCountThatFits_data()
    {
        QTest::addColumn<QString>("count");
        QTest::newRow("61") << "61";
        QTest::newRow("two thousand million") << "2000000000";
        // 4294967297 is 2^32 + 1, so a conversion that wraps would read 1 and accept it; this row
        // requires the refusal instead.
        QTest::newRow("1 after wrapping around an int") << "4294967297";
    }
    void aSeriesLongerThanTheBufferIsRefusedWithTheCountThatFits()
    {
        QFETCH(QString, count);
        MessageRecorder messages;
        const CallResult back = okAfter([&](CGlineDlg &dialog) {
            // Only startY2 changes after ticking, so the second points are 0,399 to 639,0. The
            // series moves the start Y down while the end stays at 639,0, as the last line shows.
            typePoints(dialog, {"0", "0", "639", "0"});
            startSeries(dialog, count);
            retype(field(dialog, "startY2Edit"), "399");
            pressOk(&dialog);
            QCOMPARE(messages.texts(),
                     QStringList{"本数が多すぎます。一度に設定できるのは60本までです。"});
            QCOMPARE(messages.captions(), QStringList{kCaption});
            QVERIFY(dialog.isVisible());
            QCOMPARE(field(dialog, "countEdit")->text(), count);
            retype(field(dialog, "countEdit"), "60");
        });
        // Sixty lines of 34 bytes make 2040, and all of them must fit in kEditorBuffer without
        // anything written past the size passed in.
        QCOMPARE(back.length, 2040);
        QCOMPARE(back.text.size(), 2040);
        const QList<QByteArray> lines = commandsOf(back.text);
        QCOMPARE(lines.size(), 60);
        QCOMPARE(lines.first(), QByteArray("@gline(  0,  0,639,  0, 0,0, 0);\r\n"));
        QCOMPARE(lines.last(), QByteArray("@gline(  0,399,639,  0, 0,0, 0);\r\n"));
        QVERIFY(!back.writtenPastSize);
    }

    void aRefusedSeriesCanStillBeCancelled()
    {
        MessageRecorder messages;
        // callSet is used directly because okAfter would press OK after act, which a test that
        // ends by cancelling must not do.
        const CallResult back = callSet<CGlineDlg>(GlineSet, kEditorBuffer, [](CGlineDlg &dialog) {
            startSeries(dialog, "61");
            pressOk(&dialog);
            QVERIFY(dialog.isVisible());
            cancel(&dialog, true);
        });
        QCOMPARE(messages.texts().size(), 1);
        // The refusal message appears once, and cancelling still hands back length 0 and an empty
        // text.
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    // A single line that a caller's buffer cannot hold follows the common
    // rule: the empty text, and the length of the line.
    void aSingleLineIsHandedBackOnlyBelowTheBufferSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        // The line is 34 bytes. A 34-byte buffer gets an empty text and a 35-byte one gets the
        // line, so the text is written only when the size exceeds the length. The length 34 is
        // reported in both rows.
        QTest::newRow("as long as the buffer") << 34 << QByteArray();
        QTest::newRow("one byte shorter")
            << 35 << QByteArray("@gline(  0,  0,  0,  0, 0,0, 0);\r\n");
    }
    void aSingleLineIsHandedBackOnlyBelowTheBufferSize()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        const CallResult back = okAfter([](CGlineDlg &) {}, size);
        QCOMPARE(back.length, 34);
        QCOMPARE(back.text, expected);
        QVERIFY(!back.writtenPastSize);
    }

    // addCancelRows supplies byButton. Typing 4 first shows that an edit made before cancelling is
    // not handed back.
    void cancelHandsBackNothing_data() { addCancelRows(); }
    void cancelHandsBackNothing()
    {
        QFETCH(bool, byButton);
        const CallResult back = callSet<CGlineDlg>(GlineSet, kEditorBuffer, [&](CGlineDlg &dialog) {
            retype(field(dialog, "startXEdit"), "4");
            cancel(&dialog, byButton);
        });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    void chrTwinHandsBackTheCommand()
    {
        WhenShown<CGlineDlg> user([](CGlineDlg &dialog) {
            typePoints(dialog, {"1", "2", "3", "4"});
            // Return in the last edit triggers the default OK button, and GlineChr returns the
            // resulting command as a C string.
            QTest::keyClick(field(dialog, "endYEdit"), Qt::Key_Return);
        });
        QCOMPARE(QByteArray(GlineChr("ignored")),
                 QByteArray("@gline(  1,  2,  3,  4, 0,0, 0);\r\n"));
    }
};

// QTEST_MAIN supplies main(). The moc include after it compiles the meta-object code for the
// Q_OBJECT class declared in this .cpp.
QTEST_MAIN(GlineDialogTest)
#include "gline_dialog_test.moc"
