// What command insertion needs of the view that receives a command text.
// CNarumoView implements it over its edit control; PlainTextEditTarget does
// so over a bare QPlainTextEdit.
//
// Positions are the view's character positions; lines count from 0 and are
// given without their line end.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace narumo {

class ScriptEditTarget {
public:
    virtual ~ScriptEditTarget() = default;

    virtual bool hasSelection() const = 0;
    // The line that holds the start of the selection, or the caret's line.
    virtual int selectionStartLine() const = 0;
    // The text of a line without its line end; empty for a line that does
    // not exist.
    virtual QString lineText(int line) const = 0;
    // The position of a line's first character, or nothing for a line that
    // does not exist.
    virtual std::optional<int> lineStart(int line) const = 0;
    virtual int caretPosition() const = 0;

    // Drops the selection, puts the caret at position and scrolls it into
    // view.
    virtual void placeCaret(int position) = 0;
    // Replaces the selection (or inserts at the caret) as one edit that the
    // user can undo, marks the document modified, and leaves the caret
    // behind the text, scrolled into view. The text comes as the library
    // handed it back, its line ends CR LF; the view keeps them as such.
    virtual void replaceSelection(const QString &text) = 0;

    // The path of the script's file; empty for a script never saved.
    virtual QString documentPath() const = 0;
    // The window that owns the messages of a failed call.
    virtual QWidget *messageOwner() const = 0;
};

} // namespace narumo
