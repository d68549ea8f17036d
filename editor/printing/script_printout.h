// The script on paper as the view shows it: the settings' font, the view's
// tab stops, long lines wrapped at character boundaries so that nothing is
// cut at the paper's edge, and the page number at the foot of each page.
#pragma once

#include "font_settings.h"

#include <QPageRanges>
#include <QStringList>

class QPrinter;
class QTextDocument;

namespace narumo {

class Profile;

// Which of the printout's pages go to paper, in which order and how often,
// as the print dialog's choices ask. The pages keep their numbers: page 3
// printed alone still carries "3".
struct PageChoice {
    QPageRanges pages;          // empty: every page
    bool lastPageFirst = false;
    int copies = 1;             // the copies this printout draws itself
    bool collateCopies = true;  // whole printouts one after another, else each page repeated

    // What the printer was set to in its dialog. The copies are left to a
    // printer that makes them by itself.
    static PageChoice of(const QPrinter &printer);
    // The page numbers to draw, in order, of a printout of pageCount pages.
    QList<int> pagesToDraw(int pageCount) const;
};

class ScriptPrintout {
public:
    // tabStopColumns counts half-width columns (the advance of '0').
    ScriptPrintout(const FontSettings &font, int tabStopColumns);

    // Prints the lines, one page after another, the chosen pages only.
    // False when none of the chosen pages is there (nothing is drawn then),
    // or when the printer would not start, could not open a page or
    // reported an error.
    bool print(const QStringList &lines, QPrinter &printer, const PageChoice &choice = {}) const;
    // How many pages the lines take on this printer.
    int pageCount(const QStringList &lines, QPrinter &printer) const;

private:
    class Pages;

    FontSettings m_font;
    int m_tabStopColumns;
};

// The script's lines as the view holds them.
QStringList linesOf(const QTextDocument &script);

// Prints the script's text in the font of the settings file, as the view
// would show it: in a print run the view is never shown, so its own font
// has not been built. False when it did not print.
bool printScript(const QTextDocument &script, const Profile &profile, QPrinter &printer,
                 const PageChoice &choice = {});

} // namespace narumo
