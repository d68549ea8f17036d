/*
 * Paints every toolbar image and the program's icon with QPainter at run time. Each button image
 * goes through drawn, which paints on a transparent pixmap at a multiple of the 16 × 15 grid, so
 * the images are given in grid units. The helpers sheet, arrow and lines draw the shapes that
 * several images share. The program's icon is painted separately at each size in kProgramIconSizes
 * on a 16 × 16 grid and gathered into one QIcon.
 */
#include "toolbar_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <functional>

namespace narumo::icons {
namespace {

// The toolbar's buttons are 16 × 15 pixels.
constexpr int kWidth = 16;
constexpr int kHeight = 15;

const QColor kInk(0x20, 0x20, 0x20);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFolder(0xE8, 0xC0, 0x40);
const QColor kDisk(0x30, 0x50, 0xA0);
const QColor kBlade(0x90, 0x90, 0x98);
const QColor kBoard(0xB0, 0x80, 0x40);
const QColor kHelp(0x20, 0x60, 0xC0);
const QColor kPlay(0x20, 0x90, 0x40);

QIcon drawn(const std::function<void(QPainter &)> &draw, int scale = 2)
{
    QPixmap pixmap(kWidth * scale, kHeight * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The pen width is in grid units and divided by the scale, so at scale 2 it is 0.75 units,
    // which is 1.5 device pixels.
    painter.setPen(QPen(kInk, 1.0 / scale * 1.5));
    draw(painter);
    // Painting is ended before the pixmap is wrapped in the icon.
    painter.end();
    return QIcon(pixmap);
}

// A page filled white with its top-right corner cut off by 3 units. For example, sheet(p, 3, 1,
// 10, 13) runs from (3,1) to (10,1), slants to (13,4), then goes down to (13,14) and back to
// (3,14).
void sheet(QPainter &p, qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3, y);
    path.lineTo(x + w, y + 3);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
}

// A triangle pointing right (or left) with its upright side at x.
void arrow(QPainter &p, qreal x, qreal top, qreal width, qreal height, bool right = true)
{
    // With right false the tip lies width units to the left, so x is then the right-hand upright
    // side.
    const qreal tip = right ? x + width : x - width;
    p.drawPolygon(QPolygonF{{x, top}, {tip, top + height / 2}, {x, top + height}});
}

void lines(QPainter &p, qreal x, qreal y, qreal w, int count)
{
    // Rules are two units apart: count 3 at y 4 draws at 4, 6 and 8.
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + i * 2), QPointF(x + w, y + i * 2));
}

} // namespace

QIcon newFile()
{
    return drawn([](QPainter &p) { sheet(p, 3, 1, 10, 13); });
}

QIcon openFile()
{
    return drawn([](QPainter &p) {
        p.setBrush(kFolder);
        p.drawRect(QRectF(1, 4, 12, 9));
        p.drawRect(QRectF(1, 2.5, 5, 1.5));
        // The folder's slanted front, filled lighter and drawn over the body.
        QPolygonF flap{{3, 7}, {15, 7}, {13, 13}, {1, 13}};
        p.setBrush(kFolder.lighter(120));
        p.drawPolygon(flap);
    });
}

QIcon saveFile()
{
    return drawn([](QPainter &p) {
        p.setBrush(kDisk);
        p.drawRect(QRectF(1.5, 1.5, 13, 12));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(kBlade);
        p.drawRect(QRectF(4.5, 9, 7, 4.5));
    });
}

QIcon cut()
{
    return drawn([](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 11.5), 2.3, 2.3);
        p.drawEllipse(QPointF(11.5, 11.5), 2.3, 2.3);
        // The blades use their own darker pen and are drawn after the handle rings.
        p.setPen(QPen(kBlade.darker(150), 1.2));
        p.drawLine(QPointF(6, 9.5), QPointF(11, 1));
        p.drawLine(QPointF(10, 9.5), QPointF(5, 1));
    });
}

