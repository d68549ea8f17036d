/*
 * Shows a RecentFileList as menu actions: a disabled placeholder and kSize entries. Each entry
 * asks to open the path at its index. add and remove go through the list, and changed() then saves
 * it and refreshes the entries' texts and visibility.
 */
#include "recent_file_menu.h"

#include "command_texts.h"
#include "profile.h"

#include <QAction>
#include <QMenu>

namespace narumo {

RecentFileMenu::RecentFileMenu(Profile &profile, QMenu *menu)
    : QObject(menu), m_profile(profile)
{
    m_list.load(m_profile);
    m_placeholder = menu->addAction(QString::fromUtf16(texts::kRecentFilesEmpty));
    m_placeholder->setEnabled(false);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        QAction *action = menu->addAction(QString());
        action->setStatusTip(QString::fromUtf16(texts::kRecentFilePrompt));
        // Only the index is captured, so a click opens whatever path holds that place now.
        connect(action, &QAction::triggered, this, [this, i] {
            emit openRequested(m_list.paths().value(qsizetype(i)));
        });
        m_entries[i] = action;
    }
    update();
}

void RecentFileMenu::add(const QString &path)
{
    m_list.add(path);
    changed();
}

void RecentFileMenu::remove(const QString &path)
{
    m_list.remove(path);
    changed();
}

void RecentFileMenu::changed()
{
    // Written at once, so that the list survives however the program ends.
    m_list.save(m_profile);
    update();
}

void RecentFileMenu::update()
{
    m_placeholder->setVisible(m_list.isEmpty());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const bool used = qsizetype(i) < m_list.paths().size();
        m_entries[i]->setVisible(used);
        m_entries[i]->setText(used ? m_list.menuText(int(i)) : QString());
    }
}

} // namespace narumo
