// @gcls: clears the chosen planes of the graphic screen.
#pragma once

#include <QString>

namespace pixmor {

// One bit per plane: BLUE, RED, GREEN, E from the lowest bit up.
int planeMask(bool blue, bool red, bool green, bool e);

// "@gcls() " for all four planes, "@gcls(mask) " for any other mask, none
// included.
QString composeGclsCommand(int mask);

} // namespace pixmor
