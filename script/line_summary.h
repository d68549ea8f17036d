// What the reading of a whole script keeps of each line: its shape, its
// problems, and the few commands whose effect reaches the lines after it.
// A script of a million lines holds a million of these, so a plain line
// costs 16 bytes; anything a line needs beyond its shape (its parsed
// commands and arguments included) is read again from its bytes on demand.
#pragma once

#include "line_reader.h"

#include <cstdint>
#include <memory>

namespace script {

// A command that changes how the lines after it read: @offset moves the
// bar that a @wait names, @wmode switches the display mode, and a @wait
// before the first bar hangs players. The picture commands (@mag, @pload,
// @path, @startup) are kept too, so that the lines that look for pictures
// are found without reading every line again.
struct ContextCommand {
    CommandId id = CommandId::Unknown;
    std::int32_t piece = 0;
    std::int32_t begin = 0, end = 0; // the command's bytes in the line
    // @offset's offset and @wait's bar; for @wmode the display mode it sets
    // (0 a line at a time, 1 a character at a time), or -1 to keep it.
    std::int32_t value = 0;
    ByteRange range() const { return {begin, end}; }
};

class LineSummary {
public:
    LineSummary() = default;
    explicit LineSummary(LineReading &&reading);

    LineKind kind() const { return m_kind; }
    LineEnd lineEnd() const { return m_lineEnd; }
    void setLineEnd(LineEnd end) { m_lineEnd = end; }
    qsizetype length() const { return m_length; }
    bool endsScript() const { return m_endsScript; }
    bool bytesAfterEnd() const { return m_bytesAfterEnd; }

    // In line and byte order: the line's own, then those that depend on
    // the lines before it.
    const QList<Problem> &problems() const;
    // Only a line that has context commands or lyric marks gains problems
    // from the lines before it.
    QList<Problem> *changeableProblems() { return m_details ? &m_details->problems : nullptr; }

    const QList<ContextCommand> &contextCommands() const;
    LyricMarkSpans lyricSpans() const { return m_details ? m_details->lyricSpans : LyricMarkSpans{}; }

    int pieceCount() const;
    Piece piece(int index) const;

private:
    // What few lines have, kept apart.
    struct Details {
        QList<Problem> problems;
        QList<ContextCommand> contextCommands;
        QList<Piece> cutPieces;
        LyricMarkSpans lyricSpans;
    };
    std::unique_ptr<Details> m_details;
    std::int32_t m_length = 0;
    LineKind m_kind = LineKind::Blank;
    LineEnd m_lineEnd = LineEnd::CrLf;
    bool m_endsScript = false;
    bool m_bytesAfterEnd = false;
};

} // namespace script
