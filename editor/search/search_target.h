// What find and replace need of the script's edit: its text and selection,
// and the edit's own way of putting text in, which keeps the script's rules
// (code page 932, CR LF line ends, the byte limit).
#pragma once

#include <QList>
#include <QTextCursor>
#include <QtGlobal>

class QString;
class QTextDocument;
class QWidget;

namespace narumo {

class SearchTarget {
public:
    virtual ~SearchTarget() = default;

    virtual QTextDocument *document() const = 0;
    virtual QTextCursor textCursor() const = 0;
    // Selects what was found and scrolls it into view.
    virtual void showFound(const QTextCursor &found) = 0;
    // Replaces the selection with the text when it fits whole within the
    // byte limit; otherwise shows `refusal` (with the limit for %1) and
    // changes nothing.
    virtual bool replaceSelectionWhole(const QString &text, const QString &refusal) = 0;
    // The next change of the document touches these lines alone (in
    // order) and keeps the number of lines, so that whatever is kept line
    // by line is brought up to date on them alone.
    virtual void editsOnlyLines(const QList<int> &lines) = 0;
    // Bytes the script takes when saved.
    virtual qsizetype scriptByteCount() const = 0;
    // The edit itself: owner of the dialogs and the messages.
    virtual QWidget *widget() const = 0;
};

} // namespace narumo
