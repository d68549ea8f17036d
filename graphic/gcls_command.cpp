/*
 * Packs four plane choices into a bit mask and writes the matching @gcls command.
 */
#include "gcls_command.h"

namespace pixmor {
namespace {

constexpr int kAllPlanes = 0b1111;

} // namespace

int planeMask(bool blue, bool red, bool green, bool e)
{
    // Blue and green alone give 1 | 4 = 5, so the command becomes "@gcls(5) ".
    return int(blue) | int(red) << 1 | int(green) << 2 | int(e) << 3;
}

QString composeGclsCommand(int mask)
{
    if (mask == kAllPlanes)
        return QStringLiteral("@gcls() ");
    return QString::asprintf("@gcls(%d) ", mask);
}

} // namespace pixmor
