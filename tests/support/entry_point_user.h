// More of the user in front of a command dialog: one whole call of an
// entry point with what the user does in its dialog, the messages the
// dialog shows on the way, and the order in which Tab walks the controls.
#pragma once

#include "dialog_user.h"
#include "message_recorder.h"

#include <QInputMethodEvent>
#include <QList>
#include <QRadioButton>
#include <QStringList>

namespace dialog_test {

// What one call of an entry point handed back.
struct Outcome {
    int length;
    QByteArray text;
};

// Calls `set` with an empty buffer of `size` bytes, `act` being the user of
// its dialog, who is expected to end it.
template <class Dialog>
Outcome callWith(SetEntry set, std::function<void(Dialog &)> act, int size = 256)
{
    QByteArray buffer(size, '\0');
    WhenShown<Dialog> user(std::move(act));
    const int length = set(buffer.data(), size);
    return {length, QByteArray(buffer.constData())};
}

// Selects everything in the edit and types over it: ASCII on the keyboard,
// anything else (kana, symbols) committed by an input method, as a
// Japanese user enters it.
inline void retypeText(QLineEdit *edit, const QString &text)
{
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() < 0x80;
    if (ascii) {
        retype(edit, text);
        return;
    }
    retype(edit, QString());
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

inline void pressOk(QWidget &dialog) { click(buttonCaptioned(&dialog, kOkCaption)); }

// The object names of the controls that Tab visits, starting at `first`,
// until the focus comes back to it. Of a radio group only the checked
// button counts: the arrow keys walk the group, and whether Tab passes the
// other buttons by depends on the platform.
inline QStringList tabOrder(QWidget *first)
{
    QStringList names;
    first->setFocus();
    QWidget *at = first;
    do {
        auto *radio = qobject_cast<QRadioButton *>(at);
        if (!radio || radio->isChecked() || !radio->autoExclusive())
            names.append(at->objectName());
        QTest::keyClick(at, Qt::Key_Tab);
        at = first->window()->focusWidget();
    } while (at && at != first && names.size() < 50);
    return names;
}

} // namespace dialog_test
