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

ScriptPrintout::ScriptPrintout(const FontSettings &font, int tabStopColumns)
    : m_font(font)
    , m_tabStopColumns(tabStopColumns)
{
}

bool ScriptPrintout::print(const QStringList &lines, QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    // The same point size as on screen, at the printer's resolution.
    const QFont font = m_font.toFont(printer.resolution());
    const QFontMetricsF metrics(font, &printer);
    const qreal rowHeight = metrics.lineSpacing();
    const QRectF area = textArea(printer);
    const qreal pageWidth = area.width();
    const int rowsPerPage = std::max(1, int(std::floor(area.height() / rowHeight)) - kFooterRows);

    QTextOption option;
    option.setTabStopDistance(
        tabStopForLayout(m_tabStopColumns * metrics.horizontalAdvance(u'0'), font, printer));
    // A break may fall between any two characters, never inside one: a
    // double-byte character is one character here, and its spelling
    // marker stays with it.
    option.setWrapMode(QTextOption::WrapAnywhere);

    // One line of the script at a time, so that a long script is never
    // laid out whole; a full page goes out with its number at the foot.
    painter.setFont(font);
    int page = 1;
    int row = 0;
    const auto finishPage = [&] {
        const QRectF foot(area.left(), area.bottom() - rowHeight, pageWidth, rowHeight);
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, QString::number(page));
    };
    for (const QString &text : lines) {
        QTextLayout layout(text, font, &printer);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(pageWidth);
        layout.endLayout();
        for (int index = 0; index < layout.lineCount(); ++index, ++row) {
            if (row == rowsPerPage) {
                finishPage();
                if (!printer.newPage())
                    return false;
                ++page;
                row = 0;
            }
            const QTextLine line = layout.lineAt(index);
            // Every row on the same baseline grid, whichever face drew it.
            const QPointF baseline(0, row * rowHeight + metrics.ascent());
            line.draw(&painter, area.topLeft() + baseline - QPointF(line.x(), line.y() + line.ascent()));
        }
    }
    finishPage();
    return painter.end() && printer.printerState() != QPrinter::Error
        && printer.printerState() != QPrinter::Aborted;
}

bool printScript(const QTextDocument &script, const Profile &profile, QPrinter &printer)
{
    QStringList lines;
    for (QTextBlock block = script.begin(); block.isValid(); block = block.next())
        lines << block.text();
    return ScriptPrintout(FontSettings::read(profile), kTabStopColumns).print(lines, printer);
}

} // namespace narumo
