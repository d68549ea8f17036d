/*
 * Builds the Input menu's actions from kInputCommands and places them by kInputGroups.
 * createInputActions must run first: addInputCommands takes the action at index i to be the one
 * for kInputCommands[i], and inputCommandId reads back the id stored in an action's data.
 */
#include "input_menu.h"

#include "input_commands.h"

#include <QAction>
#include <QMenu>

namespace narumo {

QList<QAction *> createInputActions(QObject *parent)
{
    QList<QAction *> actions;
    for (const InputCommand &command : kInputCommands) {
        auto *action = new QAction(QString::fromUtf16(command.caption), parent);
        action->setData(command.id);
        action->setStatusTip(QString::fromUtf16(command.prompt));
        actions.append(action);
    }
    return actions;
}

void addInputCommands(QMenu *menu, const QList<QAction *> &inputActions, const QList<QAction *> &ownActions)
{
    for (const InputGroupInfo &group : kInputGroups) {
        // A group without a caption puts its commands straight into the menu instead of a submenu.
        QMenu *target = group.caption ? menu->addMenu(QString::fromUtf16(group.caption)) : menu;
        for (std::size_t i = 0; i < kInputCommands.size(); ++i)
            if (kInputCommands[i].group == group.group)
                target->addAction(inputActions.at(qsizetype(i)));
    }
    if (!ownActions.isEmpty()) {
        menu->addSeparator();
        menu->addActions(ownActions);
    }
}

int inputCommandId(const QAction *action)
{
    for (const InputCommand &command : kInputCommands)
        if (action && action->data() == command.id)
            return command.id;
    // A null action or one whose data matches no command id gives 0.
    return 0;
}

} // namespace narumo
