/*
 * Turns the dialogs' options into QTextDocument find flags and collects every forward match as
 * plain character positions, code page 932 byte counts and block numbers. Replace-all uses these
 * to check the byte limit and then edits from the end.
 */
#include "text_search.h"

#include "cp932.h"

#include <QTextCursor>

namespace narumo {

QTextDocument::FindFlags findFlags(bool matchCase, bool wholeWord, bool forward)
{
    QTextDocument::FindFlags flags;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (!forward)
        flags |= QTextDocument::FindBackward;
    return flags;
}

QList<TextMatch> findAllMatches(const QTextDocument *document, const QString &what,
                                QTextDocument::FindFlags flags)
{
    QList<TextMatch> matches;
    if (what.isEmpty())
        return matches;
    // Each search starts from the previous match's cursor, so matches never overlap. No wrap is
    // done, so the loop ends at the bottom of the document.
    for (QTextCursor found = document->find(what, 0, flags); !found.isNull();
         found = document->find(what, found, flags)) {
        matches.append({found.selectionStart(), found.selectionEnd(),
                        cp932::encodedLength(found.selectedText()), found.blockNumber()});
    }
    return matches;
}

} // namespace narumo
