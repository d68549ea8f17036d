/*
 * Checks whether a command that carries typed text fits the caller's buffer. When it does not, the
 * user is told the room left for the typed part, and the edit takes the focus.
 */
#include "buffer_room.h"

#include "message_box.h"

#include <QLineEdit>

namespace frame {

// Strictly less, to leave a byte for the terminating zero: 2047 bytes fit 2048.
bool fitsBuffer(qsizetype bytes, int bufferSize) { return bytes < bufferSize; }

qsizetype roomForPart(qsizetype textBytes, qsizetype partBytes, int bufferSize)
{
    const qsizetype rest = textBytes - partBytes;
    // For a 2100-byte text with a 200-byte part in 2048 bytes, the rest is 1900 and the room 147.
    return qMax<qsizetype>(qsizetype(bufferSize) - 1 - rest, 0);
}

QString partTooLongMessage(const QString &name, qsizetype bytes, qsizetype room)
{
    return QStringLiteral("%1が長すぎます（%2バイト）。%3バイト以内にしてください。")
        .arg(name)
        .arg(bytes)
        .arg(room);
}

bool checkPartFits(QLineEdit *edit, const QString &name, qsizetype commandBytes,
                   qsizetype partBytes, int bufferSize)
{
    const qsizetype room = roomForPart(commandBytes, partBytes, bufferSize);
    if (fitsBuffer(commandBytes, bufferSize) || room == 0)
        return true;
    QWidget *dialog = edit->window();
    messageBox(dialog, partTooLongMessage(name, partBytes, room), dialog->windowTitle());
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace frame
