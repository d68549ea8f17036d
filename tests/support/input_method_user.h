// A user typing through an input method: the text shows as a composition
// first, then the input method commits it, as ibus and Mozc do.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

namespace input_method_test {

// Composes `text` and commits `commit` (the same text unless told).
inline void composeAndCommit(QWidget *edit, const QString &text, const QString &commit)
{
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(edit, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(commit);
    QApplication::sendEvent(edit, &committed);
}

inline void composeAndCommit(QWidget *edit, const QString &text)
{
    composeAndCommit(edit, text, text);
}

} // namespace input_method_test
