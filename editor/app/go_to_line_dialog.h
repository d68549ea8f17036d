// The Edit menu's go-to-line dialog: a line number from 1 to the script's
// line count, started at the caret's line with its digits selected, so that
// typing replaces them.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QSpinBox;

namespace narumo {

class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    // Lines and the current line count from 1.
    GoToLineDialog(int lineCount, int currentLine, QWidget *parent = nullptr);

    int line() const;
    QSpinBox *LineBox() const { return m_line; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSpinBox *m_line;
};

// Asks for a line of the view's text and puts the caret at its start, in
// sight; nothing changes when the dialog is cancelled.
void goToLine(QPlainTextEdit *view);

} // namespace narumo
