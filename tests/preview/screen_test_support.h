// Runs small scripts on a fresh screen and shows parts of it as text, so
// that a test compares a region with the picture it expects.
#pragma once

#include "cp932.h"
#include "line_runner.h"
#include "screen.h"
#include "script_reading.h"

#include <QStringList>

namespace preview_test {

// A script's lines and their reading, run from the start screen.
class ScriptRun {
public:
    explicit ScriptRun(const QByteArray &script) { setScript(script); }

    void setScript(const QByteArray &script)
    {
        m_lines.clear();
        for (QByteArrayView line : script::splitLines(script))
            m_lines.append(line.toByteArray());
        m_reading.readScript(script);
    }

    // Lines [first, first + removed) give way to `lines`.
    void replaceLines(int first, int removed, const QList<QByteArray> &lines)
    {
        m_lines.remove(first, removed);
        QList<QByteArrayView> views;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            m_lines.insert(first + i, lines[i]);
            views.append(lines[i]);
        }
        m_reading.replaceLines(first, removed, views);
    }

    const script::ScriptReading &reading() const { return m_reading; }
    QByteArray line(int index) const { return m_lines[index]; }
    int lineCount() const { return int(m_lines.size()); }

    // The screen after lines 0 to `last`, run one by one from the start,
    // with the pictures given (none: no picture is found).
    preview::Screen screenAfter(int last, const preview::PictureShelf *pictures = nullptr) const
    {
        preview::Screen screen = preview::startScreen(pictures);
        for (int index = 0; index <= last && index < lineCount() && m_reading.isRead(index); ++index)
            preview::runLine(screen, index,
                             script::readLine(m_lines[index], index, m_reading.line(index).lineEnd()),
                             m_lines[index], pictures);
        return screen;
    }
    preview::Screen screen() const { return screenAfter(lineCount() - 1); }

private:
    QList<QByteArray> m_lines;
    script::ScriptReading m_reading;
};

inline preview::Screen run(const QByteArray &script)
{
    return ScriptRun(script).screen();
}

inline QByteArray sjis(const char *utf8)
{
    return cp932::encode(QString::fromUtf8(utf8));
}

// The w x h pixels from (x, y): one character per pixel, "." for colour 0
// and a hexadecimal digit for the others.
inline QStringList picture(const preview::GraphicPage &page, int x, int y, int w, int h)
{
    QStringList rows;
    for (int row = y; row < y + h; ++row) {
        QString text;
        for (int column = x; column < x + w; ++column) {
            const int colour = page.pixel(column, row);
            text += colour == 0 ? QChar('.') : QString::number(colour, 16).at(0);
        }
        rows.append(text);
    }
    return rows;
}

inline int countColour(const preview::GraphicPage &page, int colour)
{
    int count = 0;
    for (int y = 0; y < preview::kScreenHeight; ++y) {
        for (int x = 0; x < preview::kScreenWidth; ++x)
            count += page.pixel(x, y) == colour;
    }
    return count;
}

// A row of the text screen as it reads, the blanks at its end left out;
// the right half of a double-byte character is read with its left half.
inline QString textRow(const preview::TextScreen &text, int row)
{
    QByteArray bytes;
    for (int column = 0; column < preview::kTextColumns; ++column) {
        const preview::TextCell &cell = text.cell(column, row);
        if (cell.half == preview::TextCell::Half::Right)
            continue;
        if (cell.half == preview::TextCell::Half::Left)
            bytes += char(cell.code >> 8);
        bytes += char(cell.code & 0xff);
    }
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return cp932::decode(bytes);
}

} // namespace preview_test
