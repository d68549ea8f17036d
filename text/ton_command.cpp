/*
 * Builds the @ton command text; mode 2 gives "@ton(2) ".
 */
#include "ton_command.h"

namespace text {

QString composeTonCommand(int mode) { return QStringLiteral("@ton(%1) ").arg(mode); }

} // namespace text
