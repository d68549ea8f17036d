// Finding text in the script as the find and replace dialogs ask for it.
#pragma once

#include <QList>
#include <QString>
#include <QTextDocument>

namespace narumo {

QTextDocument::FindFlags findFlags(bool matchCase, bool wholeWord, bool forward);

// A match by character positions, with the code page 932 bytes it takes.
// Positions rather than cursors: a document keeps every cursor up to date
// through each edit, which thousands of them would make slow.
struct TextMatch {
    int start = 0;
    int end = 0;
    qsizetype bytes = 0;
    int line = 0;
};

// Every match of `what` from the top of the document, in order and not
// overlapping. `flags` must not ask for a backward search.
QList<TextMatch> findAllMatches(const QTextDocument *document, const QString &what,
                                QTextDocument::FindFlags flags);

} // namespace narumo
