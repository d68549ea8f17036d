#include "screen_preview_pane.h"

#include "cp932.h"
#include "player_choices.h"
#include "profile.h"
#include "screen_moment.h"
#include "screen_picture.h"
#include "screen_picture_view.h"
#include "script_pictures.h"
#include "script_problems.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <tuple>

namespace narumo {
namespace {

const QString kSection = QStringLiteral("VIEW");
const QString kShownKey = QStringLiteral("preview");
const QString kFittedKey = QStringLiteral("previewFitted");

// The work (about nanoseconds) of one slice of running ahead while the
// program is idle: short enough that typing never waits for it.
constexpr std::int64_t kRunAheadSlice = 4'000'000;

// How many of the commands that the preview does not draw are named: the
// pictures a player does not show either, and extension commands.
constexpr qsizetype kNotDrawnListed = 8;

// The items of the page choice, in their order.
enum PageItem { DisplayPage, FrontPage, BackPage };

QString paletteText(const preview::PaletteColour &colour)
{
    return QStringLiteral("%1%2%3").arg(colour.red, 0, 16).arg(colour.green, 0, 16).arg(colour.blue, 0, 16);
}

QLabel *statusLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// What of the running line has run, as the screen runs it.
QList<preview::LineStep> lineSteps(const QList<timeline::Event> &events)
{
    using Kind = preview::LineStep::Kind;
    QList<preview::LineStep> steps;
    for (const timeline::Event &event : events) {
        switch (event.kind) {
        case timeline::EventKind::Command:
            steps.append({Kind::Command, event.command, {}});
            break;
        case timeline::EventKind::Text:
            steps.append({Kind::Text, event.range.begin, {}});
            break;
        case timeline::EventKind::Unit:
            steps.append({Kind::Characters, event.range.begin, event.shown});
            break;
        case timeline::EventKind::LineBreak:
            steps.append({Kind::LineBreak, 0, {}});
            break;
        case timeline::EventKind::FadeStep:
            break;
        }
    }
    return steps;
}

// Whether two moments show the same screen.
bool showSame(const PlayedMoment &a, const PlayedMoment &b)
{
    const auto fadeAt = [](const PlayedMoment &moment) {
        return moment.fadeStep ? std::tuple(moment.fadeStep->line, moment.fadeStep->range.begin, moment.fadeStep->fadeStep)
                               : std::tuple(-1, qsizetype(0), 0);
    };
    return a.runningLine == b.runningLine && a.lastWholeLine == b.lastWholeLine &&
           a.shownOfRunningLine.size() == b.shownOfRunningLine.size() && fadeAt(a) == fadeAt(b);
}

} // namespace

ScreenPreviewPane::ScreenPreviewPane(ScriptProblems *problems, QPlainTextEdit *view, Profile &profile,
                                     TimelineSource timeline, QWidget *parent)
    : QDockWidget(QStringLiteral("画面プレビュー"), parent)
    , m_view(view)
    , m_profile(profile)
    , m_timeline(std::move(timeline))
    , m_pictures(new ScriptPictures(problems, view->document(), this))
    , m_history(problems->reading(),
                [document = view->document()](int line) {
                    return cp932::encode(document->findBlockByNumber(line).text());
                })
    , m_picture(new ScreenPictureView)
    , m_pageChoice(new QComboBox)
    , m_sizeChoice(new QComboBox)
    , m_choicesButton(new QToolButton)
    , m_lineStatus(statusLabel(nullptr))
    , m_pointerStatus(statusLabel(nullptr))
    , m_notDrawn(statusLabel(nullptr))
{
    setObjectName(QStringLiteral("screenPreviewPane"));
    toggleViewAction()->setText(QStringLiteral("画面プレビュー(&R)"));
    toggleViewAction()->setStatusTip(QStringLiteral("カーソル行までを実行した画面の表示/非表示"));

    m_pageChoice->addItems({QStringLiteral("表示中の画面"), QStringLiteral("表 (0)"), QStringLiteral("裏 (1)")});
    m_pageChoice->setToolTip(QStringLiteral("表示するグラフィック画面"));
    m_sizeChoice->addItems({QStringLiteral("ウィンドウに合わせる"), QStringLiteral("等倍")});
    m_sizeChoice->setToolTip(QStringLiteral("プレビューの大きさ"));
    auto *pageLabel = new QLabel(QStringLiteral("画面(&G):"));
    pageLabel->setBuddy(m_pageChoice);
    auto *sizeLabel = new QLabel(QStringLiteral("大きさ(&Z):"));
    sizeLabel->setBuddy(m_sizeChoice);

    // Where players differ from one another, the author should know which
    // one the picture follows: told on a button of its own, since over the
    // picture, where the mouse rests to read coordinates, a long tip would
    // hide what it is pointing at.
    const QString playerChoices = QStringLiteral("プレーヤーによって異なる所は、次のように描いています。\n・") +
                                  preview::playerChoices().join(QStringLiteral("\n・"));
    m_choicesButton->setText(QStringLiteral("ⓘ"));
    m_choicesButton->setAutoRaise(true);
    m_choicesButton->setToolTip(playerChoices);
    m_choicesButton->setAccessibleName(QStringLiteral("プレーヤーによる違い"));
    connect(m_choicesButton, &QToolButton::clicked, this, [this, playerChoices] {
        QToolTip::showText(m_choicesButton->mapToGlobal(QPoint(0, m_choicesButton->height())), playerChoices,
                           m_choicesButton);
    });
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_picture);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    m_notDrawn->setWordWrap(true);
    m_notDrawn->hide();

