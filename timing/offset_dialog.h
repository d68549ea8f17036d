// The offset dialog: the value that is added to every following wait.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

namespace Ui {
class OffsetDialog;
}

namespace frame {
class UpDown;
}

namespace timing {

class COffsetDlg : public frame::CDialog {
    Q_OBJECT
public:
    COffsetDlg();
    ~COffsetDlg() override;

    QString m_strCommand;
    frame::UpDown *m_spinOffset = nullptr;
    QString m_strOffset;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::OffsetDialog> ui;
};

} // namespace timing
