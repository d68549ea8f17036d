// The script's view as find and replace and the display font see it: each
// of those rooms works on the view only through these narrow adapters.
#pragma once

#include "search_target.h"
#include "view_font.h"

class CNarumoView;

namespace narumo {

class ViewSearchTarget : public SearchTarget {
public:
    explicit ViewSearchTarget(CNarumoView &view) : m_view(view) {}
    QTextDocument *document() const override;
    QTextCursor textCursor() const override;
    void showFound(const QTextCursor &found) override;
    bool replaceSelectionWhole(const QString &text, const QString &refusal) override;
    void editsOnlyLines(const QList<int> &lines) override;
    qsizetype scriptByteCount() const override;
    QWidget *widget() const override;

private:
    CNarumoView &m_view;
};

class ViewFontTarget : public FontTarget {
public:
    explicit ViewFontTarget(CNarumoView &view) : m_view(view) {}
    void applyFont(const QFont &font) override;
    int dotsPerInch() const override;
    QWidget *widget() const override;

private:
    CNarumoView &m_view;
};

} // namespace narumo
