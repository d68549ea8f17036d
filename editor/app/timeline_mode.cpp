/*
 * Runs the --timeline listing. parseOptions turns the options into a request or a complaint, and
 * runTimeline reads the script. songFor chooses the song and reads its timing, and printEvents
 * writes each timed event to standard output. Any failure before the listing is written returns
 * kTimelineFailed with one message on standard error. A damaged song and a hanging end are only
 * reported there, and the run still returns kTimelineListed.
 */
#include "timeline_mode.h"

#include "event_text.h"
#include "mode_options.h"
#include "script_file.h"
#include "script_timeline.h"
#include "song_on_disk.h"

#include <QDir>
#include <QTextStream>

#include <variant>

namespace narumo {
namespace {

const QString kMidiOption = QStringLiteral("--midi");
const QString kStrictOption = QStringLiteral("--strict");

struct TimelineRequest {
    QString script;
    QString song; // empty: the one beside the script, or the clock
    bool strict = false; // timed as by a player in its strict setting
};

// The request, or the complaint about the options.
std::variant<TimelineRequest, QString> parseOptions(const QStringList &options)
{
    // --midi takes a value and --strict is a bare flag. When --midi is absent the song stays
    // empty, which songFor takes as no song named.
    const auto read = readModeOptions(options, {kMidiOption}, {kStrictOption});
    if (const QString *complaint = std::get_if<QString>(&read))
        return *complaint;
    const ModeOptions &given = std::get<ModeOptions>(read);
    if (given.script.isEmpty())
        return QStringLiteral("--timeline にはスクリプトを指定してください。");
    return TimelineRequest{given.script, given.values.value(kMidiOption), given.flags.contains(kStrictOption)};
}

struct TimelineSong {
    midi::SongTiming timing;
    QString damage; // where a damaged song breaks off; it is used as far as it reads
};

// The song's timing, or the message why it cannot be read.
std::variant<TimelineSong, QString> songFor(const TimelineRequest &request, const QString &scriptPath)
{
    // A named song is resolved against the working directory. With none named, the song beside the
    // script is looked for, and an empty path means the clock timing is used rather than an error.
    const QString path = request.song.isEmpty() ? midi::songBesideScript(scriptPath)
                                                : QDir::current().absoluteFilePath(request.song);
    if (path.isEmpty())
        return TimelineSong{midi::SongTiming::clock(), {}};
    // A song that reads only in part is still returned, with its damage text, so the caller can
    // warn and carry on.
    midi::SmfReadResult read = midi::readSongFile(path);
    if (!read.ok())
        return read.error;
    return TimelineSong{std::move(read.song), read.damage};
}

void printEvents(const timeline::ScriptTimeline &timeline, const timeline::ScriptBytesSource &lines, QTextStream &out)
{
    for (const timeline::Event &event : timeline.allEvents()) {
        // A line break a character at a time shows nothing of its own.
        if (event.kind == timeline::EventKind::LineBreak)
            continue;
        // Prints tick, seconds, line counted from 1 and the event's text, separated by tabs. For
        // example, an event at tick 480 and 0.5 s on line index 2 starts "480", "0.500", "3".
        out << event.tick << u'\t' << QString::number(event.seconds, 'f', 3) << u'\t' << event.line + 1 << u'\t'
            << timeline::eventText(event, lines(event.line).bytes) << u'\n';
    }
}

} // namespace

int runTimeline(const QStringList &options, QTextStream &out, QTextStream &err, const QString &usage)
{
    const auto parsed = parseOptions(options);
    if (const QString *complaint = std::get_if<QString>(&parsed)) {
        err << *complaint << u'\n' << usage;
        err.flush();
        return kTimelineFailed;
    }
    const TimelineRequest &request = std::get<TimelineRequest>(parsed);
    // The absolute script path is also what songFor uses to look for the song beside the script.
    const QString scriptPath = QDir::current().absoluteFilePath(request.script);
    const ScriptReadResult script = readScriptFile(scriptPath);
    if (!script.ok) {
        err << request.script << ": " << oneLine(script.error) << u'\n';
        err.flush();
        return kTimelineFailed;
    }
    const auto song = songFor(request, scriptPath);
    if (const QString *error = std::get_if<QString>(&song)) {
        err << oneLine(*error) << u'\n';
        err.flush();
        return kTimelineFailed;
    }
    const TimelineSong &timed = std::get<TimelineSong>(song);
    // Damage is reported but does not fail the run: the timing covers the part of the song that
    // was read.
    if (!timed.damage.isEmpty()) {
        err << oneLine(timed.damage) << u'\n';
        err.flush();
    }

    const timeline::ScriptBytesSource lines(script.bytes);
    timeline::ScriptTimeline timeline(timed.timing, lines);
    // Strictness is set before timeScript, which times all of the script's lines at once.
    timeline.setStrict(request.strict);
    timeline.timeScript(lines.lineCount());
    printEvents(timeline, lines, out);
    // A listing that could not be written fails the run, and then no hang is reported.
    if (!outputWritten(out, err))
        return kTimelineFailed;
    const auto end = timeline.end();
    // Only an end by Hang is reported, as SCRIPT:line:column: error: message, with line and column
    // counted from 1. Any other end, or none, leaves the listing successful.
    if (end && end->reason == timeline::EndReason::Hang) {
        err << request.script << u':' << end->line + 1 << u':' << end->range.begin + 1 << QStringLiteral(": error: ")
            << oneLine(end->message) << u'\n';
        err.flush();
    }
    return kTimelineListed;
}

} // namespace narumo
