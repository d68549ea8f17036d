/*
 * Gives the problems list a new set of picture notes when built and after each change of the
 * script's pictures. While the pictures have no shelf, the set is empty.
 */
#include "script_picture_notes.h"

#include "picture_notes.h"
#include "script_pictures.h"
#include "script_problems.h"

namespace narumo {

ScriptPictureNotes::ScriptPictureNotes(ScriptProblems *problems, ScriptPictures *pictures)
    : QObject(problems), m_problems(problems), m_pictures(pictures)
{
    connect(pictures, &ScriptPictures::changed, this, &ScriptPictureNotes::takeNotes);
    takeNotes();
}

void ScriptPictureNotes::takeNotes()
{
    const auto &shelf = m_pictures->shelf();
    m_problems->setPictureNotes(shelf ? preview::pictureNotes(m_pictures->uses(), *shelf) : QList<script::Problem>());
}

} // namespace narumo
