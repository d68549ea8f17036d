// The script on paper as the view shows it: the settings' font, the view's
// tab stops, long lines wrapped at character boundaries so that nothing is
// cut at the paper's edge, and the page number at the foot of each page.
#pragma once

#include "font_settings.h"

#include <QStringList>

class QPrinter;
class QTextDocument;

namespace narumo {

class Profile;

class ScriptPrintout {
public:
    // tabStopColumns counts half-width columns (the advance of '0').
    ScriptPrintout(const FontSettings &font, int tabStopColumns);

    // Prints the lines, one page after another. False when the printer
    // would not start, could not open a page or reported an error.
    bool print(const QStringList &lines, QPrinter &printer) const;

private:
    FontSettings m_font;
    int m_tabStopColumns;
};

// Prints the script's text in the font of the settings file, as the view
// would show it: in a print run the view is never shown, so its own font
// has not been built. False when it did not print.
bool printScript(const QTextDocument &script, const Profile &profile, QPrinter &printer);

} // namespace narumo
