// The clear-screen dialog: which of the four planes to clear.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

namespace Ui {
class GclsDialog;
}

namespace pixmor {

class CGclsDlg : public frame::CDialog {
    Q_OBJECT
public:
    CGclsDlg();
    ~CGclsDlg() override;

    QString m_strCommand;
    int m_bEPlane = 0;
    int m_bGreenPlane = 0;
    int m_bRedPlane = 0;
    int m_bBluePlane = 0;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::GclsDialog> ui;
};

} // namespace pixmor
