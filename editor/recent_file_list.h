// The recent-file list of the File menu: the newest first, at most four,
// kept in section "Recent File List" as File1 to File4.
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
    // Writes File1..File4; keys of empty places are removed.
    void save(Profile &profile) const;

    // Moves the path to the top; a path beyond the fourth drops out.
    void add(const QString &path);
    void remove(const QString &path);

    const QStringList &paths() const { return m_paths; }
    bool isEmpty() const { return m_paths.isEmpty(); }

    // The menu text of entry `index`: "&1 " and the path, shortened to
    // kDisplayLength characters ("&" doubled so that it shows).
    QString menuText(int index) const;

private:
    QStringList m_paths;
};

// The path cut to at most maxLength characters: the first folder and the
// file name stay, folders in between give way to "..." from the left.
QString abbreviatePath(const QString &path, int maxLength);

} // namespace narumo
