/*
 * Forwards each SearchTarget and FontTarget call straight to the CNarumoView that the adapter
 * holds by reference, so the view must outlive both adapters.
 */
#include "view_targets.h"

#include "narumo_view.h"

namespace narumo {

QTextDocument *ViewSearchTarget::document() const { return m_view.document(); }

QTextCursor ViewSearchTarget::textCursor() const { return m_view.textCursor(); }

void ViewSearchTarget::showFound(const QTextCursor &found)
{
    // The cursor is set first, carrying the match as its selection, and then scrolled into view.
    m_view.setTextCursor(found);
    m_view.ensureCursorVisible();
}

bool ViewSearchTarget::replaceSelectionWhole(const QString &text, const QString &refusal)
{
    return m_view.ReplaceSelectionWhole(text, refusal);
}

void ViewSearchTarget::editsOnlyLines(const QList<int> &lines) { m_view.EditsOnlyLines(lines); }
qsizetype ViewSearchTarget::scriptByteCount() const { return m_view.GetScriptByteCount(); }

QWidget *ViewSearchTarget::widget() const { return &m_view; }

void ViewFontTarget::applyFont(const QFont &font) { m_view.SetDisplayFont(font); }

int ViewFontTarget::dotsPerInch() const { return m_view.logicalDpiY(); }

QWidget *ViewFontTarget::widget() const { return &m_view; }

} // namespace narumo
