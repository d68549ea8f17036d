#include "status_panes.h"

#include "command_texts.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

namespace narumo {

StatusPanes::StatusPanes(QStatusBar *statusBar)
    : QObject(statusBar)
{
    // An ordinary widget shows while no status prompt does, so the idle
    // text comes back by itself when the prompt is cleared.
    auto *idle = new QLabel(QString::fromUtf16(texts::kIdle));
    idle->setObjectName(QStringLiteral("idlePane"));
    statusBar->addWidget(idle, 1);
    m_kana = addKeyPane(statusBar, texts::kKanaPane);
    m_caps = addKeyPane(statusBar, texts::kCapsPane);
    m_num = addKeyPane(statusBar, texts::kNumPane);
    m_scroll = addKeyPane(statusBar, texts::kScrollPane);
    qApp->installEventFilter(this);
    refresh();
}

QLabel *StatusPanes::addKeyPane(QStatusBar *statusBar, const char16_t *text)
{
    auto *pane = new QLabel;
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    // Wide enough for its text while that is hidden, so panes stay put.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromUtf16(text)) + 8);
    pane->setProperty("paneText", QString::fromUtf16(text));
    statusBar->addPermanentWidget(pane);
    return pane;
}

void StatusPanes::showLockStates(const LockStates &states)
{
    const std::pair<QLabel *, bool> panes[] = {
        {m_kana, states.kana}, {m_caps, states.caps}, {m_num, states.num}, {m_scroll, states.scroll}};
    for (const auto &[pane, on] : panes)
        pane->setText(on ? pane->property("paneText").toString() : QString());
}

void StatusPanes::refresh()
{
    showLockStates(queryLockStates());
}

bool StatusPanes::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        refresh();
        break;
    default:
        break;
    }
    return false;
}

} // namespace narumo
