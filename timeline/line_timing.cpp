/*
 * Times a single script line against a shared TimingState, which carries the cursor, step, reached
 * moment and end from line to line. timeLine builds a throwaway LineTimer whose run reads the line
 * into pieces. It hands each command piece to runCommandPiece and each text piece to
 * showTextPiece. Every event but a fade step goes through add, which also tracks the first tick
 * that runs while playing. When an event list is given, the line's timing commands are then pulled
 * back to the next running event; the outcome reports the line's tick, fade steps, waits behind
 * and any end.
 */
#include "line_timing.h"

#include "character_units.h"
#include "player_rules.h"
#include "timing_commands.h"

namespace timeline {
namespace {

using script::CommandId;

// A final ";" on a line (or on a piece of a long one) holds its step, and
// on a text line is not shown.
constexpr char kJoinMark = ';';

class LineTimer {
public:
    LineTimer(const SongContext &song, TimingState &state, int lineNumber, QByteArrayView bytes,
              QList<Event> *events, std::int64_t nextLineTick)
        : m_song(song)
        , m_state(state)
        , m_lineNumber(lineNumber)
        , m_bytes(bytes)
        , m_events(events)
        , m_nextLineTick(nextLineTick)
    {
    }

    LineOutcome run(script::LineEnd lineEnd)
    {
        // A line after the end returns the default outcome, whose tick is kNeverRuns.
        if (m_state.ended())
            return m_outcome;
        const std::int64_t start = m_state.now();
        // Remembered so that placeTimingCommands touches only this line's events.
        const qsizetype firstEvent = m_events ? m_events->size() : 0;
        m_reading = script::readLine(m_bytes, m_lineNumber, lineEnd);
        // Once a piece ends the timeline, the loop stops and later pieces add no events.
        for (int index = 0; index < m_reading.pieceCount() && !m_state.ended(); ++index) {
            const script::Piece piece = m_reading.piece(index);
            if (piece.kind == script::LineKind::Command)
                runCommandPiece(index, piece);
            else
                showTextPiece(piece);
        }
        if (!m_state.ended() && m_reading.endsScript) {
            const qsizetype at = m_reading.length;
            // The ^Z is the one byte right after the line's bytes.
            endTimeline(EndReason::ScriptEnd, {at, at + 1},
                        QStringLiteral("^Z（1A）でスクリプトが終わるため、これより後は読まれません。"));
        }
        if (!m_runsSomething) {
            m_outcome.runsNothing = true;
            // A line of only timing commands, or of nothing, stands at its earliest timing
            // command, or else where the cursor stood when the line began; runsNothing marks that
            // its final place depends on the lines after it.
            m_outcome.tick = m_lowestTimingCommand != kNeverRuns ? m_lowestTimingCommand : start;
        }
        if (m_events)
            placeTimingCommands(firstEvent);
        return m_outcome;
    }

private:
    // The piece's bytes as a player reads them: a CR of the line end that
    // the cut left on it included.
    QByteArray pieceBytes(const script::Piece &piece) const
    {
        QByteArray bytes = m_bytes.sliced(piece.range.begin, piece.range.length()).toByteArray();
        if (piece.strayCr)
            bytes += '\r';
        return bytes;
    }

    script::ByteRange inLine(qsizetype begin, qsizetype end) const
    {
        // pieceBytes may append a stray CR past the line's bytes, so ranges counted over that text
        // are capped at the line's length.
        return {std::min(begin, m_reading.length), std::min(end, m_reading.length)};
    }

    void showTextPiece(const script::Piece &piece)
    {
        QByteArray text = pieceBytes(piece);
        // A joined piece drops its ";" first, so no Text or Unit event shows it.
        const bool joins = text.endsWith(kJoinMark);
        if (joins)
            text.chop(1);
        const qsizetype begin = piece.range.begin;
        if (!m_state.characterDisplay) {
            add(EventKind::Text, inLine(begin, begin + text.size()), text);
            if (!joins)
                m_state.cursor += m_state.step;
            return;
        }
        // Each unit adds one step to the cursor, a pause too; unjoined "AB" adds three steps in
        // all, the third for the line break.
        for (const CharacterUnit &unit : characterUnits(text)) {
            if (!unit.shown.isEmpty())
                add(EventKind::Unit, inLine(begin + unit.range.begin, begin + unit.range.end), unit.shown);
            m_state.cursor += m_state.step;
        }
        if (!joins) {
            add(EventKind::LineBreak, inLine(begin + text.size(), begin + text.size()));
            m_state.cursor += m_state.step;
        }
    }

