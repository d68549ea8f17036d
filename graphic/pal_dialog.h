// The palette setting dialog: sixteen colour entries typed as three
// hexadecimal digits, filled in from an existing @pal line, changed all at
// once by the bulk conversion or one at a time from the colour dialog.
#pragma once

#include "dialog.h"
#include "pal_command.h"

#include <QString>
#include <array>
#include <memory>

class QLineEdit;

namespace Ui {
class PalDialog;
}

namespace pixmor {

class CPalDlg : public frame::CDialog {
    Q_OBJECT
public:
    CPalDlg();
    ~CPalDlg() override;

    // Index 0 to 15 of the entry that last held the keyboard focus; -1
    // until one has.
    int m_nFocusEntry = -1;
    // The argument line going in; the composed command after OK.
    QString m_strText;
    // The bulk choice: black, white, one value, multiply (-1 before the start).
    int m_nBulkMode = -1;
    QString m_strBulkValue;
    // Index of the palette memory item; 0 is the empty item, memory k is item k.
    int m_nMemory = -1;

    // Writes the 48 characters of an entry text into the sixteen entries
    // three by three; anything but 48 characters changes nothing.
    void SetEntries(const QString &characters);
    PaletteEntries entries() const;
    QLineEdit *entryEdit(int index) const { return m_entryEdits[size_t(index)]; }

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum BulkMode : int { kAllBlack = 0, kAllWhite = 1, kAllValue = 2, kMultiply = 3 };

    // A click on "全て指定" or "現在のn倍", a repeated one included: the
    // value that was there belongs to the other choice.
    void OnBulkValueMode();
    void OnBulkSet();
    void OnColorRef();
    void trackFocus(QWidget *now);
    // The bulk value is only open for the two choices that use it.
    void updateBulkValueEnabled();
    void setEntries(const PaletteEntries &entries);

    std::unique_ptr<Ui::PalDialog> ui;
    std::array<QLineEdit *, kPaletteEntryCount> m_entryEdits{};
    QMetaObject::Connection m_focusTracking;
};

} // namespace pixmor
