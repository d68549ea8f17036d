// The lyric dialog and its length dialog as a user meets them, through
// LyricSet and LyricChr: typing the line, choosing the display timing,
// timing each unit, touching up the output and handing it back.
#include "cp932.h"
#include "dialog_user.h"
#include "list_width_check.h"
#include "lyric_dialog.h"
#include "lyric_user.h"
#include "message_box.h"
#include "message_recorder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>

// LyricSet is declared with C linkage so the call binds to the plain exported symbol; it takes the
// caller's line in `buf`, rewrites `buf` in place and returns the byte count of what it handed
// back, 0 when nothing comes back.
extern "C" int LyricSet(char *buf, int size);
// LyricChr takes the caller's line as its argument and returns the handed-back text through a
// pointer of its own rather than a caller buffer, as chrTwinRunsOnItsOwnBuffer exercises.
extern "C" const char *LyricChr(const char *arg);

using namespace dialog_test;
using namespace lyric_test;
using lyric::CLyricDlg;

// QTest data columns need a registered metatype, so without this the QList<LengthAnswer> columns
// below would not compile.
Q_DECLARE_METATYPE(QList<lyric_test::LengthAnswer>)

class LyricDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Cancel right after opening must hand back 0 bytes, and every check runs inside the dialog
    // before that cancel.
    void startsEmptyAtAQuarterNoteStep()
    {
        // The checks live in the lambda given to WhenShown; the QVERIFY(user.acted()) after
        // LyricSet returns fails the test if the lambda never ran, so an unopened dialog cannot
        // pass silently.
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("歌詞入力"));
            QStringList labels;
            // Labels are gathered by text, not by object or position, so layout changes do not
            // break the check.
            for (QLabel *label : dialog.findChildren<QLabel *>())
                labels << label->text();
            QVERIFY(labels.contains(
                "歌詞を入力し、1タイミングで表示させる文字単位を「|」で囲ってください"));
            QVERIFY(labels.contains("表示タイミング(@wmodeの値)"));
            QVERIFY(labels.contains("出力文字列"));
            QComboBox *combo = timingCombo(dialog);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            QCOMPARE(items, QStringList({"95 (全音符)", "47 (2分音符)", "23 (4分音符)",
                                         "11 (8分音符)", "5  (16分音符)", "3  (32分音符)"}));
            QVERIFY(!combo->isEditable());
            // Index 2 is "23 (4分音符)", the quarter-note step that every row below without a timing
            // relies on.
            QCOMPARE(combo->currentIndex(), 2);
            QCOMPARE(lyricEdit(dialog)->text(), QString());
            QCOMPARE(outputEdit(dialog)->text(), QString());
            // OK being the default button is what lets Return in the output edit hand the text
            // back in timesTheLineUnitByUnit.
            QVERIFY(qobject_cast<QPushButton *>(buttonCaptioned(&dialog, kOkCaption))->isDefault());
            click(buttonCaptioned(&dialog, kCancelCaption));
        });
        char buffer[kBufferBytes] = "";
        QCOMPARE(LyricSet(buffer, kBufferBytes), 0);
        QVERIFY(user.acted());
    }

    void timesTheLineUnitByUnit_data()
    {
        QTest::addColumn<QByteArray>("argument");
        // A null QString means "leave the edit alone"; an empty but non-null one would retype the
        // edit as empty, so the two must not be mixed up.
        QTest::addColumn<QString>("typed");  // null: the line stays as the dialog opened
        QTest::addColumn<QString>("timing"); // empty: as the dialog opened
        QTest::addColumn<QList<LengthAnswer>>("answers");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("handedBack");

        const QString quarterRest = QStringLiteral("4分休符");
        const QString wholeRest = QStringLiteral("全休符");
        const auto sjis = [](const QString &text) { return cp932::encode(text); };

        // At the default quarter step a unit writes one underscore per step after its first: a
        // half note is 2 steps, so "さく" gets one "_"; a quarter plus a quarter rest is also 2, so
        // "ら" gets one. A typed line comes back as the line without bars, CRLF, then the output.
        QTest::newRow("bars group a unit; the line without them comes first")
            << QByteArray() << QString("|さく|ら") << QString()
            << QList<LengthAnswer>{{"2"}, {"4", {quarterRest}}}
            << QStringList{lengthTitle("さく"), lengthTitle("ら")} << QString("|さく|_ら_")
            << sjis("さくら\r\n|さく|_ら_");
        // Only the first unit presses a half note; the later ones answer with no length, yet each
        // still gets one "_", so the pressed length stays for them. With a caller's line only the
        // output comes back, without the line and CRLF.
        QTest::newRow("the caller's line; the pressed length carries over to the next unit")
            << sjis("さくら") << QString() << QString()
            << QList<LengthAnswer>{{"2", {}, false, {}, true}, {""}, {""}}
            << QStringList{lengthTitle("さ"), lengthTitle("く"), lengthTitle("ら")}
            << QString("さ_く_ら_") << sjis("さ_く_ら_");
        // Quarter notes at a quarter step add no underscores, so the output equals the line, blank
        // included.
        QTest::newRow("a blank is a unit")
            << QByteArray() << QString("a b") << QString()
            << QList<LengthAnswer>{{"4"}, {"4"}, {"4"}}
            << QStringList{lengthTitle("a"), lengthTitle(" "), lengthTitle("b")} << QString("a b")
            << sjis("a b\r\na b");
        QTest::newRow("letters between bars stay together, outside they part")
            << QByteArray() << QString("|ab|ab") << QString()
            << QList<LengthAnswer>{{"2"}, {"2"}, {"2"}}
            << QStringList{lengthTitle("ab"), lengthTitle("a"), lengthTitle("b")}
            << QString("|ab|_a_b_") << sjis("abab\r\n|ab|_a_b_");
        // A half note on an empty unit writes just "_", and the stripped line is empty, so the
        // text handed back is CRLF then "_".
        QTest::newRow("an empty unit writes only its steps")
            << QByteArray() << QString("||") << QString() << QList<LengthAnswer>{{"2"}}
            << QStringList{""} << QString("_") << sjis("\r\n_");
        // One step on an empty unit writes nothing, which leaves no output and hands back 0 bytes.
        QTest::newRow("an empty unit of one step ends the run")
            << QByteArray() << QString("||") << QString() << QList<LengthAnswer>{{"4"}}
            << QStringList{""} << QString() << QByteArray();
        // A bar with no closing partner opens no length dialog, so the output and the handed-back
        // text stay empty.
        QTest::newRow("an unclosed bar asks nothing")
            << QByteArray() << QString("|あい") << QString() << QList<LengthAnswer>{}
            << QStringList{} << QString() << QByteArray();
        // "う" is timed, the unclosed "|あい" is left out of the output but kept, bar removed, in the
        // line handed back.
        QTest::newRow("units before an unclosed bar")
            << QByteArray() << QString("う|あい") << QString() << QList<LengthAnswer>{{"4"}}
            << QStringList{lengthTitle("う")} << QString("う") << sjis("うあい\r\nう");
        // Giving up a run leaves the output as it was before that run; here it was empty, so
        // nothing comes back.
        QTest::newRow("cancel on a later unit empties the output")
            << QByteArray() << QString("あい") << QString()
            << QList<LengthAnswer>{{"4"}, {"4", {}, true}}
            << QStringList{lengthTitle("あ"), lengthTitle("い")} << QString() << QByteArray();
        // Outside bars each half-width kana is its own unit; "ｳｴ" between bars is one unit and
        // keeps its bars in the output.
        QTest::newRow("half-width katakana: one unit each outside bars, bars kept for two")
            << QByteArray() << QString("ｱｲ|ｳｴ|") << QString()
            << QList<LengthAnswer>{{"4"}, {"4"}, {"2"}}
            << QStringList{lengthTitle("ｱ"), lengthTitle("ｲ"), lengthTitle("ｳｴ")}
            << QString("ｱｲ|ｳｴ|_") << sjis("ｱｲｳｴ\r\nｱｲ|ｳｴ|_");
        // The argument ends in a Shift JIS lead byte with no trail byte; that lone byte becomes a
        // unit of its own and is written raw, followed by its underscore.
        QTest::newRow("a line cut behind a lead byte: that byte is the last unit")
            << sjis("あ") + "\x82" << QString() << QString() << QList<LengthAnswer>{{"4"}, {"2"}}
            << QStringList{lengthTitle("あ"), lengthTitle(cp932::decode("\x82"))}
            << cp932::decode(sjis("あ") + "\x82_") << sjis("あ") + "\x82_";
        // The trail byte of ポ equals the bar byte, so the scanner must step over double-byte
        // characters whole. A single-character group is written without its bars ("ポ_"), unlike
        // "さく" above, and the trailing "|ら" is unclosed and dropped.
        QTest::newRow("the second byte of ポ is no bar") // 83 7C
            << QByteArray() << QString("|ポ|ポ|ら") << QString()
            << QList<LengthAnswer>{{"2"}, {"4"}}
            << QStringList{lengthTitle("ポ"), lengthTitle("ポ")} << QString("ポ_ポ")
            << sjis("ポポら\r\nポ_ポ");
        // At the whole-note step a whole note is 1 step and a whole rest 1 more: 2 steps, one
        // underscore.
        QTest::newRow("whole-note step: a whole rest adds one")
            << QByteArray() << QString("a") << QString("95")
            << QList<LengthAnswer>{{"1", {wholeRest}}} << QStringList{lengthTitle("a")}
            << QString("a_") << sjis("a\r\na_");
        // At the thirty-second step a whole note is 32 steps, so the unit is followed by 31
        // underscores.
        QTest::newRow("thirty-second step: a whole note is 31 more")
            << QByteArray() << QString("a") << QString("3") << QList<LengthAnswer>{{"1"}}
            << QStringList{lengthTitle("a")} << "a" + QString(31, u'_')
            << "a\r\na" + QByteArray(31, '_');
        // At the eighth step a dotted half is 6 steps and a whole rest 8 more: 14 steps, so 13
        // underscores.
        QTest::newRow("eighth step: dotted half and a whole rest")
            << QByteArray() << QString("a") << QString("11")
            << QList<LengthAnswer>{{"2.", {wholeRest}}} << QStringList{lengthTitle("a")}
            << "a" + QString(13, u'_') << "a\r\na" + QByteArray(13, '_');
    }
    void timesTheLineUnitByUnit()
    {
        QFETCH(QByteArray, argument);
        QFETCH(QString, typed);
        QFETCH(QString, timing);
        QFETCH(QList<LengthAnswer>, answers);
        QFETCH(QStringList, titles);
        QFETCH(QString, output);
        QFETCH(QByteArray, handedBack);

        LengthDialogUser lengths(answers);
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            // The lyric edit opens holding the caller's argument decoded from CP932.
            QCOMPARE(lyricEdit(dialog)->text(), cp932::decode(argument));
            if (!typed.isNull())
                retypeText(lyricEdit(dialog), typed);
            if (!timing.isEmpty())
                chooseTiming(dialog, timing);
            timeTheLyric(dialog);
            QCOMPARE(lengths.titles(), titles);
            QCOMPARE(outputEdit(dialog)->text(), output);
            // Timing never rewrites the lyric edit.
            QCOMPARE(lyricEdit(dialog)->text(), typed.isNull() ? cp932::decode(argument) : typed);
            // Return in the output edit triggers the default OK, which is how each row's text is
            // handed back.
            QTest::keyClick(outputEdit(dialog), Qt::Key_Return);
        });
        char buffer[kBufferBytes];
        // Copying size() + 1 bytes brings along the terminating NUL that QByteArray keeps after
        // its data, so the buffer holds a C string.
        std::memcpy(buffer, argument.constData(), size_t(argument.size()) + 1);
        // The return value must equal the byte length of the handed-back text, not counting the
        // NUL.
        QCOMPARE(LyricSet(buffer, kBufferBytes), int(handedBack.size()));
        QCOMPARE(QByteArray(buffer), handedBack);
        QVERIFY(user.acted());
    }

    // Lengths and rests shorter than the display step are disabled: at the eighth step everything
    // down to "8" and "8分休符" is enabled; at the thirty-second step every caption is.
    void lengthControlsFollowTheDisplayTiming_data()
    {
        QTest::addColumn<QString>("timing");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("95") << QString("95") << QStringList{"1", "全休符"};
        QTest::newRow("23") << QString()
                            << QStringList{"1", "2", "2.", "4", "全休符", "2分休符", "4分休符"};
        QTest::newRow("11") << QString("11")
                            << QStringList{"1", "2",      "2.",      "4",       "4.",
                                           "8", "全休符", "2分休符", "4分休符", "8分休符"};
        QTest::newRow("3") << QString("3") << kLengthCaptions + kRestCaptions;
    }
    void lengthControlsFollowTheDisplayTiming()
    {
        QFETCH(QString, timing);
        QFETCH(QStringList, enabled);
        // The single answer gives up, so exactly one length dialog is seen and its state can be
        // read.
        LengthDialogUser lengths({{"", {}, true}});
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            retypeText(lyricEdit(dialog), "a");
            if (!timing.isEmpty())
                chooseTiming(dialog, timing);
            timeTheLyric(dialog);
            QCOMPARE(lengths.seen().size(), 1);
            QCOMPARE(lengths.seen()[0].enabled, enabled);
            // On a first run no length is pressed yet.
            QCOMPARE(lengths.seen()[0].pressed, QStringList());
            dialog.reject();
        });
        char buffer[kBufferBytes] = "";
        LyricSet(buffer, kBufferBytes);
        QVERIFY(user.acted());
    }

    // A length pressed in one run is pressed again when the next run opens, but only while the
    // chosen step still offers it.
    void aLengthTheNextTimingDoesNotOfferIsLetGo()
    {
        LengthDialogUser lengths({{"32"}, {""}, {"", {}, true}});
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            retypeText(lyricEdit(dialog), "a");
            chooseTiming(dialog, "3");
            timeTheLyric(dialog);
            QCOMPARE(outputEdit(dialog)->text(), QString("a"));
            // This run answers no length yet still outputs "a", so the carried thirty-second note
            // was used.
            timeTheLyric(dialog); // the next run starts with the same length
            QCOMPARE(lengths.seen()[1].pressed, QStringList{"32"});
            QCOMPARE(outputEdit(dialog)->text(), QString("a"));
            // At the quarter step a thirty-second note is not offered, so the third run must open
            // with nothing pressed.
            chooseTiming(dialog, "23"); // a thirty-second is less than this step
            timeTheLyric(dialog);
            QCOMPARE(lengths.seen()[2].pressed, QStringList());
            // Giving that run up keeps the last output.
            QCOMPARE(outputEdit(dialog)->text(), QString("a"));
            dialog.reject();
        });
        char buffer[kBufferBytes] = "";
        LyricSet(buffer, kBufferBytes);
        QCOMPARE(lengths.seen().size(), 3);
    }

    // OK before a length is pressed says which choice is missing and keeps
    // the length dialog open, the units timed before it kept: the user
    // presses a length and goes on, or gives the run up.
    void okWithoutALengthAsksForOne_data()
    {
        // byEnter picks whether OK in the length dialog is reached by Return on its focused
        // control or by a mouse click.
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QList<LengthAnswer>>("thenAnswers");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("handedBack");
        const QList<LengthAnswer> goOn{{"2"}, {""}};
        const QList<LengthAnswer> giveUp{{"", {}, true}};
        const QByteArray timed = cp932::encode(u"あい\r\nあ_い_");
        QTest::newRow("OK, then a length") << false << goOn << QString("あ_い_") << timed;
        QTest::newRow("Enter, then a length") << true << goOn << QString("あ_い_") << timed;
        QTest::newRow("OK, then ｷｬﾝｾﾙ") << false << giveUp << QString() << QByteArray();
    }
    void okWithoutALengthAsksForOne()
    {
        QFETCH(bool, byEnter);
        QFETCH(QList<LengthAnswer>, thenAnswers);
        QFETCH(QString, output);
        QFETCH(QByteArray, handedBack);
        MessageRecorder messages;
        bool stayedOpen = false;
        QString focusedAfter;
        // The look callback of the first answer presses OK before any length is chosen; the answer
        // itself then goes on or gives up.
        thenAnswers.first().look = [&](CLyricLengthDlg &length) {
            if (byEnter)
                QTest::keyClick(length.focusWidget() ? length.focusWidget() : &length,
                                Qt::Key_Return);
            else
                click(buttonCaptioned(&length, kOkCaption));
            // Visibility is read right after the refused OK, before the answer is given, so it
            // shows that OK did not close the dialog.
            stayedOpen = length.isVisible();
            if (auto *focused = qobject_cast<QAbstractButton *>(length.focusWidget()))
                focusedAfter = focused->text();
        };
        LengthDialogUser lengths(thenAnswers);
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            retypeText(lyricEdit(dialog), "あい");
            timeTheLyric(dialog);
            // Going on gives both units a half note ("あ_い_"); giving up on the first unit leaves
            // the prior, empty output.
            QCOMPARE(outputEdit(dialog)->text(), output);
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        char buffer[kBufferBytes] = "";
        QCOMPARE(LyricSet(buffer, kBufferBytes), int(handedBack.size()));
        QCOMPARE(QByteArray(buffer), handedBack);
        QVERIFY(user.acted());
        QCOMPARE(messages.requests().size(), 1);
        const frame::MessageBoxRequest &message = messages.requests().first();
        QCOMPARE(message.text, QString("タイミングの長さを設定してください。"));
        QCOMPARE(message.caption, QString("歌詞入力"));
        QCOMPARE(int(message.buttons), int(frame::MessageButtons::Ok));
        QCOMPARE(int(message.icon), int(frame::MessageIcon::None));
        QVERIFY(stayedOpen);
        // The keyboard is where the missing choice is made.
        QCOMPARE(focusedAfter, QString("1"));
        // The title count equals the answer count, so the refused OK opened no extra length
        // dialog.
        QCOMPARE(lengths.titles().first(), lengthTitle("あ"));
        QCOMPARE(lengths.titles().size(), thenAnswers.size());
    }

    void theTimingListShowsEveryItemWhole_data()
    {
        QTest::addColumn<qreal>("points");
        // Each font size runs as its own row, named by its point size.
        for (const qreal points : {list_test::kDesktopPoints, list_test::kLargePoints})
            QTest::addRow("%g pt", points) << points;
    }
    void theTimingListShowsEveryItemWhole()
    {
        QFETCH(qreal, points);
        const std::optional<QFont> font = list_test::japaneseDesktopFont(points);
        // Item widths depend on the real font, so the test is skipped rather than judged with
        // another font.
        if (!font)
            QSKIP("the font Noto Sans CJK JP is not installed");
        const list_test::ApplicationFont desktop(*font);
        // The sentinel stays in the list if the lambda never runs, failing the check below.
        QStringList cut{"(never shown)"};
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            cut = list_test::itemsCutIn(timingCombo(dialog));
            dialog.reject();
        });
        char buffer[kBufferBytes] = "";
        LyricSet(buffer, kBufferBytes);
        // On failure the message names each cut item.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    void eachLaterUnitOpensWhereThePreviousWasClosed()
    {
        QPoint movedTo;
        // The first length dialog moves itself and records where it ended, so later dialogs can be
        // compared with that spot.
        LengthDialogUser lengths({{"4",
                                   {},
                                   false,
                                   [&](CLyricLengthDlg &dialog) {
                                       dialog.move(dialog.pos() + QPoint(37, 23));
                                       movedTo = dialog.geometry().topLeft();
                                   }},
                                  {"4"},
                                  {"4"}});
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            retypeText(lyricEdit(dialog), "abc");
            timeTheLyric(dialog);
        });
        char buffer[kBufferBytes] = "";
        LyricSet(buffer, kBufferBytes);
        QCOMPARE(lengths.seen().size(), 3);
        // The second and third units must open at the moved position, not at the default
        // placement.
        QCOMPARE(lengths.seen()[1].position, movedTo);
        QCOMPARE(lengths.seen()[2].position, movedTo);
    }

    // While the length dialog asks, the lyric dialog is greyed and cannot
    // be closed (a window manager's close box included): the run always
    // lands in it. The length dialog holds the lyric dialog alone, never
    // the editor.
    void theLyricDialogRestsWhileUnitsAreTimed()
    {
        QList<bool> controlsEnabled;
        QList<bool> closeAccepted;
        QList<bool> modalToTheLyricDialog;
        const auto look = [&](CLyricLengthDlg &length) {
            // The look runs inside each length dialog and inspects every open lyric dialog among
            // the top-level windows.
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *lyricDialog = qobject_cast<CLyricDlg *>(window);
                if (!lyricDialog)
                    continue;
                // The three checks are or-ed, so a false entry means all three controls were
                // disabled.
                controlsEnabled << (buttonCaptioned(lyricDialog, kTimingSetting)->isEnabled()
                                    || lyricEdit(*lyricDialog)->isEnabled()
                                    || buttonCaptioned(lyricDialog, kOkCaption)->isEnabled());
                // A synthetic close event stands in for the window manager's close box; the close
                // counts if the event was accepted or the dialog got hidden.
                QCloseEvent close;
                QApplication::sendEvent(lyricDialog, &close);
                closeAccepted << (close.isAccepted() || !lyricDialog->isVisible());
                // Window modality with the lyric dialog as parent blocks that dialog only, leaving
                // the editor usable.
                modalToTheLyricDialog << (length.windowModality() == Qt::WindowModal
                                          && length.parentWidget() == lyricDialog);
            }
        };
        LengthDialogUser lengths({{"4", {}, false, look}, {"2", {}, false, look}});
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            retypeText(lyricEdit(dialog), "ab");
            timeTheLyric(dialog);
            QVERIFY(dialog.isVisible());
            QVERIFY(buttonCaptioned(&dialog, kTimingSetting)->isEnabled());
            QVERIFY(lyricEdit(dialog)->isEnabled());
            QCOMPARE(outputEdit(dialog)->text(), QString("ab_"));
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        char buffer[kBufferBytes] = "";
        // "ab\r\nab_" is 7 bytes: "a" got a quarter note (no underscore), "b" a half note (one).
        QCOMPARE(LyricSet(buffer, kBufferBytes), 7);
        QCOMPARE(QByteArray(buffer), QByteArray("ab\r\nab_"));
        // Each list has one entry per length dialog, two units here, and all must show a greyed,
        // unclosable lyric dialog parented correctly.
        QCOMPARE(controlsEnabled, QList<bool>({false, false}));
        QCOMPARE(closeAccepted, QList<bool>({false, false}));
        QCOMPARE(modalToTheLyricDialog, QList<bool>({true, true}));
    }

    void timingWithoutALyricOnlySaysSo()
    {
        MessageRecorder messages;
        LengthDialogUser lengths({});
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            // Output typed by hand must survive a timing request refused for lack of a lyric.
            retypeText(outputEdit(dialog), "x");
            timeTheLyric(dialog);
            QCOMPARE(messages.requests().size(), 1);
            const frame::MessageBoxRequest &message = messages.requests().first();
            QCOMPARE(message.text, QString("歌詞を入力してください。"));
            QCOMPARE(message.caption, QString("歌詞入力"));
            QCOMPARE(int(message.buttons), int(frame::MessageButtons::Ok));
            QCOMPARE(int(message.icon), int(frame::MessageIcon::None));
            QCOMPARE(outputEdit(dialog)->text(), QString("x"));
            QVERIFY(dialog.isVisible());
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        char buffer[kBufferBytes] = "";
        // With no lyric, OK hands back the output alone, "x", one byte, with no line or CRLF
        // before it.
        QCOMPARE(LyricSet(buffer, kBufferBytes), 1);
        QCOMPARE(QByteArray(buffer), QByteArray("x"));
        QVERIFY(lengths.seen().isEmpty());
    }

    void okHandsBackTheOutputAsItStandsThen()
    {
        LengthDialogUser lengths({{"2"}});
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            retypeText(lyricEdit(dialog), "あ");
            timeTheLyric(dialog);
            // Changing the step does not retime; the output keeps "あ_" until timing runs again.
            chooseTiming(dialog, "95"); // changes nothing until timed again
            QCOMPARE(outputEdit(dialog)->text(), QString("あ_"));
            // Hand edits to the output are what OK hands back, here "あ__".
            retypeText(outputEdit(dialog), "あ__");
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        char buffer[kBufferBytes] = "";
        const QByteArray expected = cp932::encode(u"あ\r\nあ__");
        QCOMPARE(LyricSet(buffer, kBufferBytes), int(expected.size()));
        QCOMPARE(QByteArray(buffer), expected);
    }

    // A lyric without a timed output hands back 0 bytes and an empty buffer, even though the line
    // was typed.
    void okWithoutAnOutputHandsBackNothing()
    {
        const HandBack back =
            callWithKeptBuffer<CLyricDlg>(LyricSet, kBufferBytes, [](CLyricDlg &dialog) {
                retypeText(lyricEdit(dialog), "あい");
                click(buttonCaptioned(&dialog, kOkCaption));
            });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    // addCancelRows supplies the byButton column that picks how cancel() closes the dialog.
    void cancelHandsBackNothing_data() { addCancelRows(); }
    void cancelHandsBackNothing()
    {
        QFETCH(bool, byButton);
        LengthDialogUser lengths({{"2"}});
        const HandBack back =
            callWithKeptBuffer<CLyricDlg>(LyricSet, kBufferBytes, [&](CLyricDlg &dialog) {
                retypeText(lyricEdit(dialog), "あ");
                timeTheLyric(dialog);
                QCOMPARE(outputEdit(dialog)->text(), QString("あ_"));
                // Focus sits in the output edit, the place Return hands back from, so a cancel
                // from there must still hand back nothing.
                outputEdit(dialog)->setFocus();
                cancel(&dialog, byButton);
            });
        QCOMPARE(back.length, 0);
        QCOMPARE(back.text, QByteArray());
    }

    // "あい\r\nあ_い_" is 12 bytes: it needs a buffer of 13.
    void aTextTooLongForTheBufferKeepsTheDialogOpen_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QByteArray>("handedBack");
        // The 12-byte text plus its NUL exactly fills 13 bytes.
        QTest::newRow("just fits") << 13 << QStringList{} << cp932::encode(u"あい\r\nあ_い_");
        // The figure is the output's own room beside the line before it.
        QTest::newRow("one byte short: shortened by hand, then handed back")
            << 12 << QStringList{"出力文字列が長すぎます（6バイト）。5バイト以内にしてください。"}
            << cp932::encode(u"あい\r\nあ_い");
        // Here the figures are the whole 12-byte text against the 7-byte buffer less its NUL, 6,
        // and nothing comes back.
        QTest::newRow("the line before it leaves the output no room")
            << 7 << QStringList{"出力文字列が長すぎます（12バイト）。6バイト以内にしてください。"}
            << QByteArray();
    }
    void aTextTooLongForTheBufferKeepsTheDialogOpen()
    {
        QFETCH(int, size);
        QFETCH(QStringList, messages);
        QFETCH(QByteArray, handedBack);
        MessageRecorder shown;
        LengthDialogUser lengths({{"2"}, {"2"}});
        WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
            retypeText(lyricEdit(dialog), "あい");
            timeTheLyric(dialog);
            click(buttonCaptioned(&dialog, kOkCaption));
            QStringList texts;
            for (const frame::MessageBoxRequest &request : shown.requests())
                texts << request.text;
            QCOMPARE(texts, messages);
            // If the first OK already closed the dialog, the hand-editing steps are skipped.
            if (!dialog.isVisible())
                return;
            QCOMPARE(shown.requests().first().caption, QString("歌詞入力"));
            QCOMPARE(lyricEdit(dialog)->text(), QString("あい"));
            QCOMPARE(outputEdit(dialog)->text(), QString("あ_い_"));
            outputEdit(dialog)->setFocus();
            QTest::keyClick(outputEdit(dialog), Qt::Key_End);
            // End then Backspace removes the trailing "_", one byte.
            QTest::keyClick(outputEdit(dialog), Qt::Key_Backspace);
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        // An empty line goes in; every byte behind `size` must keep its mark.
        char buffer[64];
        // Filling with '#' marks every byte, so any write beyond `size` shows up in the last
        // comparison.
        std::memset(buffer, '#', sizeof buffer);
        // A NUL in the first byte makes the incoming line empty, so the typed line is what comes
        // back.
        buffer[0] = '\0';
        QCOMPARE(LyricSet(buffer, size), int(handedBack.size()));
        QCOMPARE(QByteArray(buffer), handedBack);
        // Every byte from `size` onwards must still be '#'.
        QCOMPARE(QByteArray(buffer + size, int(sizeof buffer) - size),
                 QByteArray(int(sizeof buffer) - size, '#'));
    }

    void chrTwinRunsOnItsOwnBuffer()
    {
        LengthDialogUser lengths({{"2"}});
        WhenShown<CLyricDlg> user([](CLyricDlg &dialog) {
            // The lyric edit already holds "a" from the argument, so timing runs without typing; a
            // half note at the quarter step gives "a_".
            timeTheLyric(dialog);
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        // Like LyricSet with a caller's line, only the output comes back, without the line or
        // CRLF.
        QCOMPARE(QByteArray(LyricChr("a")), QByteArray("a_"));

        // Closing the dialog without OK must make LyricChr return an empty string.
        WhenShown<CLyricDlg> again([](CLyricDlg &dialog) { dialog.close(); });
        QCOMPARE(QByteArray(LyricChr("a")), QByteArray());
    }
};

// QTEST_MAIN builds main, creating the application object the dialogs need and running each
// private slot as a test.
QTEST_MAIN(LyricDialogTest)
#include "lyric_dialog_test.moc"
