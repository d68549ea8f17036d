/*
 * Finds the stretch of blocks a change now covers and how many of the keeper's old lines it
 * replaces.
 */
#include "changed_blocks.h"

#include <QTextDocument>

#include <algorithm>

namespace narumo {

ChangedBlocks changedBlocks(const QTextDocument *document, int position, int charsAdded, int kept)
{
    ChangedBlocks changed;
    changed.first = document->findBlock(position);
    if (!changed.first.isValid())
        changed.first = document->firstBlock();
    QTextBlock last = document->findBlock(position + charsAdded);
    if (!last.isValid())
        last = document->lastBlock();
    changed.firstNumber = changed.first.blockNumber();
    changed.count = last.blockNumber() - changed.firstNumber + 1;
    const int grown = document->blockCount() - kept;
    // The lines replaced are those now in the stretch minus the growth in block count, kept
    // between zero and the old lines from firstNumber on. For example, with 10 kept, 11 blocks now
    // and a stretch of 2, it replaces 1.
    changed.removed = std::clamp(changed.count - grown, 0, kept - changed.firstNumber);
    return changed;
}

} // namespace narumo
