/*
 * Renders a player's screen into an image: the graphic page comes from preview::graphicPicture,
 * and unless the text screen's mode is 0 the text cells are painted over it. Each cell becomes a
 * character by decoding its code as CP932, gets one of eight colours from three colour bits, and,
 * when reversed, is filled with that colour and drawn in black. In mode 2 every cell is stretched
 * to twice its width, so only the first half of the columns is drawn.
 */
#include "screen_picture.h"

#include "cp932.h"
#include "graphic_picture.h"

#include <QFontDatabase>
#include <QPainter>

namespace narumo {
namespace {

// The trailing 8 and 16 hold only while the screen and grid constants divide out to them.
constexpr int kCellWidth = preview::kScreenWidth / preview::kTextColumns;  // 8
constexpr int kCellHeight = preview::kScreenHeight / preview::kTextRows;   // 16

// The text screen's eight colours, numbered as "@color" 30-37 numbers them:
// bit 0 red, bit 1 green, bit 2 blue.
QColor textColour(int colour)
{
    // Example: colour 6 sets bits 1 and 2, giving green 255 and blue 255, a cyan; colour 7 is
    // white and 0 black.
    return QColor((colour & 1) ? 255 : 0, (colour & 2) ? 255 : 0, (colour & 4) ? 255 : 0);
}

QString characterOf(const preview::TextCell &cell)
{
    QByteArray bytes;
    // A code above 0xff is a double-byte character, high byte first: 0x8140 becomes the bytes
    // 0x81, 0x40.
    if (cell.code > 0xff)
        bytes.append(char(cell.code >> 8));
    bytes.append(char(cell.code & 0xff));
    return cp932::decode(bytes);
}

void drawTextScreen(QPainter &painter, const preview::TextScreen &text, const QFont &font)
{
    // At double width a row shows the first 40 columns, each twice as wide.
    const int stretch = text.mode == 2 ? 2 : 1;
    const int columns = preview::kTextColumns / stretch;
    painter.setFont(font);
    for (int row = 0; row < preview::kTextRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const preview::TextCell &cell = text.cell(column, row);
            // The right half of a double-byte character lies inside the box drawn for its left
            // half.
            if (cell.half == preview::TextCell::Half::Right)
                continue;
            // A left half in the last column drawn gets a single-cell box, as its right half would
            // fall outside.
            const int width = cell.half == preview::TextCell::Half::Left && column + 1 < columns ? 2 : 1;
            const QRect box(column * kCellWidth * stretch, row * kCellHeight, width * kCellWidth * stretch,
                            kCellHeight);
            const QColor colour = textColour(cell.colour);
            // The fill comes before blanks are skipped, so a reversed space still shows as a bar
            // of colour.
            if (cell.reverse)
                painter.fillRect(box, colour);
            if (cell.code == ' ' || cell.code == 0)
                continue;
            painter.save();
            painter.setPen(cell.reverse ? Qt::black : colour);
            // The glyph is drawn into a box of the unstretched width and then scaled, so it is
            // widened rather than merely centred in a wider box.
            if (stretch != 1) {
                painter.translate(box.topLeft());
                painter.scale(stretch, 1);
                painter.drawText(QRect(0, 0, box.width() / stretch, box.height()), Qt::AlignCenter,
                                 characterOf(cell));
            } else {
                painter.drawText(box, Qt::AlignCenter, characterOf(cell));
            }
            painter.restore();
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
    // The glyph is kept two pixels short of the 16-pixel cell.
    font.setPixelSize(kCellHeight - 2);
    return font;
}

QImage screenPicture(const preview::Screen &screen, int page, const QFont &font)
{
    QImage picture = preview::graphicPicture(screen, page);
    if (screen.text.mode == 0)
        return picture;
    QPainter painter(&picture);
    drawTextScreen(painter, screen.text, font);
    return picture;
}

} // namespace narumo
