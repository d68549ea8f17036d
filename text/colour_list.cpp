/*
 * Fills a colour list from kTextColours with square swatches as tall as a line of the list's font,
 * and reads the selection back as its row number, which serves as the colour number.
 */
#include "colour_list.h"

#include "colour_swatch.h"
#include "message_box.h"
#include "text_screen.h"

#include <QListWidget>

namespace text {

void fillColourList(QListWidget *list, int colour)
{
    const int side = list->fontMetrics().height();
    list->setIconSize(QSize(side, side));
    for (const TextColour &entry : kTextColours)
        list->addItem(new QListWidgetItem(frame::colourSwatch(entry.swatch, side),
                                          QString::fromUtf16(entry.name)));
    // The starting colour is given as a row, so it must match the colour's position in
    // kTextColours.
    list->setCurrentRow(colour);
}

std::optional<int> checkedColour(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (!selected.isEmpty())
        return list->row(selected.first());
    // The message is titled with the dialog's own title.
    QWidget *dialog = list->window();
    frame::messageBox(dialog, QStringLiteral("色を選んでください。"), dialog->windowTitle());
    list->setFocus();
    return std::nullopt;
}

} // namespace text
