// The recent-file list of the File menu: the newest first, at most four,
// kept in section "Recent File List" as File1 to File4. Several copies of
// the program share the list: each puts its own additions and removals onto
// the list as the settings file holds it when it saves.
#pragma once

#include <QString>
#include <QStringList>

namespace narumo {

class Profile;

class RecentFileList {
public:
    static constexpr int kSize = 4;
    static constexpr int kDisplayLength = 30;

    void load(const Profile &profile);
    // Reads the list in the settings file again, puts the additions and
    // removals made here since the last save onto it, writes File1..File4
    // in one write (keys of empty places removed) and takes that list as
    // its own. False when the file could not be written.
    bool save(Profile &profile);

    // Moves the path to the top; a path beyond the fourth drops out.
    void add(const QString &path);
    void remove(const QString &path);

    const QStringList &paths() const { return m_paths; }
    bool isEmpty() const { return m_paths.isEmpty(); }

    // The menu text of entry `index`: "&1 " and the path, shortened to
    // kDisplayLength characters ("&" doubled so that it shows).
    QString menuText(int index) const;

private:
    struct Change {
        QString path;
        bool added; // else removed
    };
    void note(const QString &path, bool added);
    static void apply(QStringList &paths, const Change &change);

    QStringList m_paths;
    // What was done here since the last save, oldest first, one per path:
    // the last thing done to a path decides it.
    QList<Change> m_changes;
};

// The path cut to at most maxLength characters: the first folder and the
// file name stay, folders in between give way to "..." from the left.
QString abbreviatePath(const QString &path, int maxLength);

} // namespace narumo
