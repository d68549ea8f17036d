// The text display dialog: the text screen off, on, or on with characters
// of double width.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

namespace Ui {
class TonDialog;
}

namespace text {

class CTonDlg : public frame::CDialog {
    Q_OBJECT
public:
    CTonDlg();
    ~CTonDlg() override;

    QString m_strCommand;
    int m_nMode = -1;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::TonDialog> ui;
};

} // namespace text
