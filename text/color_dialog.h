// The text colour dialog: one of the eight colours, plain or reversed, or
// back to the normal attribute.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

class QListWidget;

namespace Ui {
class ColorDialog;
}

namespace text {

class CColorDlg : public frame::CDialog {
    Q_OBJECT
public:
    CColorDlg();
    ~CColorDlg() override;

    QString m_strCommand;
    QListWidget *m_lstColour = nullptr;
    int m_bReverse = 0;
    int m_bNormal = 0;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Back to normal needs no colour: the list and the reverse box rest.
    void OnNormal();

    std::unique_ptr<Ui::ColorDialog> ui;
};

} // namespace text
