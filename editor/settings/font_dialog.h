// The font dialog of the View menu: Qt's font dialog offering fixed-pitch
// families only, that keeps the chosen style when the family changes.
//
// Qt's own MonospacedFonts option neither works when set after the dialog
// is built (the family list is not filtered again) nor knows the Japanese
// monospaced faces, which fontconfig does not mark as fixed-pitch because
// their kana and kanji are twice as wide as their Latin letters. And on a
// change of family Qt picks a style by name, so that a family without
// "Regular" ("Book" instead) comes up italic.
#pragma once

#include <QFont>
#include <QFontDialog>
#include <QPointer>

class QListView;

namespace narumo {

// True for a family whose half-width characters all have one advance.
bool isMonospacedFamily(const QString &family);

class MonospacedFontDialog : public QFontDialog {
    Q_OBJECT
public:
    MonospacedFontDialog(const QFont &initial, QWidget *parent);

private:
    void hideProportionalFamilies();
    void keepStyleAfterFamilyChange();
    void rememberChosenStyle();

    QPointer<QListView> m_familyList;
    QPointer<QListView> m_styleList;
    // The style the user has, kept across changes of family.
    bool m_italic = false;
    int m_weight = QFont::Normal;
    bool m_choosingStyle = false;
};

} // namespace narumo
