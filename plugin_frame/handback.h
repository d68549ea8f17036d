// How an entry point hands its result back into the caller's buffer. Each
// function is one rule; every entry point names the rule it follows.
//
// A text of L bytes is written only when L < size, so that its terminating
// zero fits; nothing is ever written past size bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace frame {

// What a dialog produced: the composed text after OK, nothing after Cancel.
using DialogResult = std::optional<QByteArray>;

// After OK the text when 0 < L < size, otherwise the empty text; after
// Cancel the empty text. Returns L after OK, 0 after Cancel.
// The graphic dialogs and the lyric dialog follow it.
int handBackOrEmpty(char *buf, int size, const DialogResult &result);

// After OK the text when L < size, otherwise the buffer is left as it was;
// after Cancel the buffer is left as it was. The display-mode dialog.
int handBackOrKeep(char *buf, int size, const DialogResult &result);

// After OK the text when L < size, otherwise the buffer is left as it was;
// after Cancel the empty text. The display-wait and offset dialogs.
int handBackOrKeepEmptyOnCancel(char *buf, int size, const DialogResult &result);

// A fixed text with no dialog: written when L < size, otherwise the buffer
// is left as it was. Returns L either way.
int handBackFixed(char *buf, int size, QByteArrayView text);

} // namespace frame
