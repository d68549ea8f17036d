// The margin at the left of the view with the line numbers, counted from
// 1, in the view's font. It places itself over the view's left edge; the
// view makes room for it (widthChanged). Before the numbers it may show a
// column of each line's time (bar:beat), which can be hidden. While the
// song plays it marks the running line, and when that line is out of
// sight, an arrow at the edge it lies beyond.
#pragma once

#include <QWidget>

class QPainter;

#include <functional>

class QPlainTextEdit;

namespace narumo {

class LineNumberMargin : public QWidget {
    Q_OBJECT
public:
    explicit LineNumberMargin(QPlainTextEdit *view);

    // The time of a line (empty for none), and the widest time the script
    // holds now, which sets the column's width.
    using LineTimes = std::function<QString(int line)>;
    void setLineTimes(LineTimes times, std::function<QString()> widest);
    void setTimesShown(bool shown);
    bool timesShown() const { return m_timesShown; }
    // The times changed: the column is drawn again, at its new width.
    void timesChanged() { follow(); }
    // The time shown beside the line, as the column draws it; empty when
    // the column is hidden.
    QString timeShown(int line) const;

    // Room for the largest line number (and the widest time, when the
    // column is shown) and a little space either side.
    int neededWidth() const;
    // Makes room for line numbers up to `count` at once, before a script of
    // that many lines goes in, until told 0: the margin widened after the
    // text is in would make the view lay out every line of it again.
    void expectLines(int count);
    QSize sizeHint() const override { return {neededWidth(), 0}; }

    // The line playback runs, counted from 0, and the colour it is marked
    // in; -1 when nothing plays.
    void setRunningLine(int line, const QColor &color);
    int runningLine() const { return m_runningLine; }
    // Where the running line lies when it is out of sight, as the arrow
    // at the margin's edge shows it.
    enum class Beyond { None, Above, Below };
    Beyond runningLineBeyond() const;

signals:
    void widthChanged(int width);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    int timesWidth() const;
    void paintBeyondArrow(QPainter &painter, Beyond beyond);

    QPlainTextEdit *m_view;
    // Kept rather than asked of the view, which cannot answer while it is
    // taken down and its viewport still sends events.
    QWidget *m_viewport;
    int m_width = 0;
    int m_linesExpected = 0;
    LineTimes m_times;
    std::function<QString()> m_widestTime;
    bool m_timesShown = false;
    int m_runningLine = -1;
    QColor m_runningLineColor;
};

} // namespace narumo
