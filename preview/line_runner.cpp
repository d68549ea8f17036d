/*
 * Runs a script line on a Screen through one CommandRunner per call. runLine walks the reading's
 * pieces in order, runs the commands that are marked to run and shows the text pieces, and returns
 * the work added on the way. runLineSteps reaches the same commands by index and the same text
 * pieces by byte position, and it adds no work. startScreen gives a new screen its startup picture
 * before any line runs.
 */
#include "line_runner.h"

#include "command_runner.h"
#include "line_reader.h"

#include <algorithm>
#include <optional>

namespace preview {
namespace {

// Rough costs in the units of runLine's result, measured on the benchmark
// scripts; they only need to keep the stretches between kept screens short.
constexpr std::int64_t kLineWork = 150;
constexpr std::int64_t kTextByteWork = 8;

// A text piece's bytes as a player shows them: a CR that ends no line is
// part of the text.
QByteArray pieceText(const script::Piece &piece, QByteArrayView bytes)
{
    // Both ends are clamped to the size of the bytes, so a piece that reaches past them yields
    // only what is there. For example, range 5..20 on 12 bytes gives bytes 5 to 11.
    const qsizetype begin = std::min(piece.range.begin, bytes.size());
    QByteArray text = bytes.sliced(begin, std::min(piece.range.end, bytes.size()) - begin).toByteArray();
    if (piece.strayCr)
        text += '\r';
    return text;
}

// The text piece that holds the byte; an empty piece holds its own start.
std::optional<script::Piece> textPieceAt(const script::LineReading &reading, qsizetype at)
{
    for (int index = 0; index < reading.pieceCount(); ++index) {
        const script::Piece piece = reading.piece(index);
        // Only non-command pieces match. Because of the max, an empty piece 7..7 still holds byte
        // 7, so a step that points at it finds it.
        if (piece.kind != script::LineKind::Command && piece.range.begin <= at &&
            at < std::max(piece.range.end, piece.range.begin + 1))
            return piece;
    }
    return std::nullopt;
}

} // namespace

Screen startScreen(const PictureShelf *pictures)
{
    Screen screen;
    CommandRunner(screen, -1, pictures).showStartupPicture();
    return screen;
}

std::int64_t runLine(Screen &screen, int lineNumber, const script::LineReading &reading, QByteArrayView bytes,
                     const PictureShelf *pictures)
{
    const int pieces = reading.pieceCount();
    // A line with no pieces opens no runner and costs only the fixed blank-line work.
    if (pieces == 0)
        return kBlankLineWork;
    CommandRunner run(screen, lineNumber, pictures);
    run.addWork(kLineWork);
    for (int index = 0; index < pieces; ++index) {
        const script::Piece piece = reading.piece(index);
        if (piece.kind == script::LineKind::Command) {
            // A command piece scans all of the reading's commands in their order and runs only
            // those that belong to this piece index and run in a player.
            for (const script::Command &command : reading.commands) {
                if (command.piece == index && command.runs)
                    run.run(command);
            }
            continue;
        }
        const QByteArray text = pieceText(piece, bytes);
        run.showText(text);
        // The charge grows with the piece's length plus one line of columns. For example, a
        // 10-byte piece adds 8 × (10 + kTextColumns).
        run.addWork(kTextByteWork * (text.size() + kTextColumns));
    }
    return run.work();
}

void runLineSteps(Screen &screen, int lineNumber, const script::LineReading &reading, QByteArrayView bytes,
                  const QList<LineStep> &steps, const PictureShelf *pictures)
{
    CommandRunner run(screen, lineNumber, pictures);
    for (const LineStep &step : steps) {
        switch (step.kind) {
        case LineStep::Kind::Command:
            // An index outside the reading's commands is ignored rather than run.
            if (step.at >= 0 && step.at < reading.commands.size() && reading.commands[step.at].runs)
                run.run(reading.commands[step.at]);
            break;
        case LineStep::Kind::Text:
            if (const std::optional<script::Piece> piece = textPieceAt(reading, step.at))
                run.showText(pieceText(*piece, bytes));
            break;
        case LineStep::Kind::Characters: {
            const std::optional<script::Piece> piece = textPieceAt(reading, step.at);
            // When no text piece holds that byte, the characters are still shown, with an empty
            // piece text.
            run.showCharacters(piece ? pieceText(*piece, bytes) : QByteArray(), step.characters);
            break;
        }
        case LineStep::Kind::LineBreak:
            run.showLineEnd();
            break;
        }
    }
}

} // namespace preview
