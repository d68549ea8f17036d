// A small square of a colour, shown beside a colour's name or number.
#pragma once

#include <QIcon>
#include <QRgb>

namespace frame {

// A filled square with a dark frame, so that black and white both show
// against any background.
QIcon colourSwatch(QRgb colour, int side);

} // namespace frame
