// The rectangle scroll dialog: a rectangle of the text screen, the
// direction its contents move in, and the colour and character the freed
// cells are filled with.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

class QListWidget;

namespace Ui {
class ScrollDialog;
}

namespace frame {
class UpDown;
}

namespace text {

class CScrollDlg : public frame::CDialog {
    Q_OBJECT
public:
    CScrollDlg();
    ~CScrollDlg() override;

    QString m_strCommand;
    frame::UpDown *m_spinLeft = nullptr;
    frame::UpDown *m_spinTop = nullptr;
    frame::UpDown *m_spinRight = nullptr;
    frame::UpDown *m_spinBottom = nullptr;
    int m_nDirection = -1;
    QListWidget *m_lstColour = nullptr;
    int m_bReverse = 0;
    QString m_strFill;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::ScrollDialog> ui;
};

} // namespace text
