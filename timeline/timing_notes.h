// What the timeline has to tell about a script beside the reading's own
// problems: where the lines run otherwise than the script seems to say,
// which only timing the script against its song can show.
#pragma once

#include "problem.h"

#include <QList>

namespace timeline {

class ScriptTimeline;

// A note on every @wait that points before the moment the script has
// reached: the lines after it come at that moment, all at once, until the
// time passes it. In line order.
QList<script::Problem> timingNotes(const ScriptTimeline &timeline);

} // namespace timeline
