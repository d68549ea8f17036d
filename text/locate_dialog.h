// The position dialog: the column and row the text cursor moves to.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

namespace Ui {
class LocateDialog;
}

namespace frame {
class UpDown;
}

namespace text {

class CLocateDlg : public frame::CDialog {
    Q_OBJECT
public:
    CLocateDlg();
    ~CLocateDlg() override;

    QString m_strCommand;
    frame::UpDown *m_spinColumn = nullptr;
    frame::UpDown *m_spinRow = nullptr;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::LocateDialog> ui;
};

} // namespace text
