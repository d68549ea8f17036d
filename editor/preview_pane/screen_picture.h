// The picture of a player's screen: the graphic page with its palette
// applied, and the text screen over it in 8 x 16 cells, as a player shows
// them one over the other.
#pragma once

#include "screen.h"

#include <QFont>
#include <QHash>
#include <QImage>

namespace narumo {

// The font that fills a cell: a half-width character 8 pixels wide and 16
// high, a double-byte one 16 by 16.
QFont textScreenFont();

// Each character cell's look, drawn once and kept: a text screen full of
// characters holds few different ones, and shaping each anew would cost
// more than the rest of the preview together.
class TextCellImages {
public:
    explicit TextCellImages(const QFont &font = textScreenFont()) : m_font(font) {}

    // The cell (or both cells of a double-byte character) as drawn at the
    // given width, transparent where nothing is drawn.
    const QImage &image(const preview::TextCell &cell, int width);

private:
    QFont m_font;
    QHash<quint64, QImage> m_images;
};

QImage screenPicture(const preview::Screen &screen, int page, TextCellImages &cells);

} // namespace narumo
