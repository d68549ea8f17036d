// The graphic display switch: on or off.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

class QRadioButton;

namespace Ui {
class GonDialog;
}

namespace pixmor {

class CGonDlg : public frame::CDialog {
    Q_OBJECT
public:
    CGonDlg();
    ~CGonDlg() override;

    QString m_strCommand;
    // "グラフィック画面有効": its check state is the command's value.
    QRadioButton *m_btnGraphicOn = nullptr;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::GonDialog> ui;
};

} // namespace pixmor
