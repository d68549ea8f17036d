/*
 * Asks for a line number and moves the caret to that line. goToLine() builds the dialog from the
 * document's block count and the caret's 1-based block number, then runs it modally. On OK it puts
 * the cursor at the start of the chosen block and gives focus back to the editor. The spin box's
 * range keeps the answer between 1 and the line count, so findBlockByNumber() always gets a block
 * that exists.
 */
#include "go_to_line_dialog.h"

#include "command_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace narumo {

GoToLineDialog::GoToLineDialog(int lineCount, int currentLine, QWidget *parent)
    : QDialog(parent)
    , m_line(new QSpinBox)
{
    setWindowTitle(QString::fromUtf16(texts::kGoToLineTitle));
    // A count of 0 or less still gives the range 1–1, so the spin box is never empty.
    const int lines = std::max(1, lineCount);
    m_line->setObjectName(QStringLiteral("lineNumber"));
    m_line->setRange(1, lines);
    m_line->setValue(std::clamp(currentLine, 1, lines));
    auto *label = new QLabel(QString::fromUtf16(texts::kGoToLinePrompt).arg(lines));
    label->setBuddy(m_line);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_line, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    setFixedSize(sizeHint());
}

int GoToLineDialog::line() const
{
    return m_line->value();
}

void GoToLineDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Selecting the number lets typed digits replace it.
    m_line->setFocus();
    m_line->selectAll();
}

void goToLine(QPlainTextEdit *view)
{
    QTextDocument *text = view->document();
    // blockNumber() counts from 0, while the dialog counts from 1, so 1 is added here and
    // subtracted again below.
    GoToLineDialog dialog(text->blockCount(), view->textCursor().blockNumber() + 1, view->window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // setTextCursor brings the caret into sight.
    view->setTextCursor(QTextCursor(text->findBlockByNumber(dialog.line() - 1)));
    // Typing goes on in the script, wherever the dialog left the focus.
    view->activateWindow();
    view->setFocus();
}

} // namespace narumo
