// Where each script was left when it was closed: the caret's line and
// column and the first line in view, for the scripts closed last, newest
// first, in section "Script Positions" as Script1 to Script50. A value
// holds the three numbers (each from 1, the column in bytes as the status
// bar counts it) and then the script's path, stored as every path of the
// settings file is: "12,5,3,/home/u/song.wrd". The path comes last, so
// that the commas a path may hold need no quoting.
//
// Several editors share the list: each puts its own script on top of the
// list as the settings file holds it when it writes, so that none loses
// another's entries.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace narumo {

class Profile;

struct ScriptPosition {
    int line = 0;             // the caret's line, from 0
    int byteColumn = 0;       // its column in the line's bytes, from 0
    int firstVisibleLine = 0; // from 0

    friend bool operator==(const ScriptPosition &, const ScriptPosition &) = default;
};

class ScriptPositions {
public:
    static constexpr int kSize = 50;

    explicit ScriptPositions(Profile &profile) : m_profile(profile) {}

    // Where the script at this absolute path was left; nothing for a
    // script not in the list.
    std::optional<ScriptPosition> positionOf(const QString &path) const;
    // Puts the script on top of the list with its position, in one merged
    // write; a script beyond the kSize newest drops out. False when the
    // settings file could not be written (the position still holds for
    // this editor).
    bool remember(const QString &path, const ScriptPosition &position);

    // The paths in the list, newest first.
    QStringList paths() const;

private:
    Profile &m_profile;
};

} // namespace narumo
