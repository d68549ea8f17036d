// A command that holds a text the user typed can outgrow the caller's
// buffer. The dialog then says so at OK and stays open, naming the room
// that the typed text has, so that the user can shorten it instead of
// losing the command.
#pragma once

#include <QString>

class QLineEdit;

namespace frame {

// Whether a text of `bytes` bytes fits a caller's buffer of `bufferSize`
// bytes, its terminating zero included.
bool fitsBuffer(qsizetype bytes, int bufferSize);

// The bytes that one part of a text may take in such a buffer while the
// rest of the text stays as it is; never below 0.
qsizetype roomForPart(qsizetype textBytes, qsizetype partBytes, int bufferSize);

// "<name>が長すぎます（<bytes>バイト）。<room>バイト以内にしてください。"
QString partTooLongMessage(const QString &name, qsizetype bytes, qsizetype room);

// True when the command fits, or when the part has no room at all (the
// caller's buffer barely holds the rest, and the caller learns the length
// instead). Otherwise the user is told the room of the
// part typed in `edit`, in a box captioned like the dialog; the edit takes
// the focus with its text selected, and the result is false.
bool checkPartFits(QLineEdit *edit, const QString &name, qsizetype commandBytes,
                   qsizetype partBytes, int bufferSize);

} // namespace frame
