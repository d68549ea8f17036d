/*
 * Turns a CommandText into user-visible strings and a QAction. The string before the first "\n"
 * becomes the status prompt, and the part after it becomes the tooltip.
 */
#include "command_texts.h"

#include <QAction>

namespace narumo::texts {

QString captionOf(const CommandText &command)
{
    return QString::fromUtf16(command.caption);
}

QString promptOf(const CommandText &command)
{
    return QString::fromUtf16(command.string).section(u'\n', 0, 0);
}

QString tooltipOf(const CommandText &command)
{
    // section() gives an empty string when there is no "\n". For kViewFont, createCommandAction()
    // then sets no tooltip, and the action keeps its default one.
    return QString::fromUtf16(command.string).section(u'\n', 1, 1);
}

QAction *createCommandAction(const CommandText &command, QObject *parent)
{
    auto *action = new QAction(captionOf(command), parent);
    action->setStatusTip(promptOf(command));
    const QString tooltip = tooltipOf(command);
    if (!tooltip.isEmpty())
        action->setToolTip(tooltip);
    return action;
}

} // namespace narumo::texts
