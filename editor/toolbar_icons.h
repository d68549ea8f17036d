// The toolbar's button images and the program's icon, drawn in code so that
// the program needs no icon theme.
#pragma once

#include <QIcon>

namespace narumo::icons {

QIcon newFile();
QIcon openFile();
QIcon saveFile();
QIcon cut();
QIcon copy();
QIcon paste();
QIcon about();
QIcon program();

} // namespace narumo::icons
