// The @mag line that shows a MAG file just written, from the script that
// is being edited, and whether the player finds the file by that name.
//
// A player looks for a picture in the song's folder (the script's, as
// players pair them), the @path folders and its current folder, by the name
// exactly as written, with "/" between folders. A file in the script's
// folder or below it is named from there; any other by its file name
// alone, to be put where the player looks.
#pragma once

#include <QPoint>
#include <QString>

namespace narumo {

struct MagLineOffer {
    // "@mag(name,x,y,1,0)": drawn at x, y, full size, its palette made the
    // screen's. Empty when the name cannot be written into a command.
    QString line;
    bool foundFromScript = false; // the name leads from the script's folder to the file
    QString refusal;              // why the name cannot be written, when it cannot
};

// `scriptPath` is empty for a script never saved.
MagLineOffer magLineFor(const QString &magPath, const QString &scriptPath, QPoint place);

} // namespace narumo
