#include "screen_picture.h"

#include "cp932.h"
#include "graphic_picture.h"

#include <QFontDatabase>
#include <QPainter>

namespace narumo {
namespace {

constexpr int kCellWidth = preview::kScreenWidth / preview::kTextColumns;  // 8
constexpr int kCellHeight = preview::kScreenHeight / preview::kTextRows;   // 16

// The text screen's eight colours, numbered as "@color" 30-37 numbers them:
// bit 0 red, bit 1 green, bit 2 blue.
QColor textColour(int colour)
{
    return QColor((colour & 1) ? 255 : 0, (colour & 2) ? 255 : 0, (colour & 4) ? 255 : 0);
}

// Bytes that code page 932 holds no character for (a first byte alone, as
// "\" shows it before a double-byte character a character at a time, or a
// pair that is none) draw nothing: no font has a glyph for them, and the
// box of a missing glyph would look like a fault of the picture.
QString characterOf(const preview::TextCell &cell)
{
    QByteArray bytes;
    if (cell.code > 0xff)
        bytes.append(char(cell.code >> 8));
    bytes.append(char(cell.code & 0xff));
    QString character = cp932::decode(bytes);
    character.removeIf([](QChar ch) { return cp932::isEscape(ch.unicode()); });
    return character;
}

void drawTextScreen(QPainter &painter, const preview::TextScreen &text, TextCellImages &cells)
{
    // At double width a row shows the first 40 columns, each twice as wide.
    const int stretch = text.mode == 2 ? 2 : 1;
    const int columns = preview::kTextColumns / stretch;
    for (int row = 0; row < preview::kTextRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const preview::TextCell &cell = text.cell(column, row);
            if (cell.half == preview::TextCell::Half::Right)
                continue;
            if (!cell.reverse && (cell.code == ' ' || cell.code == 0))
                continue;
            const int width = cell.half == preview::TextCell::Half::Left && column + 1 < columns ? 2 : 1;
            painter.drawImage(QPoint(column * kCellWidth * stretch, row * kCellHeight),
                              cells.image(cell, width * kCellWidth * stretch));
        }
    }
}

} // namespace

QFont textScreenFont()
{
    // A dual-width face keeps half-width characters at half the width of
    // double-byte ones, as the cells are.
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
                      QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setPixelSize(kCellHeight - 2);
    return font;
}

const QImage &TextCellImages::image(const preview::TextCell &cell, int width)
{
    const quint64 key = quint64(cell.code) | quint64(cell.colour) << 16 | quint64(cell.reverse) << 24 |
                        quint64(width) << 32;
    auto found = m_images.constFind(key);
    if (found != m_images.constEnd())
        return *found;

    QImage image(width, kCellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QColor colour = textColour(cell.colour);
    if (cell.reverse)
        painter.fillRect(image.rect(), colour);
    if (cell.code != ' ' && cell.code != 0) {
        painter.setFont(m_font);
        // A reversed cell is a block of the colour with the character cut
        // out of it: the graphics beneath show through its strokes.
        if (cell.reverse)
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.setPen(cell.reverse ? Qt::black : colour);
        // A double-width cell draws the character at its own width and
        // stretches it.
        const int natural = cell.half == preview::TextCell::Half::Left ? 2 * kCellWidth : kCellWidth;
        painter.scale(qreal(width) / natural, 1);
        painter.drawText(QRect(0, 0, natural, kCellHeight), Qt::AlignCenter, characterOf(cell));
    }
    painter.end();
    return *m_images.insert(key, image);
}

QImage screenPicture(const preview::Screen &screen, int page, TextCellImages &cells)
{
    QImage picture = preview::graphicPicture(screen, page);
    if (screen.text.mode == 0)
        return picture;
    QPainter painter(&picture);
    drawTextScreen(painter, screen.text, cells);
    return picture;
}

} // namespace narumo
