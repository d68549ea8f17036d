// Which lines a change of a QTextDocument touched, for those who keep
// something per line (the byte count, the reading) in step with it: Qt
// says where the change starts and how many characters it added, but not
// how many lines it took away.
#pragma once

#include <QTextBlock>

class QTextDocument;

namespace narumo {

struct ChangedBlocks {
    QTextBlock first; // the first of the lines now in the changed stretch
    int firstNumber = 0;
    int count = 0;   // lines now in the changed stretch
    int removed = 0; // lines of what was kept that the stretch replaces
};

// `kept` is how many lines the keeper holds, as before the change.
ChangedBlocks changedBlocks(const QTextDocument *document, int position, int charsAdded, int kept);

} // namespace narumo
