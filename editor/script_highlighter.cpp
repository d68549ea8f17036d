/*
 * Colours each line of the view by reading the line's code page 932 bytes with the script line
 * reader, then mapping the byte ranges it reports back to character positions for setFormat. The
 * highlighter is attached to the view's document only while it is switched on. The toggle action
 * and the profile value keep that state. A palette change of the view picks a new set of formats
 * and repaints. Problems are drawn last, as a wavy underline added to whatever format each
 * character already has.
 */
#include "script_highlighter.h"

#include "byte_columns.h"
#include "cp932.h"
#include "line_reader.h"
#include "profile.h"

#include <QAction>
#include <QEvent>
#include <QPlainTextEdit>

namespace narumo {
namespace {

const QString kSection = QStringLiteral("VIEW");
const QString kKey = QStringLiteral("colouring");

QTextCharFormat coloured(const QColor &colour, bool bold = false)
{
    QTextCharFormat format;
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

} // namespace

// The cast selects the QObject-parent overload, so the view owns the highlighter; in this code the
// document is attached only through setOn.
ScriptHighlighter::ScriptHighlighter(QPlainTextEdit *view, Profile &profile)
    : QSyntaxHighlighter(static_cast<QObject *>(view))
    , m_view(view)
    , m_profile(profile)
    , m_toggle(new QAction(QStringLiteral("構文の色分け(&C)"), this))
{
    m_toggle->setStatusTip(QStringLiteral("コマンドと歌詞の色分け、問題の下線の表示/非表示"));
    m_toggle->setCheckable(true);
    chooseColours();
    // The desktop may switch between its light and dark palettes.
    view->installEventFilter(this);
    // With no stored value the colouring starts on. The connect comes after this call, so the
    // toggled signal raised here does not write the value straight back to the profile.
    setOn(m_profile.readInt(kSection, kKey, 1) != 0);
    connect(m_toggle, &QAction::toggled, this, [this](bool on) {
        setOn(on);
        m_profile.writeInt(kSection, kKey, on ? 1 : 0);
    });
}

void ScriptHighlighter::setOn(bool on)
{
    // Set even when the state is unchanged, so the menu check mark always matches a call made from
    // code.
    m_toggle->setChecked(on);
    if (on == isOn())
        return;
    // Detaching with nullptr leaves the view uncoloured; attaching again makes Qt highlight the
    // whole document anew.
    setDocument(on ? m_view->document() : nullptr);
}

bool ScriptHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::PaletteChange) {
        chooseColours();
        if (isOn())
            rehighlight();
    }
    // The base filter lets the event through, so the view still handles its own palette change.
    return QSyntaxHighlighter::eventFilter(watched, event);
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
    // Kept as a colour rather than a format because the underline is merged into each character's
    // existing format instead of replacing it.
    m_problemColour = dark ? QColor(0xff, 0x5c, 0x5c) : QColor(0xd0, 0x00, 0x00);
}

void ScriptHighlighter::highlightBlock(const QString &text)
{
    // Ranges from the reader are byte offsets into the encoded line; columns.charAt turns each one
    // into a character index of the QString.
    const script::LineReading reading = script::readLine(cp932::encode(text));
    const ByteColumns columns(text);
    const auto paint = [&](script::ByteRange range, const QTextCharFormat &format) {
        const int begin = columns.charAt(range.begin);
        setFormat(begin, columns.charAt(range.end) - begin, format);
    };
    for (const script::Command &command : reading.commands) {
        paint(command.nameRange, m_name);
        for (const script::Argument &argument : command.arguments) {
            switch (argument.value) {
            case script::ArgumentValue::Number:
                paint(argument.range, m_number);
                break;
            case script::ArgumentValue::PaletteEntry:
                paint(argument.range, m_paletteEntry);
                break;
            case script::ArgumentValue::Other:
                paint(argument.range, m_free);
                break;
            // An empty argument has nothing to paint.
            case script::ArgumentValue::Empty:
                break;
            }
        }
    }
    for (qsizetype mark : reading.lyricMarks)
        paint({mark, mark + 1}, m_lyricMark);
    for (const script::Problem &problem : reading.problems) {
        const int begin = columns.charAt(problem.range.begin);
        const int end = columns.charAt(problem.range.end);
        // Character by character, because format(i) returns what the command painting already set
        // here. One setFormat over the whole range would wipe those colours out.
        for (int i = begin; i < end; ++i) {
            QTextCharFormat underlined = format(i);
            underlined.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            underlined.setUnderlineColor(m_problemColour);
            setFormat(i, 1, underlined);
        }
    }
}

} // namespace narumo
