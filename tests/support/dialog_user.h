// A user in front of a command dialog: waits for the dialog that an entry
// point opens, then clicks, types and presses keys in it, from inside the
// dialog's own modal loop.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <algorithm>
#include <functional>
#include <vector>

namespace dialog_test {

inline const QString kOkCaption = QStringLiteral("OK");
inline const QString kCancelCaption = QStringLiteral("ｷｬﾝｾﾙ");

// Runs `act` on the Dialog that opens next, once it is on screen. If `act`
// leaves the dialog open (a failed check returns early), the dialog is
// cancelled, so that a failing test fails instead of hanging.
template <class Dialog> class WhenShown {
public:
    explicit WhenShown(std::function<void(Dialog &)> act) : m_act(std::move(act))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { actOnVisibleDialog(); });
        m_poll.start();
    }

    bool acted() const { return m_acted; }

private:
    void actOnVisibleDialog()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<Dialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            m_poll.stop();
            m_acted = true;
            m_act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
    }

    std::function<void(Dialog &)> m_act;
    QTimer m_poll;
    bool m_acted = false;
};

// The button, radio button or check box that shows this caption.
inline QAbstractButton *buttonCaptioned(QWidget *dialog, const QString &caption)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Clicks a button where a user clicks it; a radio button on its indicator.
inline void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline void clickItem(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty())
        return;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
}

// Selects everything in the edit and types over it.
inline void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The two ways a user cancels, as rows of a data-driven test.
inline void addCancelRows()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Esc") << false;
    QTest::newRow("ｷｬﾝｾﾙ") << true;
}

inline void cancel(QWidget *dialog, bool byButton)
{
    if (byButton)
        click(buttonCaptioned(dialog, kCancelCaption));
    else
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
}

using SetEntry = int (*)(char *buf, int size);

// What an entry point did to a caller's buffer that held "kept".
struct HandBack {
    int length;
    QByteArray text;
    bool writtenPastSize;
};

// Calls `set` with such a buffer and `act` as the user of its dialog.
template <class Dialog>
HandBack callWithKeptBuffer(SetEntry set, int size, std::function<void(Dialog &)> act)
{
    constexpr char kMark = '#';
    // One byte more than the caller says it has, to see a write past it.
    std::vector<char> buffer(std::size_t(std::max(size, 5)) + 1, kMark);
    std::memcpy(buffer.data(), "kept", 5);
    WhenShown<Dialog> user(std::move(act));
    const int length = set(buffer.data(), size);
    // Only the bytes after "kept" carry the mark.
    const bool writtenPastSize = size > 4 && buffer[std::size_t(size)] != kMark;
    buffer.back() = '\0';
    return {length, QByteArray(buffer.data()), writtenPastSize};
}

} // namespace dialog_test
