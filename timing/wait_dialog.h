// The display-wait dialog: a bar count and a beat value, the beat either
// typed or set from a trackbar that runs over one bar.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

class QSlider;

namespace Ui {
class WaitDialog;
}

namespace frame {
class UpDown;
}

namespace timing {

class TickLabels;

class CWaitDlg : public frame::CDialog {
    Q_OBJECT
public:
    CWaitDlg();
    ~CWaitDlg() override;

    QString m_strCommand;
    QSlider *m_sldBeat = nullptr;
    frame::UpDown *m_spinBar = nullptr;
    frame::UpDown *m_spinBeat = nullptr;
    QString m_strBar;
    QString m_strBeat;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Every move of the trackbar, and the end of a drag, writes its beat
    // value into the beat edit. Nothing moves the trackbar back.
    void OnHScroll();

    std::unique_ptr<Ui::WaitDialog> ui;
    // Declared after ui and gone before the widgets it watches.
    std::unique_ptr<TickLabels> m_beatLabels;
};

} // namespace timing
