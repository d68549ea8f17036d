// The notes on the pictures of the script in the view, kept in its
// problems list: a file a player does not find (with the fix where only
// the case of its letters differs), one it does not draw, one it reads
// otherwise than it looks, a @mag it would crash on. Taken again whenever
// the script's pictures or the lines that show them change, so that none
// stands on a line that an edit moved.
#pragma once

#include <QObject>

namespace narumo {

class ScriptPictures;
class ScriptProblems;

class ScriptPictureNotes : public QObject {
    Q_OBJECT
public:
    ScriptPictureNotes(ScriptProblems *problems, ScriptPictures *pictures);

private:
    void takeNotes();

    ScriptProblems *m_problems;
    ScriptPictures *m_pictures;
};

} // namespace narumo
