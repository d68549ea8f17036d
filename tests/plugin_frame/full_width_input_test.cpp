// What an input method commits into the edits that take numbers: the
// digits-only edits, and the edits that take any text but fold the
// full-width digits (and letters) into ASCII.
#include "digits_only.h"
#include "full_width_input.h"
#include "input_method_user.h"

#include <QLineEdit>
#include <QTest>

using input_method_test::composeAndCommit;

namespace {

enum class BoxKind { DigitsOnly, Decimal, Hex };

void makeBox(QLineEdit &edit, BoxKind kind)
{
    switch (kind) {
    case BoxKind::DigitsOnly: frame::makeDigitsOnly(&edit); break;
    case BoxKind::Decimal: frame::takeFullWidthAs(&edit, frame::kDecimalDigits); break;
    case BoxKind::Hex: frame::takeFullWidthAs(&edit, frame::kHexDigits); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(BoxKind)

class FullWidthInputTest : public QObject {
    Q_OBJECT
private slots:
    // The input method composes a text and commits it at the caret after
    // a "1" already in the box.
    void eachBoxTakesWhatItsKindTakes_data()
    {
        QTest::addColumn<BoxKind>("kind");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, BoxKind kind, const char *commit, const char *expected) {
            QTest::newRow(name) << kind << QString::fromUtf8(commit) << QString::fromUtf8(expected);
        };
        using enum BoxKind;
        row("digits only: full-width digits", DigitsOnly, "２３", "123");
        row("digits only: every full-width digit", DigitsOnly, "０１２３４５６７８９", "10123456789");
        row("digits only: ASCII digits", DigitsOnly, "45", "145");
        row("digits only: kana leaves the box as it was", DigitsOnly, "さくら", "1");
        row("digits only: a mixed commit gives its digits", DigitsOnly, "あ１", "11");
        row("digits only: digits around a letter", DigitsOnly, "２あ３", "123");
        row("digits only: a full-width minus is no digit", DigitsOnly, "－２", "12");
        row("decimal: full-width digits", Decimal, "４８", "148");
        row("decimal: the rest stays as committed", Decimal, "４８あ－", "148あ－");
        row("decimal: letters are no digits", Decimal, "ＦＦ", "1ＦＦ");
        row("hex: upper-case letters", Hex, "ＦＦＦ", "1FFF");
        row("hex: lower-case letters and digits", Hex, "ａ９ｆ", "1a9f");
        row("hex: letters past F stay", Hex, "ＧＸ", "1ＧＸ");
    }
    void eachBoxTakesWhatItsKindTakes()
    {
        QFETCH(BoxKind, kind);
        QFETCH(QString, commit);
        QFETCH(QString, expected);
        QLineEdit edit;
        makeBox(edit, kind);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, "1");

        QInputMethodEvent composing(commit, {});
        QApplication::sendEvent(&edit, &composing);
        QCOMPARE(edit.text(), QString("1")); // the composition is no text yet
        QInputMethodEvent committed;
        committed.setCommitString(commit);
        QApplication::sendEvent(&edit, &committed);
        QCOMPARE(edit.text(), expected);
        QTest::keyClicks(&edit, "7");
        QCOMPARE(edit.text(), expected + "7"); // the caret is after the commit
    }

    // A dialog opens with the box's number selected; the composition takes
    // its place while it runs, as with any input method.
    void aCompositionWithoutDigitsGivesTheSelectedNumberBack_data()
    {
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("expected"); // after the commit and a typed "7"
        QTest::newRow("a word") << QString("あ") << QString("あ") << QString("7");
        QTest::newRow("a cancelled composition") << QString("あ") << QString() << QString("7");
        QTest::newRow("a mixed commit replaces the number")
            << QString("あ１") << QString("あ１") << QString("17");
    }
    void aCompositionWithoutDigitsGivesTheSelectedNumberBack()
    {
        QFETCH(QString, composed);
        QFETCH(QString, commit);
        QFETCH(QString, expected);
        QLineEdit edit;
        frame::makeDigitsOnly(&edit);
        edit.setText("12");
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.selectAll();

        composeAndCommit(&edit, composed, commit);
        if (expected == "7") {
            QCOMPARE(edit.text(), QString("12"));
            QCOMPARE(edit.selectedText(), QString("12"));
        }
        QTest::keyClicks(&edit, "7");
        QCOMPARE(edit.text(), expected);
    }

    void digitsCommittedPartWayThroughAComposition()
    {
        QLineEdit edit;
        frame::makeDigitsOnly(&edit);
        edit.setText("12");
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.selectAll();
        QInputMethodEvent partly(QStringLiteral("あ"), {});
        partly.setCommitString(QStringLiteral("３"));
        QApplication::sendEvent(&edit, &partly);
        QInputMethodEvent cancelled; // the rest of the composition is dropped
        QApplication::sendEvent(&edit, &cancelled);
        QCOMPARE(edit.text(), QString("3"));
    }

    void foldTurnsOnlyTheNamedCharacters()
    {
        QCOMPARE(frame::foldFullWidth(u"Ａ１．！～　", u"1."), QString("Ａ1.！～　"));
        QCOMPARE(frame::foldFullWidth(u"！～", u"!~"), QString("!~"));
    }
};

QTEST_MAIN(FullWidthInputTest)
#include "full_width_input_test.moc"
