// The margin at the left of the view with the line numbers, counted from
// 1, in the view's font. It places itself over the view's left edge; the
// view makes room for it (widthChanged).
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace narumo {

class LineNumberMargin : public QWidget {
    Q_OBJECT
public:
    explicit LineNumberMargin(QPlainTextEdit *view);

    // Room for the largest line number and a little space either side.
    int neededWidth() const;
    QSize sizeHint() const override { return {neededWidth(), 0}; }

signals:
    void widthChanged(int width);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPlainTextEdit *m_view;
    // Kept rather than asked of the view, which cannot answer while it is
    // taken down and its viewport still sends events.
    QWidget *m_viewport;
    int m_width = 0;
};

} // namespace narumo