    void runCommandPiece(int index, const script::Piece &piece)
    {
        // Saved for stepAtPieceEnd, which may need the step from before an @wmode in this piece.
        const std::int32_t stepBefore = m_state.step;
        const bool barStepBefore = m_state.barStep;
        bool holdsWait = false, wmodeAfterWait = false;
        const script::Command *last = nullptr;
        // The reading lists the whole line's commands, so other pieces' commands are skipped by
        // index. last ends as this piece's final command even when that command does not run or is
        // a remark.
        for (qsizetype at = 0; at < m_reading.commands.size(); ++at) {
            const script::Command &command = m_reading.commands[at];
            if (command.piece != index)
                continue;
            last = &command;
            if (!command.runs || command.id == CommandId::Rem || command.id == CommandId::Remark)
                continue;
            // The state's flag tells whether the command that ran just before, possibly in an
            // earlier piece, was a parenthesised @wait; each running command clears it.
            const bool afterWait = m_state.afterWait;
            m_state.afterWait = false;
            if (command.id == CommandId::Wait) {
                // A @wait whose target bar is below 1 ends the timeline, and the piece then takes
                // no step.
                if (!runWaitCommand(command, int(at)))
                    return;
                // Written without "(" the line steps like any other.
                if (parenthesised(command))
                    holdsWait = m_state.afterWait = true;
                continue;
            }
            // Notes an @wmode that directly follows a parenthesised @wait, for the legacy rule
            // below.
            wmodeAfterWait = wmodeAfterWait || (afterWait && command.id == CommandId::Wmode);
            runCommand(command, int(at));
            if (m_state.ended())
                return;
        }
        const bool legacy = rules::waitLineTakesNoStep(m_state.startup, m_song.strict);
        // There is no step at the piece's end when the piece ends in ";", or when its last
        // command's unclosed "(" took the line end. Under the legacy rule there is also none when
        // the piece held a parenthesised @wait, or an @wmode right after one.
        if (pieceBytes(piece).endsWith(kJoinMark) || (last && takesLineEnd(*last)) ||
            (legacy && (holdsWait || wmodeAfterWait)))
            return;
        m_state.cursor += stepAtPieceEnd(stepBefore, barStepBefore);
    }

    // The step a command line's end takes when @wmode changed it on the way.
    std::int64_t stepAtPieceEnd(std::int32_t stepBefore, bool barStepBefore) const
    {
        // Example: the step is 48, then @wmode sets 96; under this rule, with no bar step before
        // or after, the line's end moves the cursor by 48, not 96.
        if (rules::wmodeLineTakesOldStep(m_state.startup, m_song.strict) && !barStepBefore && !m_state.barStep)
            return stepBefore;
        return m_state.step;
    }

    bool parenthesised(const script::Command &command) const
    {
        const qsizetype after = command.nameRange.end;
        return after < m_bytes.size() && m_bytes[after] == '(';
    }

    // A command whose "(" is never closed takes the line's end into its
    // arguments.
    bool takesLineEnd(const script::Command &command) const
    {
        const script::ByteRange range = command.range;
        // For example, "@wait(2" is parenthesised but not closed by ")", so it takes the line end.
        return parenthesised(command) && !(range.end > range.begin && m_bytes[range.end - 1] == ')');
    }

    bool runWaitCommand(const script::Command &command, int index)
    {
        const script::CommandValues values = script::valuesOf(command);
        const std::int64_t bar = waitTargetBar(m_state, values);
        if (bar < 1) {
            endTimeline(EndReason::Hang, command.range, hangMessage(bar, m_state.offset));
            return false;
        }
        runWait(m_song, m_state, values);
        // The wait pointed before the moment already reached; the cursor it set is recorded as the
        // target.
        if (m_state.cursor < m_state.reached)
            m_outcome.waitsBehind.append(WaitBehind{m_lineNumber, command.range, m_state.cursor, m_state.reached});
        addCommand(command, index);
        return true;
    }

    void runCommand(const script::Command &command, int index)
    {
        const script::CommandValues values = script::valuesOf(command);
        // Only these commands change the state here; the others are only recorded.
        switch (command.id) {
        case CommandId::Rest:
            runRest(m_song, m_state, values);
            break;
        case CommandId::End:
            runEnd(m_song, m_state);
            break;
        case CommandId::Wmode:
            runWmode(m_song, m_state, values);
            break;
        case CommandId::Offset:
            m_state.offset = values[0];
            break;
        case CommandId::Startup:
            m_state.startup = values[0];
            break;
        default:
            break;
        }
        // The event is added after the state change, so it carries the tick the command left, and
        // a @fade's steps are counted from that tick.
        const std::int64_t tick = addCommand(command, index);
        if (command.id == CommandId::Fade)
            addFadeSteps(command, index, fadeStepTicks(m_song, values, tick));
        // @stop keeps its own event, then ends the timeline.
        if (command.id == CommandId::Stop)
            endTimeline(EndReason::Stop, command.range,
                        QStringLiteral("@stop で曲が終わるため、これより後は実行されません。"));
    }

