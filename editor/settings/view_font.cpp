#include "view_font.h"

#include "command_texts.h"
#include "font_dialog.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace narumo {

ViewFont::ViewFont(Profile &profile, std::unique_ptr<FontTarget> target, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_target(std::move(target))
    , m_fontCommand(texts::createCommandAction(texts::kViewFont, this))
{
    connect(m_fontCommand, &QAction::triggered, this, &ViewFont::OnChooseFont);
    m_target->widget()->installEventFilter(this);
    // Now, before a script is loaded: a font that changes after loading
    // lays the whole script out again.
    RebuildFontFromSettings();
}

ViewFont::~ViewFont() = default;

bool ViewFont::eventFilter(QObject *watched, QEvent *event)
{
    // Another program may have changed the settings while the edit was
    // hidden; each showing reads them again.
    if (watched == m_target->widget() && event->type() == QEvent::Show)
        RebuildFontFromSettings();
    return QObject::eventFilter(watched, event);
}

void ViewFont::RebuildFontFromSettings()
{
    m_settings = FontSettings::read(m_profile);
    Apply(m_settings.toFont(m_target->dotsPerInch()));
}

void ViewFont::Apply(const QFont &font)
{
    if (m_applied && font == m_font)
        return;
    m_font = font;
    m_applied = true;
    m_target->applyFont(m_font);
}

void ViewFont::OnChooseFont()
{
    QFont start = m_font;
    start.setPointSizeF(m_settings.size / 10.0);
    MonospacedFontDialog dialog(start, m_target->widget());
    dialog.setWindowTitle(texts::promptOf(texts::kViewFont));
    if (dialog.exec() != QDialog::Accepted)
        return;

    QFont chosen = dialog.selectedFont();
    chosen.setUnderline(false);
    chosen.setStrikeOut(false);
    m_settings = FontSettings::fromFont(chosen);
    QFont shown = chosen;
    shown.setPixelSize(std::max(1, pixelHeight(m_settings.size, m_target->dotsPerInch())));
    Apply(shown);
    m_settings.write(m_profile);
}

} // namespace narumo
