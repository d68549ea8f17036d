// The rectangle clear dialog: a rectangle of the text screen, the colour
// and the character its cells are filled with.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

class QListWidget;

namespace Ui {
class TclsDialog;
}

namespace frame {
class UpDown;
}

namespace text {

class CTclsDlg : public frame::CDialog {
    Q_OBJECT
public:
    CTclsDlg();
    ~CTclsDlg() override;

    QString m_strCommand;
    frame::UpDown *m_spinLeft = nullptr;
    frame::UpDown *m_spinTop = nullptr;
    frame::UpDown *m_spinRight = nullptr;
    frame::UpDown *m_spinBottom = nullptr;
    QListWidget *m_lstColour = nullptr;
    int m_bReverse = 0;
    QString m_strFill;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::TclsDialog> ui;
};

} // namespace text
