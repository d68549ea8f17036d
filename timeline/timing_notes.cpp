#include "timing_notes.h"

#include "script_timeline.h"

namespace timeline {
namespace {

// "3 小節目 2 拍目", and the ticks past the beat where there are any.
QString momentText(const BarBeat &at)
{
    const QString beat = QStringLiteral("%1 小節目 %2 拍目").arg(at.bar).arg(at.beat);
    return at.tickInBeat == 0 ? beat : beat + QStringLiteral("の %1 ﾃｨｯｸ後").arg(at.tickInBeat);
}

} // namespace

QList<script::Problem> timingNotes(const ScriptTimeline &timeline)
{
    QList<script::Problem> notes;
    for (const WaitBehind &wait : timeline.waitsBehind()) {
        const QString reached = momentText(timeline.barBeatAt(wait.reached));
        notes.append(script::Problem{
            wait.line, wait.range, script::ProblemKind::WaitBehindTimeReached,
            QStringLiteral("この @wait は %1を指しますが、スクリプトはすでに %2まで進んでいます。"
                           "プレーヤーは時刻を戻さないため、この後の行は時刻がそこを過ぎるまで "
                           "%2にまとめて表示されます。")
                .arg(momentText(timeline.barBeatAt(wait.target)), reached),
            script::Severity::Note, std::nullopt});
    }
    return notes;
}

} // namespace timeline
