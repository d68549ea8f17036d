// Japanese text in the view: characters that scripts from older machines
// spell the other way show as themselves and keep their bytes, and the JIS
// forms that input methods and Linux programs write go in as the Windows
// forms they are stored as, whichever way the text enters.
#include "cp932.h"
#include "narumo_view.h"
#include "profile.h"
#include "script_file.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace narumo;
using namespace Qt::StringLiterals;

namespace {

// One way for text to enter the view.
using Entry = std::function<void(CNarumoView &, const QString &)>;

QString chars(std::initializer_list<char16_t> units)
{
    QString text;
    for (char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

// The view, with its drop handler at hand: a drop that no drag started
// cannot be sent through the application.
class DropTargetView : public CNarumoView {
public:
    using CNarumoView::CNarumoView;
    using CNarumoView::dropEvent;
};

} // namespace

Q_DECLARE_METATYPE(Entry)

class JapaneseTextTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<CNarumoView> m_view;

    void type(const QString &text)
    {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(m_view.get(), &press);
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_view.get(), key, modifiers);
    }
    int caret() const { return m_view->textCursor().position(); }
    void checkCount() { QCOMPARE(m_view->GetScriptByteCount(), m_view->GetScriptBytes().size()); }

private slots:
    void init()
    {
        m_profile = std::make_unique<Profile>(m_dir.filePath("Narumo.ini"));
        m_view = std::make_unique<DropTargetView>(*m_profile);
    }

    // "@" ≒ (NEC row 13) 髙 (NEC-selected IBM) ∵ (IBM, its third spelling)
    void secondSpellingsShowTheirCharacterAndKeepTheirBytes()
    {
        const QByteArray script = QByteArray::fromHex("40 8790 eee0 fa5b 0d0a 81e0");
        m_view->SetScriptBytes(script);
        QCOMPARE(m_view->toPlainText(),
                 chars({u'@', u'≒', 0xFE00, u'髙', 0xFE00, u'∵', 0xFE01, u'\n', u'≒'}));
        QCOMPARE(m_view->GetScriptBytes(), script);
        checkCount();

        // The caret steps over a character and its marker as one.
        key(Qt::Key_End);
        QCOMPARE(caret(), 7);
        key(Qt::Key_Left);
        QCOMPARE(caret(), 5);
        key(Qt::Key_Left);
        QCOMPARE(caret(), 3);

        // Backspace and Delete take the character with its marker.
        key(Qt::Key_End);
        key(Qt::Key_Backspace);
        QCOMPARE(m_view->GetScriptBytes(), QByteArray::fromHex("40 8790 eee0 0d0a 81e0"));
        checkCount();
        key(Qt::Key_Home);
        key(Qt::Key_Right);
        key(Qt::Key_Delete);
        QCOMPARE(m_view->GetScriptBytes(), QByteArray::fromHex("40 eee0 0d0a 81e0"));
        checkCount();

        // The character typed is written the Windows way.
        type(u"≒髙"_s);
        QCOMPARE(m_view->GetScriptBytes(), QByteArray::fromHex("40 81e0 fbfc eee0 0d0a 81e0"));
        checkCount();
        m_view->undo();
        m_view->undo();
        m_view->undo();
        QCOMPARE(m_view->GetScriptBytes(), script);
        checkCount();
    }

    void theMarkerTakesNoRoomOnScreen()
    {
        // ≒ with its marker above the bare ≒, 髙 likewise.
        m_view->SetScriptBytes(QByteArray::fromHex("8790 eee0 41 0d0a 81e0 fbfc 41"));
        m_view->resize(400, 200);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        key(Qt::Key_End);
        const int marked = m_view->cursorRect().x();
        key(Qt::Key_Down);
        key(Qt::Key_End);
        QCOMPARE(m_view->cursorRect().x(), marked);
    }

    void aCharacterAndItsMarkerAreCutAndCountedAsOne()
    {
        // A full script whose first character is a second spelling.
        QByteArray script = QByteArray::fromHex("8790");
        script += QByteArray(kScriptByteLimit - script.size(), 'x');
        m_view->SetScriptBytes(script);
        checkCount();

        // Copied from the view and pasted in: kept whole where it fits,
        // left out whole where it does not.
        key(Qt::Key_Right, Qt::ShiftModifier);
        m_view->copy();
        QCOMPARE(QApplication::clipboard()->text(), chars({u'≒', 0xFE00}));
        QApplication::clipboard()->setText(chars({u'a', u'≒', 0xFE00, u'b'}));
        m_view->paste(); // room for the two bytes of the selection only
        QCOMPARE(m_view->GetScriptBytes().first(3), QByteArray("axx"));
        checkCount();
        m_view->undo();
        QCOMPARE(m_view->GetScriptBytes(), script);

        // The selection makes room for two bytes: another second spelling
        // fits, and nothing after it.
        key(Qt::Key_Home);
        key(Qt::Key_Right, Qt::ShiftModifier);
        QApplication::clipboard()->setText(chars({u'髙', 0xFE00, u'b'}));
        m_view->paste();
        QCOMPARE(m_view->GetScriptBytes(), QByteArray::fromHex("eee0") + script.sliced(2));
        checkCount();
    }

    // Each way in gets the JIS forms of 〜 ‖ − ¢ £ ¬ —.
    void jisFormsGoInAsTheirWindowsForms_data()
    {
        QTest::addColumn<Entry>("enter");
        QTest::newRow("typed") << Entry([this](CNarumoView &, const QString &text) { type(text); });
        QTest::newRow("input method commit") << Entry([](CNarumoView &view, const QString &text) {
            QInputMethodEvent composing(text, {});
            QApplication::sendEvent(&view, &composing);
            QInputMethodEvent committed;
            committed.setCommitString(text);
            QApplication::sendEvent(&view, &committed);
        });
        QTest::newRow("pasted") << Entry([](CNarumoView &view, const QString &text) {
            QApplication::clipboard()->setText(text);
            view.paste();
        });
        QTest::newRow("dropped") << Entry([](CNarumoView &view, const QString &text) {
            QMimeData data;
            data.setText(text);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            static_cast<DropTargetView &>(view).dropEvent(&drop);
        });
        QTest::newRow("inserted command") << Entry([](CNarumoView &view, const QString &text) {
            view.ReplaceSelection(text);
        });
    }
    void jisFormsGoInAsTheirWindowsForms()
    {
        QFETCH(Entry, enter);
        enter(*m_view, u"ラ〜‖−¢£¬—"_s);
        QCOMPARE(m_view->toPlainText(), u"ラ～∥－￠￡￢―"_s);
        QCOMPARE(m_view->GetScriptBytes(), QByteArray::fromHex("8389 8160 8161 817c 8191 8192 81ca 815c"));
        checkCount();
    }
};

QTEST_MAIN(JapaneseTextTest)
#include "japanese_text_test.moc"
