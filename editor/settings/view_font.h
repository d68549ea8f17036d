// The script's display font: built from the settings file whenever the
// edit is shown, chosen with the font dialog of the View menu and stored
// back at once. The edit shows whatever font it is given through its
// FontTarget.
#pragma once

#include "font_settings.h"

#include <QFont>
#include <QObject>
#include <memory>

class QAction;
class QWidget;

namespace narumo {

class Profile;

class FontTarget {
public:
    virtual ~FontTarget() = default;
    virtual void applyFont(const QFont &font) = 0;
    // The screen's resolution, for the settings' point sizes.
    virtual int dotsPerInch() const = 0;
    // The edit itself: its showing rebuilds the font, and it owns the
    // dialog.
    virtual QWidget *widget() const = 0;
};

class ViewFont : public QObject {
    Q_OBJECT
public:
    ViewFont(Profile &profile, std::unique_ptr<FontTarget> target, QObject *parent = nullptr);
    ~ViewFont() override;

    QAction *FontAction() const { return m_fontCommand; }
    void RebuildFontFromSettings();
    void OnChooseFont();
    const narumo::FontSettings &FontSettings() const { return m_settings; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Apply(const QFont &font);

    Profile &m_profile;
    std::unique_ptr<FontTarget> m_target;
    QAction *m_fontCommand;
    narumo::FontSettings m_settings;
    QFont m_font;
    bool m_applied = false; // m_font is the view's font
};

} // namespace narumo
