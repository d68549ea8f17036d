// The script's text in a QTextDocument, line ends included.
//
// A QTextDocument turns every line end into a block separator and forgets
// which one it was. Scripts may mix CR LF with LF-only lines and lone CRs,
// and must save back byte for byte, so each block records, in its block
// format, the line end that stands in front of it (the first block has
// none). Qt hands a block's format on as the block is split, merged, undone
// and redone, so the recorded line end moves with the separator it belongs
// to: a removed separator takes its format with it, and a separator that
// is typed or pasted is a CR LF.
#pragma once

#include "line_splitter.h"

#include <QByteArray>
#include <QString>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace narumo {

// The line end in front of `block` (meaningless for the first block).
LineEnd lineEndBefore(const QTextBlock &block);

// Replaces the edit's text by the decoded bytes, line ends recorded; the
// undo history is cleared and the document left unmodified. The edit's own
// way in: it keeps its cursor out of the way while the text goes in, which
// a script of a million lines feels.
void loadScriptBytes(QPlainTextEdit *edit, const QByteArray &bytes);

// The document's text as code page 932 bytes, line ends as recorded.
QByteArray scriptBytes(const QTextDocument *document);

// Inserts text at the cursor (replacing its selection) as one undoable
// edit; every line end in it (CR LF, LF or CR) becomes a CR LF line end.
void insertScriptText(QTextCursor &cursor, const QString &text);

// Splits the line at the cursor with a CR LF line end.
void insertLineBreak(QTextCursor &cursor);

} // namespace narumo
