#include "colour_list.h"

#include "message_box.h"
#include "text_screen.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>

namespace text {
namespace {

// A filled square with a dark frame, so that black and white both show
// against any background.
QIcon swatch(QRgb colour, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(colour));
    painter.drawRect(0, 0, side - 1, side - 1);
    return QIcon(pixmap);
}

} // namespace

void fillColourList(QListWidget *list, int colour)
{
    const int side = list->fontMetrics().height();
    list->setIconSize(QSize(side, side));
    for (const TextColour &entry : kTextColours)
        list->addItem(new QListWidgetItem(swatch(entry.swatch, side), QString::fromUtf16(entry.name)));
    list->setCurrentRow(colour);
}

std::optional<int> checkedColour(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (!selected.isEmpty())
        return list->row(selected.first());
    QWidget *dialog = list->window();
    frame::messageBox(dialog, QStringLiteral("色を選んでください。"), dialog->windowTitle());
    list->setFocus();
    return std::nullopt;
}

} // namespace text
