// The start-up dialog: the format version that the script is written for.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

namespace Ui {
class StartupDialog;
}

namespace frame {
class UpDown;
}

namespace startup {

class CStartupDlg : public frame::CDialog {
    Q_OBJECT
public:
    CStartupDlg();
    ~CStartupDlg() override;

    QString m_strCommand;
    frame::UpDown *m_spinVersion = nullptr;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::StartupDialog> ui;
};

} // namespace startup
