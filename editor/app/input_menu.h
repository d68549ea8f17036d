// The Input commands as menu items, built from the command table: the
// "入力(&I)" popup of the main menu and the lower part of the context menu
// hold the same actions in the same arrangement.
#pragma once

#include <QList>

class QAction;
class QMenu;
class QObject;

namespace narumo {

inline constexpr char16_t kInputMenuCaption[] = u"入力(&I)";

// One action per command, in table order, each carrying its command
// number as data() and its status prompt as status tip.
QList<QAction *> createInputActions(QObject *parent);

// Adds the lyric command, then the four submenus with their commands,
// then after a separator the program's own input commands, if any.
void addInputCommands(QMenu *menu, const QList<QAction *> &inputActions, const QList<QAction *> &ownActions = {});

// The command number an Input action carries, or 0 for any other action.
int inputCommandId(const QAction *action);

} // namespace narumo
