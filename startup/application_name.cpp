/*
 * Defines the frame's application name for this library as the fixed text Startup.
 */
#include "application_name.h"

QString frame::applicationName() { return QStringLiteral("Startup"); }
