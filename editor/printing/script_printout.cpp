#include "script_printout.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace narumo {
namespace {

// Rows kept free at the foot of a page: a blank one, then the page number.
constexpr int kFooterRows = 2;
// White paper around the text, unless the printer cannot print as near to
// the edge as that anyway.
constexpr qreal kPaperMarginMillimetres = 20;

// Where the text goes, in the coordinates of a painter on the printer
// (whose origin is the corner of the printable area).
QRectF textArea(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const int resolution = printer.resolution();
    const QRectF paper = layout.fullRectPixels(resolution);
    const QRectF printable = layout.paintRectPixels(resolution);
    const qreal margin = kPaperMarginMillimetres / 25.4 * resolution;
    const QRectF area = paper.adjusted(margin, margin, -margin, -margin).intersected(printable);
    return area.translated(-printable.topLeft());
}

// Text layout takes tab stops in the screen's pixels and scales them to the
// device it lays out for; this is the distance to give for `deviceDistance`
// in the printer's own pixels. Measured, as the scale is the layout's own.
qreal tabStopForLayout(qreal deviceDistance, const QFont &font, QPrinter &printer)
{
    constexpr qreal kProbe = 1000;
    QTextOption option;
    option.setTabStopDistance(kProbe);
    QTextLayout probe(QStringLiteral("\t"), font, &printer);
    probe.setTextOption(option);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLineWidth(kProbe * 1000); // room for any scale
    const qreal laidOut = line.naturalTextWidth();
    probe.endLayout();
    return laidOut > 0 ? deviceDistance * kProbe / laidOut : deviceDistance;
}

} // namespace

PageChoice PageChoice::of(const QPrinter &printer)
{
    PageChoice choice;
    if (printer.printRange() == QPrinter::PageRange)
        choice.pages = printer.pageRanges();
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    choice.copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    choice.collateCopies = printer.collateCopies();
    return choice;
}

QList<int> PageChoice::pagesToDraw(int pageCount) const
{
    QList<int> chosen;
    for (int page = 1; page <= pageCount; ++page)
        if (pages.isEmpty() || pages.contains(page))
            chosen << page;
    if (lastPageFirst)
        std::reverse(chosen.begin(), chosen.end());
    QList<int> drawn;
    const int times = std::max(1, copies);
    if (collateCopies) {
        for (int copy = 0; copy < times; ++copy)
            drawn << chosen;
    } else {
        for (int page : std::as_const(chosen))
            drawn << QList<int>(times, page);
    }
    return drawn;
}

// The printout on one printer: its geometry, and where each page starts.
// Only one line of the script is laid out at a time, so that a long script
// is never laid out whole; a page is drawn by laying out its lines again.
class ScriptPrintout::Pages {
public:
    Pages(const FontSettings &font, int tabStopColumns, const QStringList &lines, QPrinter &printer)
        : m_lines(lines)
        , m_printer(printer)
        // The same point size as on screen, at the printer's resolution.
        , m_font(font.toFont(printer.resolution()))
        , m_metrics(m_font, &printer)
        , m_rowHeight(m_metrics.lineSpacing())
        , m_area(textArea(printer))
        , m_rowsPerPage(std::max(1, int(std::floor(m_area.height() / m_rowHeight)) - kFooterRows))
    {
        m_option.setTabStopDistance(
            tabStopForLayout(tabStopColumns * m_metrics.horizontalAdvance(u'0'), m_font, printer));
        // A break may fall between any two characters, never inside one: a
        // double-byte character is one character here, and its spelling
        // marker stays with it.
        m_option.setWrapMode(QTextOption::WrapAnywhere);

        int row = 0;
        m_starts.push_back({0, 0});
        for (int line = 0; line < m_lines.size(); ++line) {
            QTextLayout layout(m_lines[line], m_font, &m_printer);
            layOut(layout);
            for (int rowOfLine = 0; rowOfLine < layout.lineCount(); ++rowOfLine, ++row) {
                if (row == m_rowsPerPage) {
                    m_starts.push_back({line, rowOfLine});
                    row = 0;
                }
            }
        }
    }

    int count() const { return int(m_starts.size()); }

    // Draws page `page` (from 1) with its number at the foot.
    void draw(int page, QPainter &painter) const
    {
        const Start from = m_starts[std::size_t(page - 1)];
        const Start to = page < count() ? m_starts[std::size_t(page)] : Start{int(m_lines.size()), 0};
        painter.setFont(m_font);
        int row = 0;
        for (int line = from.line; line < m_lines.size() && (line < to.line || (line == to.line && to.row > 0));
             ++line) {
            QTextLayout layout(m_lines[line], m_font, &m_printer);
            layOut(layout);
            const int first = line == from.line ? from.row : 0;
            const int last = line == to.line ? to.row : layout.lineCount();
            for (int index = first; index < last; ++index, ++row) {
                const QTextLine text = layout.lineAt(index);
                // Every row on the same baseline grid, whichever face drew it.
                const QPointF baseline(0, row * m_rowHeight + m_metrics.ascent());
                text.draw(&painter, m_area.topLeft() + baseline - QPointF(text.x(), text.y() + text.ascent()));
            }
        }
        const QRectF foot(m_area.left(), m_area.bottom() - m_rowHeight, m_area.width(), m_rowHeight);
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, QString::number(page));
    }

private:
    // The first line on a page, and its first row there (a long line may
    // run over from the page before).
    struct Start {
        int line;
        int row;
    };

    void layOut(QTextLayout &layout) const
    {
        layout.setTextOption(m_option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(m_area.width());
        layout.endLayout();
    }

    const QStringList &m_lines;
    QPrinter &m_printer;
    QFont m_font;
    QFontMetricsF m_metrics;
    qreal m_rowHeight;
    QRectF m_area;
    int m_rowsPerPage;
    QTextOption m_option;
    std::vector<Start> m_starts;
};

ScriptPrintout::ScriptPrintout(const FontSettings &font, int tabStopColumns)
    : m_font(font)
    , m_tabStopColumns(tabStopColumns)
{
}

int ScriptPrintout::pageCount(const QStringList &lines, QPrinter &printer) const
{
    return Pages(m_font, m_tabStopColumns, lines, printer).count();
}

bool ScriptPrintout::print(const QStringList &lines, QPrinter &printer, const PageChoice &choice) const
{
    const Pages pages(m_font, m_tabStopColumns, lines, printer);
    const QList<int> drawn = choice.pagesToDraw(pages.count());
    if (drawn.isEmpty())
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        pages.draw(drawn[i], painter);
    }
    return painter.end() && printer.printerState() != QPrinter::Error
        && printer.printerState() != QPrinter::Aborted;
}

QStringList linesOf(const QTextDocument &script)
{
    QStringList lines;
    for (QTextBlock block = script.begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

bool printScript(const QTextDocument &script, const Profile &profile, QPrinter &printer, const PageChoice &choice)
{
    return ScriptPrintout(FontSettings::read(profile), kTabStopColumns).print(linesOf(script), printer, choice);
}

} // namespace narumo