    std::int64_t addCommand(const script::Command &command, int index)
    {
        return add(EventKind::Command, command.range, {}, index, command.id);
    }

    void addFadeSteps(const script::Command &command, int index, const QList<std::int64_t> &ticks)
    {
        // Fade steps bypass add, so they neither move the reached moment nor make the line count
        // as running. They are numbered from 1 and only raise lastFadeStep.
        for (int step = 0; step < ticks.size(); ++step) {
            m_outcome.lastFadeStep = std::max(m_outcome.lastFadeStep, ticks[step]);
            if (m_events)
                m_events->append(Event{ticks[step], m_song.timing.tempoMap.secondsAt(ticks[step]), m_lineNumber,
                                       EventKind::FadeStep, command.range, {}, index, command.id, step + 1});
        }
    }

    static bool runsWhilePlaying(EventKind kind, script::CommandId id)
    {
        // Text, units and line breaks always run while playing; a command runs only when the
        // player rules say so.
        return kind != EventKind::Command || rules::runsWhilePlaying(id);
    }

    // An event at the moment the script has reached; returns its tick. Only
    // what runs while playing holds the lines after it back.
    std::int64_t add(EventKind kind, script::ByteRange range, const QByteArray &shown = {}, int command = -1,
                     script::CommandId id = script::CommandId::Unknown)
    {
        const std::int64_t tick = m_state.now();
        if (runsWhilePlaying(kind, id)) {
            m_state.reached = tick;
            // On the first running event the line's tick becomes the earlier of that event and any
            // timing command before it; later events leave the tick alone.
            if (!m_runsSomething)
                m_outcome.tick = std::min(m_lowestTimingCommand, tick);
            m_runsSomething = true;
        } else if (!m_runsSomething) {
            // Timing commands after the first running event do not affect the line's tick.
            m_lowestTimingCommand = std::min(m_lowestTimingCommand, tick);
        }
        if (m_events)
            m_events->append(Event{tick, m_song.timing.tempoMap.secondsAt(tick), m_lineNumber, kind, range, shown,
                                   command, id, 0});
        return tick;
    }

    // Each timing command stands no later than what follows it up to the
    // next event that runs, or than where the next line stands when no
    // such event follows in the line (player_rules.h).
    void placeTimingCommands(qsizetype firstEvent)
    {
        // Walking back from the line's end, bound is the tick of the nearest later non-fade event,
        // or nextLineTick past the last one. For example, a command at 960 before text at 720
        // moves to 720, and its seconds are recomputed. Fade steps neither move nor set the bound.
        std::int64_t bound = m_nextLineTick;
        for (qsizetype at = m_events->size() - 1; at >= firstEvent; --at) {
            Event &event = (*m_events)[at];
            if (event.kind == EventKind::FadeStep)
                continue;
            if (!runsWhilePlaying(event.kind, event.commandId) && event.tick > bound) {
                event.tick = bound;
                event.seconds = m_song.timing.tempoMap.secondsAt(bound);
            }
            bound = event.tick;
        }
    }

    void endTimeline(EndReason reason, script::ByteRange range, const QString &message)
    {
        // Records the end both in the caller's shared state, which the following lines also see,
        // and in the outcome, with this line, the range, the current tick and the message.
        m_state.end = reason;
        m_outcome.end = TimelineEnd{m_lineNumber, reason, range, m_state.now(), message};
    }

    const SongContext &m_song;
    TimingState &m_state;
    int m_lineNumber;
    QByteArrayView m_bytes;
    // Null when only the state and outcome are wanted; every append checks it.
    QList<Event> *m_events;
    std::int64_t m_nextLineTick;
    script::LineReading m_reading;
    LineOutcome m_outcome;
    // Whether anything of the line runs while playing yet, and the
    // earliest timing command before that.
    bool m_runsSomething = false;
    // Stays kNeverRuns until a timing command appears before anything runs.
    std::int64_t m_lowestTimingCommand = kNeverRuns;
};

} // namespace

LineOutcome timeLine(const SongContext &song, TimingState &state, int lineNumber, QByteArrayView bytes,
                     script::LineEnd lineEnd, QList<Event> *events, std::int64_t nextLineTick)
{
    // A fresh timer per call, so no outcome or reading carries over between lines.
    return LineTimer(song, state, lineNumber, bytes, events, nextLineTick).run(lineEnd);
}

} // namespace timeline
