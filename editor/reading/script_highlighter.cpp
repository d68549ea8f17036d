#include "script_highlighter.h"

#include "byte_columns.h"
#include "cp932.h"
#include "line_reader.h"
#include "profile.h"
#include "script_problems.h"

#include <QAction>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace narumo {
namespace {

const QString kSection = QStringLiteral("VIEW");
const QString kKey = QStringLiteral("colouring");

// A block's user state: whether its colours are those of its text now.
constexpr int kNotColoured = -1;
constexpr int kColoured = 1;

QTextCharFormat coloured(const QColor &colour, bool bold = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// What each character of a line is, as one byte: its colour, and whether
// it is underlined. A line of a million characters costs a megabyte, and
// each distinct format is made once, not once a character.
enum Style : std::uint8_t { Plain, Name, Number, Free, PaletteEntry, LyricMark, kColourCount };
constexpr std::uint8_t kUnderlined = 0x80;

// The formats of a line as laid out while an input method composes in it.
// The composition is laid out inside the line without being text of it:
// its own formats (the underline, the selected segment) stay as the text
// control put them, and the colours of the text after it move past it.
QList<QTextLayout::FormatRange> aroundComposition(const QTextLayout &layout,
                                                  const QList<QTextLayout::FormatRange> &colours)
{
    const int at = layout.preeditAreaPosition();
    const int length = int(layout.preeditAreaText().size());
    if (length == 0)
        return colours;
    const int end = at + length;
    QList<QTextLayout::FormatRange> formats;
    for (QTextLayout::FormatRange range : colours) {
        const int rangeEnd = range.start + range.length;
        if (range.start < at && rangeEnd > at) {
            formats.append({range.start, at - range.start, range.format});
            formats.append({end, rangeEnd - at, range.format});
        } else {
            if (range.start >= at)
                range.start += length;
            formats.append(range);
        }
    }
    // Whatever lies on the composition now is the input method's: the
    // colours never go there.
    for (QTextLayout::FormatRange range : layout.formats()) {
        if (range.start < at || range.start >= end)
            continue;
        range.length = std::min(range.length, end - range.start);
        formats.append(range);
    }
    std::stable_sort(formats.begin(), formats.end(),
                     [](const auto &a, const auto &b) { return a.start < b.start; });
    return formats;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QPlainTextEdit *view, const ScriptProblems *problems, Profile &profile)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_problems(problems)
    , m_profile(profile)
    , m_toggle(new QAction(QStringLiteral("構文の色分け(&C)"), this))
{
    m_toggle->setStatusTip(QStringLiteral("コマンドと歌詞の色分け、問題の下線の表示/非表示"));
    m_toggle->setCheckable(true);
    chooseColours();
    // The desktop may switch between its light and dark palettes.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view->document(), &QTextDocument::contentsChange, this, &ScriptHighlighter::markEdited);
    connect(problems, &ScriptProblems::linesReread, this, &ScriptHighlighter::markLines);
    setOn(m_profile.readInt(kSection, kKey, 1) != 0);
    connect(m_toggle, &QAction::toggled, this, [this](bool on) {
        setOn(on);
        m_profile.writeInt(kSection, kKey, on ? 1 : 0);
    });
}

void ScriptHighlighter::setOn(bool on)
{
    m_toggle->setChecked(on);
    if (on == m_on)
        return;
    m_on = on;
    forgetColours();
    m_viewport->update();
}

bool ScriptHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::PaletteChange) {
        chooseColours();
        forgetColours();
        m_viewport->update();
    } else if (watched == m_view && event->type() == QEvent::InputMethod && m_on) {
        // The text control gives the caret's line the composition's formats
        // in place of its colours, without telling of a change when only
        // the formats change (another segment selected): it is coloured
        // again, around the composition, before it is shown.
        m_view->textCursor().block().setUserState(kNotColoured);
        m_viewport->update();
    } else if (watched == m_viewport && event->type() == QEvent::Paint && m_on) {
        colourShownLines();
    }
    return QObject::eventFilter(watched, event);
}

void ScriptHighlighter::chooseColours()
{
    // Darker shades on a light base, lighter ones on a dark base: each
    // keeps its contrast with the text's background.
    const bool dark = m_view->palette().color(QPalette::Base).lightness() < 128;
    m_name = coloured(dark ? QColor(0x7a, 0xb8, 0xff) : QColor(0x00, 0x33, 0xb3), true);
    m_number = coloured(dark ? QColor(0xff, 0xa6, 0x57) : QColor(0xa3, 0x40, 0x00));
    m_free = coloured(dark ? QColor(0x8f, 0xd6, 0x8f) : QColor(0x1d, 0x6b, 0x1d));
    m_paletteEntry = coloured(dark ? QColor(0x5e, 0xe0, 0xe0) : QColor(0x00, 0x6e, 0x78));
    m_lyricMark = coloured(dark ? QColor(0xf0, 0x8c, 0xe8) : QColor(0xa0, 0x00, 0x8c), true);
    m_problemColour = dark ? QColor(0xff, 0x5c, 0x5c) : QColor(0xd0, 0x00, 0x00);
}