    auto *choices = new QHBoxLayout;
    choices->addWidget(pageLabel);
    choices->addWidget(m_pageChoice);
    choices->addSpacing(12);
    choices->addWidget(sizeLabel);
    choices->addWidget(m_sizeChoice);
    choices->addStretch();
    choices->addWidget(m_choicesButton);
    auto *status = new QHBoxLayout;
    status->addWidget(m_lineStatus);
    status->addStretch();
    status->addWidget(m_pointerStatus);

    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addLayout(choices);
    layout->addWidget(scroll, 1);
    layout->addLayout(status);
    layout->addWidget(m_notDrawn);
    setWidget(content);

    const bool fitted = m_profile.readInt(kSection, kFittedKey, 1) != 0;
    m_sizeChoice->setCurrentIndex(fitted ? 0 : 1);
    scroll->setWidgetResizable(fitted);
    m_picture->setFitted(fitted);
    connect(m_sizeChoice, &QComboBox::currentIndexChanged, this, [this, scroll](int index) {
        const bool fitted = index == 0;
        scroll->setWidgetResizable(fitted);
        m_picture->setFitted(fitted);
        m_profile.writeInt(kSection, kFittedKey, fitted ? 1 : 0);
    });
    connect(m_pageChoice, &QComboBox::currentIndexChanged, this, &ScreenPreviewPane::refresh);
    connect(m_picture, &ScreenPictureView::pointed, this, &ScreenPreviewPane::showPointer);

    // A burst of changes (a paste, a caret moved by a held key) is drawn
    // once, when the event loop comes round.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ScreenPreviewPane::refresh);
    // While the program is idle, the script is run on ahead of the caret
    // in slices, keeping screens on the way, so that a jump far down it
    // (Ctrl+End after opening, or after an edit near the top) finds a kept
    // screen near.
    m_runAheadTimer.setInterval(0);
    connect(&m_runAheadTimer, &QTimer::timeout, this, &ScreenPreviewPane::runAhead);
    connect(problems, &ScriptProblems::linesReplaced, this, [this](int first) {
        m_history.forgetFrom(first);
        scheduleRefresh();
    });
    connect(view, &QPlainTextEdit::cursorPositionChanged, this, &ScreenPreviewPane::scheduleRefresh);
    connect(m_pictures, &ScriptPictures::shelfChanged, this, [this](int firstChangedLine) {
        m_history.setPictures(m_pictures->shelf(), firstChangedLine);
        if (firstChangedLine != preview::PictureShelf::kNoChange)
            scheduleRefresh();
    });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            scheduleRefresh();
    });
    // Only the user's opening and closing counts: the pane also goes when
    // the window is taken down, and that must not be remembered.
    connect(toggleViewAction(), &QAction::toggled, this, [this](bool shown) {
        if (window()->isVisible())
            m_profile.writeInt(kSection, kShownKey, shown ? 1 : 0);
    });
}

void ScreenPreviewPane::restoreFromSettings()
{
    setVisible(m_profile.readInt(kSection, kShownKey, 0) != 0);
}

