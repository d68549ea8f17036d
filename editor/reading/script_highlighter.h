// Colours the script as a player reads it: command names, numbers, other
// arguments, palette entries and the lyric marks, with a wavy underline
// under each problem. The colours follow the view's palette, light or
// dark. Only formats change: the text, and so the saved bytes, never do.
//
// Lines are coloured as they come into view, just before the view paints
// them, and again after each edit of them: a large script opens and
// replaces at the speed of plain text, and only what is shown pays.
#pragma once

#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>

#include <cstdint>
#include <vector>

class QAction;
class QPlainTextEdit;
class QTextBlock;
class QWidget;

namespace narumo {

class Profile;
class ScriptProblems;

class ScriptHighlighter : public QObject {
    Q_OBJECT
public:
    // The View menu's action (see toggleAction) switches it, and the
    // settings file remembers the choice; on by default. The underlines are
    // the problems of the whole script's reading and its timing notes, so
    // that a line whose problem comes from the lines before it (an @offset
    // above, a @wait behind the time reached) is marked as the problems
    // list shows it.
    ScriptHighlighter(QPlainTextEdit *view, const ScriptProblems *problems, Profile &profile);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    QAction *toggleAction() const { return m_toggle; }

    // True while the colours of a line are being set: the text control
    // reports that as a change of the line, which is none of its text.
    bool isColouring() const { return m_colouring; }

    // Colours the lines in view that are not coloured yet; the view's
    // paint does this by itself.
    void colourShownLines();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseColours();
    void forgetColours();
    void markEdited(int position, int removed, int added);
    void markLines(int first, int last);
    void colour(const QTextBlock &block);
    // The formats of a line's characters, one byte each (see the source),
    // gathered into ranges.
    QList<QTextLayout::FormatRange> rangesOf(const std::vector<std::uint8_t> &styles) const;
    // Gives the line these colours, in the positions of its text; an input
    // method's composition in it keeps its own formats.
    void setFormats(const QTextBlock &block, const QList<QTextLayout::FormatRange> &colours);

    QPlainTextEdit *m_view;
    // Kept rather than asked of the view, which cannot answer while it is
    // taken down and its viewport still sends events.
    QWidget *m_viewport;
    const ScriptProblems *m_problems;
    Profile &m_profile;
    QAction *m_toggle;
    bool m_on = false;
    bool m_colouring = false;
    QTextCharFormat m_name;
    QTextCharFormat m_number;
    QTextCharFormat m_free;
    QTextCharFormat m_paletteEntry;
    QTextCharFormat m_lyricMark;
    QColor m_problemColour;
};

} // namespace narumo
