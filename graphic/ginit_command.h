#pragma once

#include <QByteArrayView>

namespace pixmor {

// Initialises the graphic screen; it takes no parameters, so no dialog.
inline constexpr QByteArrayView kGinitCommand = "@ginit() ";

} // namespace pixmor