void ScreenPreviewPane::scheduleRefresh()
{
    // A closed pane runs nothing; it catches up when it opens.
    if (isVisible())
        m_refreshTimer.start();
}

void ScreenPreviewPane::runAhead()
{
    if (!isVisible() || !m_history.runAhead(kRunAheadSlice))
        m_runAheadTimer.stop();
}

int ScreenPreviewPane::pageShown() const
{
    switch (m_pageChoice->currentIndex()) {
    case FrontPage:
        return 0;
    case BackPage:
        return 1;
    default:
        return m_shown.displayPage;
    }
}

void ScreenPreviewPane::showPlayedMoment(const PlayedMoment &moment)
{
    // Playback tells its moment sixty times a second; the picture is drawn
    // again only when something more is shown.
    const bool same = m_moment && showSame(*m_moment, moment);
    m_moment = moment;
    if (!same && isVisible())
        refresh();
}

void ScreenPreviewPane::followCaret()
{
    m_moment.reset();
    scheduleRefresh();
}

void ScreenPreviewPane::setPlaybackPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (m_moment && isVisible())
        refresh();
}

QString ScreenPreviewPane::caption() const { return m_lineStatus->text(); }

void ScreenPreviewPane::refresh()
{
    m_refreshTimer.stop();
    QString line;
    if (m_moment) {
        m_shownLine = m_moment->runningLine;
        m_shown = playedScreen(*m_moment);
        line = (m_paused ? QStringLiteral("一時停止中: %1 行目の画面") : QStringLiteral("再生中: %1 行目の画面"))
                   .arg(m_shownLine + 1);
    } else {
        m_shownLine = m_view->textCursor().blockNumber();
        m_shown = m_history.screenAfter(m_shownLine);
        preview::showAsLineHasRun(m_shown, m_timeline(), m_shownLine);
        line = QStringLiteral("%1 行目までの画面").arg(m_shownLine + 1);
    }
    m_picture->setPicture(screenPicture(m_shown, pageShown(), m_cellImages));
    if (!m_shown.graphicsOn)
        line += QStringLiteral("（グラフィック画面 OFF）");
    m_lineStatus->setText(line);
    showNotDrawn();
    showPointer(m_pointer);
    m_runAheadTimer.start();
}

preview::Screen ScreenPreviewPane::playedScreen(const PlayedMoment &moment)
{
    preview::Screen screen = moment.lastWholeLine == moment.runningLine
                                 ? m_history.screenAfter(moment.runningLine)
                                 : m_history.screenPartway(moment.runningLine, lineSteps(moment.shownOfRunningLine));
    preview::showFadeAt(screen, m_timeline(), moment.tick);
    return screen;
}

void ScreenPreviewPane::timingChanged()
{
    // Only a fade's step depends on the timing at rest.
    if (!m_moment && m_shown.lastFade.line >= 0)
        scheduleRefresh();
}

void ScreenPreviewPane::showPointer(std::optional<QPoint> pixel)
{
    m_pointer = pixel;
    if (!pixel) {
        m_pointerStatus->clear();
        return;
    }
    const int colour = m_shown.pages[size_t(pageShown())].pixel(pixel->x(), pixel->y());
    m_pointerStatus->setText(QStringLiteral("X=%1 Y=%2 色=%3 (%4)")
                                 .arg(pixel->x())
                                 .arg(pixel->y())
                                 .arg(colour)
                                 .arg(paletteText(m_shown.palette[size_t(colour)])));
}

void ScreenPreviewPane::showNotDrawn()
{
    // The latest are the ones the picture lacks; older ones were most
    // likely drawn over since.
    const QList<preview::NotDrawn> &all = m_shown.notDrawn;
    const qsizetype first = std::max<qsizetype>(0, all.size() - kNotDrawnListed);
    QStringList items;
    for (qsizetype i = first; i < all.size(); ++i)
        items << QStringLiteral("%1（%2 行目）").arg(cp932::decode(all[i].command)).arg(all[i].line + 1);
    QString text = QStringLiteral("描いていないもの: ") + items.join(QStringLiteral("、"));
    if (first > 0)
        text += QStringLiteral("、ほか %1 件").arg(first);
    m_notDrawn->setText(text);
    m_notDrawn->setVisible(!items.isEmpty());
}

} // namespace narumo
