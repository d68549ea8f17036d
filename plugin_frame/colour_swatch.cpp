/*
 * Paints a framed square of a colour into a transparent pixmap and wraps it as an icon.
 */
#include "colour_swatch.h"

#include <QPainter>
#include <QPixmap>

namespace frame {

QIcon colourSwatch(QRgb colour, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(colour));
    // One less than the side, so that the outline stays inside the pixmap.
    painter.drawRect(0, 0, side - 1, side - 1);
    return QIcon(pixmap);
}

} // namespace frame
