// The built Lyric.so loaded by path and called as the editor calls it: a
// lyric line typed, timed unit by unit, and handed back in the exchange
// buffer. The dialogs' classes live inside the library, so the user finds
// them by title and their controls by caption and name.
#include "contract.h"
#include "cp932.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLibrary>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

QString libraryPath() { return qEnvironmentVariable("NARUMO_BIN_DIR") + "/Lyric.so"; }

// Acts on each visible dialog whose title passes `wanted`, once per
// showing, until `times` dialogs have been handled.
class WindowUser {
public:
    WindowUser(std::function<bool(const QString &)> wanted, int times,
               std::function<void(QDialog &, int)> act)
        : m_wanted(std::move(wanted)), m_times(times), m_act(std::move(act))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    int handled() const { return m_handled; }

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (!dialog || !dialog->isVisible() || !m_wanted(dialog->windowTitle()))
                continue;
            if (++m_handled >= m_times)
                m_poll.stop();
            m_act(*dialog, m_handled - 1);
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
    }

    std::function<bool(const QString &)> m_wanted;
    int m_times;
    std::function<void(QDialog &, int)> m_act;
    QTimer m_poll;
    int m_handled = 0;
};

void press(QDialog &dialog, const QString &caption)
{
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            return;
        }
    QFAIL(qPrintable("no button " + caption));
}

} // namespace

class LyricLibraryTest : public QObject {
    Q_OBJECT
private slots:
    void aTimedLineComesBackThroughTheLoadedLibrary()
    {
        QLibrary library(libraryPath());
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        auto lyricSet = reinterpret_cast<contract::SetEntry>(library.resolve("LyricSet"));
        QVERIFY(lyricSet);

        // The worked example: a half note for ‹さく›, a quarter and a
        // quarter rest for ‹ら›, at a quarter-note step.
        WindowUser lengths([](const QString &title) { return title.startsWith("「"); }, 2,
                           [](QDialog &dialog, int unit) {
                               if (unit == 0) {
                                   press(dialog, "2");
                               } else {
                                   press(dialog, "4");
                                   press(dialog, "4分休符");
                               }
                               press(dialog, "OK");
                           });
        WindowUser lyric([](const QString &title) { return title == "歌詞入力"; }, 1,
                         [](QDialog &dialog, int) {
                             auto *edit = dialog.findChild<QLineEdit *>("lyricEdit");
                             edit->setFocus();
                             // Kana come from the input method, the bars from the keyboard.
                             for (const QString piece : {"|", "さく", "|", "ら"}) {
                                 if (piece == "|") {
                                     QTest::keyClick(edit, '|');
                                     continue;
                                 }
                                 QInputMethodEvent commit;
                                 commit.setCommitString(piece);
                                 QApplication::sendEvent(edit, &commit);
                             }
                             press(dialog, "タイミング設定");
                             press(dialog, "OK");
                         });
        char buffer[contract::kExchangeBufferSize] = "";
        const QByteArray expected = cp932::encode(u"さくら\r\n|さく|_ら_");
        QCOMPARE(lyricSet(buffer, contract::kExchangeBufferSize), int(expected.size()));
        QCOMPARE(QByteArray(buffer), expected);
        QCOMPARE(lengths.handled(), 2);
        QVERIFY(library.unload());
    }
};

QTEST_MAIN(LyricLibraryTest)
#include "lyric_library_test.moc"
