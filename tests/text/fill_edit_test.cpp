// The fill edit of the two rectangle dialogs, by mouse and keys: a click
// selects its one character so that typing replaces it, and what is typed
// never changes the size of the dialog under the user's mouse.
#include "entry_point_user.h"
#include "scroll_dialog.h"
#include "tcls_dialog.h"

extern "C" int TclsSet(char *buf, int size);
extern "C" int ScrollSet(char *buf, int size);

using namespace dialog_test;

namespace {

struct FillEditSeen {
    Outcome outcome;
    QList<QRect> okButtonPlaces; // in the dialog, after each character typed
};

// The codes of the characters typed span the widest and the narrowest the
// code label shows: "-", two digits, three digits.
const QStringList kTypedInTurn = {QStringLiteral("■"), "~", "1", QStringLiteral("ｱ"), " "};

template <class Dialog> FillEditSeen clickTheFillEditAndType(SetEntry set)
{
    FillEditSeen seen;
    seen.outcome = callWith<Dialog>(set, [&](Dialog &dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *fill = dialog.template findChild<QLineEdit *>("fillEdit");
        QAbstractButton *ok = buttonCaptioned(&dialog, kOkCaption);
        for (const QString &typed : kTypedInTurn) {
            retypeText(fill, typed);
            QApplication::processEvents();
            seen.okButtonPlaces << QRect(ok->mapTo(&dialog, QPoint(0, 0)), dialog.size());
        }
        QTest::mouseClick(fill, Qt::LeftButton, {}, fill->rect().center());
        QCOMPARE(fill->selectedText(), QString(" "));
        QTest::keyClicks(fill, "*");
        QCOMPARE(fill->text(), QString("*"));
        click(ok);
    });
    return seen;
}

} // namespace

class FillEditTest : public QObject {
    Q_OBJECT
private slots:
    void aClickSelectsTheCharacterAndTypingKeepsTheSize_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("矩形範囲消去") << "tcls" << QByteArray("@tcls(1,1,80,25,0,42) ");
        QTest::newRow("矩形範囲スクロール") << "scroll" << QByteArray("@scroll(1,1,80,25,0,0,42) ");
    }
    void aClickSelectsTheCharacterAndTypingKeepsTheSize()
    {
        QFETCH(QString, dialog);
        QFETCH(QByteArray, expected);
        const FillEditSeen seen = dialog == "tcls"
            ? clickTheFillEditAndType<text::CTclsDlg>(TclsSet)
            : clickTheFillEditAndType<text::CScrollDlg>(ScrollSet);
        QCOMPARE(seen.outcome.text, expected);
        QCOMPARE(seen.okButtonPlaces.size(), kTypedInTurn.size());
        for (const QRect &place : seen.okButtonPlaces)
            QCOMPARE(place, seen.okButtonPlaces.first());
    }
};

QTEST_MAIN(FillEditTest)
#include "fill_edit_test.moc"
