// The status-bar pane with the caret's line (from 1) and column, the
// column in bytes as the file stores the line (from 1).
#pragma once

#include <QLabel>

class QPlainTextEdit;

namespace narumo {

class CaretPositionPane : public QLabel {
    Q_OBJECT
public:
    explicit CaretPositionPane(QPlainTextEdit *view, QWidget *parent = nullptr);

private:
    void follow();

    QPlainTextEdit *m_view;
};

} // namespace narumo
