/*
 * Turns each @wait that the timeline found pointing behind the moment already reached into a
 * note-level problem on that @wait's line and bytes. The note's Japanese wording gives both
 * moments in the song's bars and beats.
 */
#include "timing_notes.h"

#include "script_timeline.h"

namespace timeline {
namespace {

// "3 小節目 2 拍目", and the ticks past the beat where there are any.
QString momentText(const BarBeat &at)
{
    const QString beat = QStringLiteral("%1 小節目 %2 拍目").arg(at.bar).arg(at.beat);
    // Ticks past the beat are added only when there are some; a moment right on a beat gives just
    // its bar and beat.
    return at.tickInBeat == 0 ? beat : beat + QStringLiteral("の %1 ﾃｨｯｸ後").arg(at.tickInBeat);
}

} // namespace

QString waitBehindMessage(const WaitBehind &wait, const BarGrid &bars)
{
    return QStringLiteral("この @wait は %1を指しますが、スクリプトはすでに %2まで進んでいます。"
                          "プレーヤーは時刻を戻さないため、この後の行は時刻がそこを過ぎるまで "
                          "%2にまとめて表示されます。")
        .arg(momentText(bars.barBeatAt(wait.target)), momentText(bars.barBeatAt(wait.reached)));
}

script::Problem waitBehindNote(const WaitBehind &wait, const QString &message)
{
    return script::Problem{wait.line, wait.range, script::ProblemKind::WaitBehindTimeReached, message,
                           script::Severity::Note, std::nullopt};
}

QList<script::Problem> timingNotes(const ScriptTimeline &timeline)
{
    QList<script::Problem> notes;
    // One note per @wait, in the line order the timeline keeps them in.
    for (const WaitBehind &wait : timeline.waitsBehind())
        notes.append(waitBehindNote(wait, waitBehindMessage(wait, timeline.bars())));
    return notes;
}

} // namespace timeline
