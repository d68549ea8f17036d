// Turning any picture into a MAG file that a player shows at a chosen place
// of its 640 × 400 screen: the picture fitted to the screen, reduced to 16
// colours, placed, and the screen as the player then shows it. No widgets.
#pragma once

#include "colour_reduction.h"
#include "mag_picture.h"
#include "mag_writer.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <variant>

namespace picture {

struct FittedPicture {
    QImage image; // Format_RGBA8888, opaque, at most 640 × 400
    QSize originalSize;
    bool shrunk() const { return image.size() != originalSize; }
};

// The picture in sRGB, over black where it is transparent (a player draws
// every pixel of a MAG: it has no transparency), and, when it is larger
// than the screen, shrunk smoothly to fit it, keeping its shape.
FittedPicture fitToScreen(const QImage &source);

// A picture fitted and reduced: a place then only positions it.
struct PreparedPicture {
    FittedPicture fitted;
    ReducedPicture reduced;
    // That the picture was shrunk, and to what size; empty when it was not.
    QString note() const;
};

// The picture prepared, or why it could not be (a null picture, a failed
// reduction).
std::variant<PreparedPicture, QString> preparePicture(const QImage &source, bool dither);

// The place suggested for a picture of this size: centred, x on a multiple
// of 8 so that the stored strip starts at the picture itself.
QPoint suggestedPlace(QSize size);
// The highest x and y at which the picture still lies wholly on the screen.
QPoint lastPlace(QSize size);
// Why the picture would not lie wholly on the screen at `place`; empty
// when it does.
QString placeProblem(QSize size, QPoint place);

// The reduced picture as a MAG image stored at `place`, its padding in
// colour 0.
MagImage magImageAt(const ReducedPicture &picture, QPoint place);

// The screen after "@mag(file,x,y,1,0)" with the picture's own x and y, on
// a screen cleared to colour 0 (as @startup leaves it): the picture's
// palette is the screen's, and the stored strip is drawn from its left
// edge, so that an x that is no multiple of 8 has the padding drawn left
// of the picture, as the player draws it; the padding on the right is not
// drawn.
QImage screenShowing(const MagPicture &picture);

} // namespace picture
