// What the problems list says of the pictures a script shows: a file that
// a player does not find (with the one edit that names it as the disk
// spells it, where only the case of its letters keeps the player from
// it), one it does not draw (damaged, or no picture file), one it reads
// otherwise than it looks (a 256-colour or 200-line MAG, a PHO of another
// size), and a @mag whose strip would start left of the screen, where the
// player crashes. A script not yet saved has no folder of its own, so its
// relative names are not looked for and get no note.
#pragma once

#include "picture_shelf.h"
#include "problem.h"

#include <QByteArrayView>
#include <QList>

namespace preview {

// In line and byte order; none for a use the shelf was not prepared for.
QList<script::Problem> pictureNotes(const QList<PictureUse> &uses, const PictureShelf &shelf);

// Those of a whole script, its pictures looked for where a player run
// with `folders` looks for them.
QList<script::Problem> pictureNotesOf(QByteArrayView script, const PictureFolders &folders);

} // namespace preview
