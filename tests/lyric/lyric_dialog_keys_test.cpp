// The lyric dialog from the keyboard and the input method, as a Japanese
// author works: Enter in the lyric edit times the line, Enter after a run
// hands it back, a repeated run given up on keeps the last output, and the
// full-width bars that the input method types are bars.
#include "cp932.h"
#include "dialog_user.h"
#include "input_method_user.h"
#include "lyric_user.h"
#include "message_recorder.h"

#include <QClipboard>

extern "C" int LyricSet(char *buf, int size);

using namespace dialog_test;
using namespace lyric_test;

Q_DECLARE_METATYPE(QList<lyric_test::LengthAnswer>)

namespace {

struct Outcome {
    int length;
    QByteArray text;
};

Outcome runLyricSet(const QByteArray &argument, std::function<void(CLyricDlg &)> act)
{
    char buffer[kBufferBytes];
    std::memcpy(buffer, argument.constData(), size_t(argument.size()) + 1);
    WhenShown<CLyricDlg> user([&](CLyricDlg &dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        act(dialog);
    });
    const int length = LyricSet(buffer, kBufferBytes);
    return {length, QByteArray(buffer)};
}

// Enter on the control that has the keyboard focus in the dialog.
void pressEnter(CLyricDlg &dialog) { QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); }

} // namespace

class LyricDialogKeysTest : public QObject {
    Q_OBJECT
private slots:
    // Enter and Enter again: the line typed (or the caller's, selected as
    // the dialog opens) is timed, then the timed text goes back.
    void enterTimesTheLineAndEnterAgainHandsItBack_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QString>("typed"); // null: the caller's line as it opened
        QTest::addColumn<QByteArray>("handedBack");
        QTest::newRow("a typed line") << QByteArray() << QString("あい")
                                      << cp932::encode(u"あい\r\nあ_い");
        QTest::newRow("the caller's line") << cp932::encode(u"あい") << QString()
                                           << cp932::encode(u"あ_い");
    }
    void enterTimesTheLineAndEnterAgainHandsItBack()
    {
        QFETCH(QByteArray, argument);
        QFETCH(QString, typed);
        QFETCH(QByteArray, handedBack);
        LengthDialogUser lengths({{"2"}, {"4"}});
        const Outcome out = runLyricSet(argument, [&](CLyricDlg &dialog) {
            QCOMPARE(dialog.focusWidget(), lyricEdit(dialog));
            if (!typed.isNull())
                typeText(lyricEdit(dialog), typed);
            pressEnter(dialog);
            QCOMPARE(lengths.titles(), QStringList({lengthTitle("あ"), lengthTitle("い")}));
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.focusWidget(), buttonCaptioned(&dialog, kOkCaption));
            pressEnter(dialog);
        });
        QCOMPARE(out.text, handedBack);
        QCOMPARE(out.length, int(handedBack.size()));
    }

    void enterWithoutALyricOnlySaysSo()
    {
        MessageRecorder messages;
        LengthDialogUser lengths({});
        runLyricSet({}, [&](CLyricDlg &dialog) {
            pressEnter(dialog);
            QCOMPARE(messages.texts(), QStringList{"歌詞を入力してください。"});
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.focusWidget(), lyricEdit(dialog));
        });
        QVERIFY(lengths.seen().isEmpty());
    }

    // The output of the first run, touched up by hand, survives a second
    // run that the user gives up on.
    void givingUpARepeatedRunKeepsTheOutput_data()
    {
        QTest::addColumn<QList<LengthAnswer>>("secondRun");
        QTest::newRow("Escape") << QList<LengthAnswer>{{"", {}, true, {}, false, true}};
        QTest::newRow("ｷｬﾝｾﾙ") << QList<LengthAnswer>{{"", {}, true}};
        QTest::newRow("on the second unit") << QList<LengthAnswer>{{"4"}, {"", {}, true}};
    }
    void givingUpARepeatedRunKeepsTheOutput()
    {
        QFETCH(QList<LengthAnswer>, secondRun);
        LengthDialogUser lengths(QList<LengthAnswer>{{"2"}, {"2"}} + secondRun);
        const Outcome out = runLyricSet({}, [&](CLyricDlg &dialog) {
            typeText(lyricEdit(dialog), "あい");
            pressEnter(dialog);
            QCOMPARE(outputEdit(dialog)->text(), QString("あ_い_"));
            retypeText(outputEdit(dialog), "あ_い__");
            timeTheLyric(dialog);
            QCOMPARE(outputEdit(dialog)->text(), QString("あ_い__"));
            QVERIFY(dialog.isVisible());
            click(buttonCaptioned(&dialog, kOkCaption));
        });
        QCOMPARE(out.text, cp932::encode(u"あい\r\nあ_い__"));
    }

    // ｜ is 81 62 in the code page; a bar is 7C.
    void fullWidthBarsAreBars_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QString>("how"); // "commit", "paste" or "" (the caller's line)
        QTest::addColumn<QByteArray>("handedBack");
        const QString line = QStringLiteral("｜さく｜ら");
        QTest::newRow("committed by the input method")
            << QByteArray() << QString("commit") << cp932::encode(u"さくら\r\n|さく|_ら");
        QTest::newRow("pasted") << QByteArray() << QString("paste")
                                << cp932::encode(u"さくら\r\n|さく|_ら");
        QTest::newRow("in the caller's line") << cp932::encode(line) << QString()
                                              << cp932::encode(u"|さく|_ら");
    }
    void fullWidthBarsAreBars()
    {
        QFETCH(QByteArray, argument);
        QFETCH(QString, how);
        QFETCH(QByteArray, handedBack);
        const QString line = QStringLiteral("｜さく｜ら");
        LengthDialogUser lengths({{"2"}, {"4"}});
        const Outcome out = runLyricSet(argument, [&](CLyricDlg &dialog) {
            if (how == "commit") {
                input_method_test::composeAndCommit(lyricEdit(dialog), line);
            } else if (how == "paste") {
                QApplication::clipboard()->setText(line);
                QTest::keyClick(lyricEdit(dialog), Qt::Key_V, Qt::ControlModifier);
            }
            QCOMPARE(lyricEdit(dialog)->text(), QString("|さく|ら"));
            pressEnter(dialog);
            QCOMPARE(lengths.titles(), QStringList({lengthTitle("さく"), lengthTitle("ら")}));
            pressEnter(dialog);
        });
        QCOMPARE(out.text, handedBack);
    }
};

QTEST_MAIN(LyricDialogKeysTest)
#include "lyric_dialog_keys_test.moc"
