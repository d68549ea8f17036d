// The fade dialog: the palette memories before and after the change and
// the speed of the change.
#pragma once

#include "contract.h"
#include "dialog.h"

#include <QString>
#include <memory>

class QComboBox;

namespace Ui {
class FadeDialog;
}

namespace frame {
class UpDown;
}

namespace pixmor {

class CFadeDlg : public frame::CDialog {
    Q_OBJECT
public:
    CFadeDlg();
    ~CFadeDlg() override;

    QString m_strCommand;
    frame::UpDown *m_spinAfter = nullptr;
    frame::UpDown *m_spinBefore = nullptr;
    QComboBox *m_cmbSpeed = nullptr;
    QString m_strBefore;
    QString m_strAfter;
    QString m_strSpeed;
    // The caller's buffer, terminating zero included: OK refuses a typed
    // speed that would not fit, so that the user can shorten it.
    int m_nBufferSize = contract::kExchangeBufferSize;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The chosen speed replaces whatever the speed edit held; only the
    // typed speed leaves the edit open, and empty.
    void OnSelchangeSpeed();

    std::unique_ptr<Ui::FadeDialog> ui;
};

} // namespace pixmor
