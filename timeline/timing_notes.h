// What the timeline has to tell about a script beside the reading's own
// problems: where the lines run otherwise than the script seems to say,
// which only timing the script against its song can show.
#pragma once

#include "line_timing.h"
#include "problem.h"

#include <QList>

namespace timeline {

class BarGrid;
class ScriptTimeline;

// A note on a @wait that points before the moment the script has reached:
// the lines after it come at that moment, all at once, until the time
// passes it. Its words, with both moments in the song's bars, and the note.
QString waitBehindMessage(const WaitBehind &wait, const BarGrid &bars);
script::Problem waitBehindNote(const WaitBehind &wait, const QString &message);

// Every note of the timeline, in line order.
QList<script::Problem> timingNotes(const ScriptTimeline &timeline);

} // namespace timeline
