// The recent-file entries of the File menu: four actions in place of the
// disabled "最近使ったﾌｧｲﾙ" item, kept in step with the list and written
// to the settings file whenever the list changes.
#pragma once

#include "recent_file_list.h"

#include <QObject>
#include <array>

class QAction;
class QMenu;

namespace narumo {

class Profile;

class RecentFileMenu : public QObject {
    Q_OBJECT
public:
    // Inserts its items into `menu` at the current end.
    RecentFileMenu(Profile &profile, QMenu *menu);

    void add(const QString &path);
    void remove(const QString &path);
    const RecentFileList &list() const { return m_list; }

    QAction *placeholder() const { return m_placeholder; }
    QAction *entry(int index) const { return m_entries.at(std::size_t(index)); }

signals:
    void openRequested(const QString &path);

private:
    void changed();
    void update();

    Profile &m_profile;
    RecentFileList m_list;
    QAction *m_placeholder;
    std::array<QAction *, RecentFileList::kSize> m_entries{};
};

} // namespace narumo
