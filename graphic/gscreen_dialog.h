// The screen-setting dialog: the page drawn on and the page shown.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

namespace Ui {
class GscreenDialog;
}

namespace pixmor {

class CGscreenDlg : public frame::CDialog {
    Q_OBJECT
public:
    CGscreenDlg();
    ~CGscreenDlg() override;

    QString m_strCommand;
    int m_nActivePage = -1;
    int m_nDisplayPage = -1;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::GscreenDialog> ui;
};

} // namespace pixmor
