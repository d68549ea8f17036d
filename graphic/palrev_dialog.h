// The palette reverse dialog: the current palette, or a palette memory
// picked from the list or typed into it.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

class QComboBox;

namespace Ui {
class PalrevDialog;
}

namespace pixmor {

class CPalrevDlg : public frame::CDialog {
    Q_OBJECT
public:
    CPalrevDlg();
    ~CPalrevDlg() override;

    QString m_strCommand;
    QComboBox *m_cmbMemory = nullptr;
    // The "current palette" box: 1 checked, 0 not.
    int m_bCurrent = 0;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The memory is only asked for when the current palette is not.
    void OnCurrent();

    std::unique_ptr<Ui::PalrevDialog> ui;
};

} // namespace pixmor
