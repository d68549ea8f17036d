// Colours the script as a player reads it: command names, numbers, other
// arguments, palette entries and the lyric marks, with a wavy underline
// under each problem. The colours follow the view's palette, light or
// dark. Only formats change: the text, and so the saved bytes, never do.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;

namespace narumo {

class Profile;

class ScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Off until switched on; the View menu's action (see toggleAction)
    // switches it and the settings file remembers the choice.
    ScriptHighlighter(QPlainTextEdit *view, Profile &profile);

    bool isOn() const { return document() != nullptr; }
    void setOn(bool on);
    QAction *toggleAction() const { return m_toggle; }

protected:
    void highlightBlock(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseColours();

    QPlainTextEdit *m_view;
    Profile &m_profile;
    QAction *m_toggle;
    QTextCharFormat m_name;
    QTextCharFormat m_number;
    QTextCharFormat m_free;
    QTextCharFormat m_paletteEntry;
    QTextCharFormat m_lyricMark;
    QColor m_problemColour;
};

} // namespace narumo
