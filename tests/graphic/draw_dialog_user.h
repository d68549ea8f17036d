// What the line and circle dialog tests share: a user who picks from the
// drop-down lists with the keys, a record of the message boxes, and a call
// with a caller's buffer of any size, marked beyond its end.
#pragma once

#include "dialog_user.h"
#include "message_recorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <vector>

namespace draw_test {

inline constexpr int kEditorBuffer = 2048;

// Picks the item with the arrow keys on the closed list, as a user does.
inline void choose(QComboBox *list, const QString &item)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; list->currentText() != item && step < list->count(); ++step)
        QTest::keyClick(list, Qt::Key_Down);
}

inline void pressOk(QWidget *dialog)
{
    dialog_test::click(dialog_test::buttonCaptioned(dialog, dialog_test::kOkCaption));
}

struct CallResult {
    int length;
    QByteArray text; // up to the terminating zero
    bool writtenPastSize;
};

// Calls `set` with a buffer of `size` bytes (at least 5) that holds "kept",
// and `act` as the user of its dialog.
template <class Dialog>
CallResult callSet(dialog_test::SetEntry set, int size, std::function<void(Dialog &)> act)
{
    constexpr char kMark = '#';
    constexpr int kMarked = 64;
    std::vector<char> buffer(std::size_t(size + kMarked), kMark);
    std::memcpy(buffer.data(), "kept", 5);
    dialog_test::WhenShown<Dialog> user(std::move(act));
    const int length = set(buffer.data(), size);
    const bool past = std::any_of(buffer.begin() + size, buffer.end(),
                                  [](char byte) { return byte != kMark; });
    return {length, QByteArray(buffer.data(), qstrnlen(buffer.data(), size)), past};
}

// Each command of a text, with its line end.
inline QList<QByteArray> commandsOf(const QByteArray &text)
{
    QList<QByteArray> commands;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = text.indexOf("\r\n", from);
        const qsizetype next = end < 0 ? text.size() : end + 2;
        commands.append(text.mid(from, next - from));
        from = next;
    }
    return commands;
}

// Ticks the series box from the keyboard, then presses Tab once for each
// text and types it into the control the focus reaches (an empty text
// types nothing). Returns the names of the controls reached, in turn
// (none when the dialog never became the active window).
inline QStringList tickSeriesAndTabThrough(QCheckBox *series, const QStringList &typed)
{
    // An edit that Tab reaches selects its text only in the active window.
    if (!QTest::qWaitForWindowActive(series->window()))
        return {};
    series->setFocus();
    QTest::keyClick(series, Qt::Key_Space);
    QStringList reached;
    for (const QString &text : typed) {
        QTest::keyClick(series->window()->focusWidget(), Qt::Key_Tab);
        QWidget *at = series->window()->focusWidget();
        reached << at->objectName();
        QTest::keyClicks(at, text);
    }
    return reached;
}

} // namespace draw_test
