// The picture of a player's screen: the graphic page with its palette
// applied, and the text screen over it in 8 x 16 cells, as a player shows
// them one over the other.
#pragma once

#include "screen.h"

#include <QFont>
#include <QImage>

namespace narumo {

// The font that fills a cell: a half-width character 8 pixels wide and 16
// high, a double-byte one 16 by 16.
QFont textScreenFont();

QImage screenPicture(const preview::Screen &screen, int page, const QFont &font = textScreenFont());

} // namespace narumo