QIcon copy()
{
    return drawn([](QPainter &p) {
        sheet(p, 1, 1, 8, 10);
        lines(p, 2.5, 4, 5, 3);
        // The second sheet is drawn after the first, so it covers the first sheet's lower right.
        sheet(p, 6, 4, 8, 10);
        lines(p, 7.5, 7, 5, 3);
    });
}

QIcon paste()
{
    return drawn([](QPainter &p) {
        p.setBrush(kBoard);
        p.drawRect(QRectF(1.5, 2, 10, 12));
        p.setBrush(kBlade);
        p.drawRect(QRectF(4, 0.5, 5, 3));
        sheet(p, 7, 6, 7, 8);
        lines(p, 8.5, 9, 4, 2);
    });
}

QIcon about()
{
    return drawn([](QPainter &p) {
        p.setBrush(kHelp);
        p.drawEllipse(QPointF(8, 7.5), 6.5, 6.5);
        // The ink pen is used for the circle's outline, then swapped for white so the "?" shows on
        // the blue.
        p.setPen(kPaper);
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(1.5, 1, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon playFromStart()
{
    return drawn([](QPainter &p) {
        p.setBrush(kPlay);
        p.drawRect(QRectF(2.5, 2.5, 2, 10));
        arrow(p, 6, 2.5, 8, 10);
    });
}

QIcon play()
{
    return drawn([](QPainter &p) {
        p.setBrush(kPlay);
        arrow(p, 3.5, 2, 10, 11);
    });
}

QIcon pause()
{
    return drawn([](QPainter &p) {
        p.setBrush(kDisk);
        p.drawRect(QRectF(3.5, 2.5, 3, 10));
        p.drawRect(QRectF(9.5, 2.5, 3, 10));
    });
}

QIcon stop()
{
    return drawn([](QPainter &p) {
        p.setBrush(kDisk);
        p.drawRect(QRectF(3, 2.5, 10, 10));
    });
}

QIcon barBack()
{
    return drawn([](QPainter &p) {
        p.setBrush(kDisk);
        // Upright sides at 8 and 14.5 put the tips at 1.5 and 8, which mirrors barForward's arrows
        // running from 1.5 to 8 and from 8 to 14.5.
        arrow(p, 8, 3, 6.5, 9, false);
        arrow(p, 14.5, 3, 6.5, 9, false);
    });
}

QIcon barForward()
{
    return drawn([](QPainter &p) {
        p.setBrush(kDisk);
        arrow(p, 1.5, 3, 6.5, 9);
        arrow(p, 8, 3, 6.5, 9);
    });
}

QImage programImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a grid of 16 × 16, as the toolbar's images are.
    const qreal scale = size / 16.0;
    p.scale(scale, scale);
    p.translate(0, 0.5);
    // The pen is at least 0.6 grid units wide. At size 16 the scale is 1 and the width is 1.5. At
    // 256 the scale is 16, and 1.5/16 = 0.094 is raised to 0.6 units, which is 9.6 pixels.
    p.setPen(QPen(kInk, std::max(1.0 / scale * 1.5, 0.6)));
    sheet(p, 2, 0.5, 12, 14);
    p.setPen(QPen(kHelp, 1.2));
    // A note on the script's lines: a script runs with the music.
    lines(p, 4, 4, 8, 4);
    p.setBrush(kHelp);
    // The note's head, then its stem, which rises from the head's right edge at 7 + 1.8 = 8.7.
    p.drawEllipse(QPointF(7, 11.5), 1.8, 1.3);
    p.drawLine(QPointF(8.7, 11.5), QPointF(8.7, 6));
    p.end();
    return image;
}

QIcon program()
{
    QIcon icon;
    // Each size gets a pixmap painted for it rather than one image scaled.
    for (int size : kProgramIconSizes)
        icon.addPixmap(QPixmap::fromImage(programImage(size)));
    return icon;
}

} // namespace narumo::icons
