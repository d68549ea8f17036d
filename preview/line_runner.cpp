#include "line_runner.h"

#include "command_runner.h"
#include "line_reader.h"

#include <algorithm>

namespace preview {
namespace {

// Rough costs in the units of runLine's result, measured on the benchmark
// scripts; they only need to keep the stretches between kept screens short.
constexpr std::int64_t kBlankLineWork = 8;
constexpr std::int64_t kLineWork = 150;
constexpr std::int64_t kTextByteWork = 8;

} // namespace

std::int64_t runLine(Screen &screen, int lineNumber, const script::LineReading &reading, QByteArrayView bytes)
{
    const int pieces = reading.pieceCount();
    if (pieces == 0)
        return kBlankLineWork;
    CommandRunner run(screen, lineNumber);
    run.addWork(kLineWork);
    for (int index = 0; index < pieces; ++index) {
        const script::Piece piece = reading.piece(index);
        if (piece.kind == script::LineKind::Command) {
            for (const script::Command &command : reading.commands) {
                if (command.piece == index && command.runs)
                    run.run(command);
            }
            continue;
        }
        const qsizetype begin = std::min(piece.range.begin, bytes.size());
        QByteArray text = bytes.sliced(begin, std::min(piece.range.end, bytes.size()) - begin).toByteArray();
        if (piece.strayCr)
            text += '\r';
        run.showText(text);
        run.addWork(kTextByteWork * (text.size() + kTextColumns));
    }
    return run.work();
}

} // namespace preview
