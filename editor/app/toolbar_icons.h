// The toolbar's button images and the program's icon, drawn in code so that
// the program needs no icon theme.
#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace narumo::icons {

QIcon newFile();
QIcon openFile();
QIcon saveFile();
QIcon cut();
QIcon copy();
QIcon paste();
QIcon about();
QIcon program();

// Playback's buttons.
QIcon playFromStart();
QIcon play();
QIcon pause();
QIcon stop();
QIcon barBack();
QIcon barForward();

// The program's icon as a square image of size × size pixels, at the sizes
// the desktop's icon theme takes it in as well.
inline constexpr std::array kProgramIconSizes{16, 32, 48, 64, 128, 256};
QImage programImage(int size);

} // namespace narumo::icons
