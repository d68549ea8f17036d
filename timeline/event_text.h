// An event as a line of text reads it, for listings and messages: the
// text or unit shown, the command as written, a fade step as its command
// and "k/12". Control characters (a tab, a stray CR, ESC) come out as the
// pictures Unicode has for them, so that a listing's columns hold.
#pragma once

#include "timeline_event.h"

#include <QByteArrayView>
#include <QString>

namespace timeline {

// `lineBytes` is the event's line, code page 932.
QString eventText(const Event &event, QByteArrayView lineBytes);

} // namespace timeline
