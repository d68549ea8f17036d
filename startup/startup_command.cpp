/*
 * Writes the @startup command for a version, followed by one blank.
 */
#include "startup_command.h"

namespace startup {

QString composeStartupCommand(int version) { return QStringLiteral("@startup(%1) ").arg(version); }

} // namespace startup