void ScriptHighlighter::forgetColours()
{
    // Lines coloured before lose their colours now when colouring goes
    // off; otherwise they are coloured again as they come into view.
    for (QTextBlock block = m_view->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block.userState() == kNotColoured)
            continue;
        block.setUserState(kNotColoured);
        if (!m_on)
            setFormats(block, {});
    }
}

void ScriptHighlighter::markEdited(int position, int, int added)
{
    if (m_colouring)
        return;
    QTextDocument *document = m_view->document();
    const QTextBlock last = document->findBlock(position + added);
    for (QTextBlock block = document->findBlock(position); block.isValid(); block = block.next()) {
        block.setUserState(kNotColoured);
        if (block == last)
            break;
    }
}

void ScriptHighlighter::markLines(int first, int last)
{
    QTextBlock block = m_view->document()->findBlockByNumber(first);
    for (int line = first; block.isValid() && line <= last; block = block.next(), ++line)
        block.setUserState(kNotColoured);
    // Lines read again from the lines above them, or a reading that came
    // in after the script was shown, are coloured again at the next paint.
    m_viewport->update();
}

void ScriptHighlighter::colourShownLines()
{
    if (!m_on)
        return;
    const int bottom = m_viewport->height();
    for (QTextBlock block = m_view->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        if (m_view->cursorRect(QTextCursor(block)).top() > bottom)
            break;
        if (block.userState() != kColoured)
            colour(block);
    }
}

void ScriptHighlighter::colour(const QTextBlock &block)
{
    const QString text = block.text();
    const script::LineReading reading = script::readLine(cp932::encode(text));
    const ByteColumns columns(text);
    std::vector<std::uint8_t> styles(size_t(text.size()), Plain);
    const auto mark = [&](script::ByteRange range, const auto &change) {
        const int end = std::min<int>(columns.charAt(range.end), int(styles.size()));
        for (int i = columns.charAt(range.begin); i < end; ++i)
            change(styles[size_t(i)]);
    };
    const auto paint = [&](script::ByteRange range, Style style) {
        mark(range, [style](std::uint8_t &s) { s = std::uint8_t((s & kUnderlined) | style); });
    };
    for (const script::Command &command : reading.commands) {
        paint(command.nameRange, Name);
        for (const script::Argument &argument : command.arguments) {
            switch (argument.value) {
            case script::ArgumentValue::Number:
                paint(argument.range, Number);
                break;
            case script::ArgumentValue::PaletteEntry:
                paint(argument.range, PaletteEntry);
                break;
            case script::ArgumentValue::Other:
                paint(argument.range, Free);
                break;
            case script::ArgumentValue::Empty:
                break;
            }
        }
    }
    for (qsizetype lyricMark : reading.lyricMarks)
        paint({lyricMark, lyricMark + 1}, LyricMark);
    for (const script::Problem &problem : m_problems->problemsOn(block.blockNumber()))
        mark(problem.range, [](std::uint8_t &s) { s |= kUnderlined; });
    setFormats(block, rangesOf(styles));
    QTextBlock(block).setUserState(kColoured);
}

QList<QTextLayout::FormatRange> ScriptHighlighter::rangesOf(const std::vector<std::uint8_t> &styles) const
{
    QTextCharFormat formats[2 * kColourCount];
    const QTextCharFormat *colours[kColourCount] = {nullptr, &m_name, &m_number, &m_free, &m_paletteEntry, &m_lyricMark};
    for (int colour = 0; colour < kColourCount; ++colour) {
        QTextCharFormat &format = formats[colour];
        if (colours[colour])
            format = *colours[colour];
        QTextCharFormat &underlined = formats[kColourCount + colour];
        underlined = format;
        underlined.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        underlined.setUnderlineColor(m_problemColour);
    }
    QList<QTextLayout::FormatRange> ranges;
    for (size_t i = 0; i < styles.size();) {
        size_t end = i + 1;
        while (end < styles.size() && styles[end] == styles[i])
            ++end;
        if (styles[i] != Plain) {
            const int index = (styles[i] & kUnderlined ? kColourCount : 0) + (styles[i] & ~kUnderlined);
            ranges.append({int(i), int(end - i), formats[index]});
        }
        i = end;
    }
    return ranges;
}

void ScriptHighlighter::setFormats(const QTextBlock &block, const QList<QTextLayout::FormatRange> &colours)
{
    const QList<QTextLayout::FormatRange> formats = aroundComposition(*block.layout(), colours);
    if (block.layout()->formats() == formats)
        return;
    // The text control lays the line out again and reports it changed.
    m_colouring = true;
    block.layout()->setFormats(formats);
    m_view->document()->markContentsDirty(block.position(), block.length());
    m_colouring = false;
}

} // namespace narumo
