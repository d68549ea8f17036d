#pragma once

#include <QByteArrayView>

namespace timing {

// Waits for the end of the song. Unlike the other timing commands it ends
// its own line.
inline constexpr QByteArrayView kEndCommand = "@End();\r\n";

} // namespace timing
