// The circle dialog: a centre, a radius, a drawing colour, a mode and a
// line style (a fill colour for a filled circle); in series mode also a
// second circle and the number of commands that step evenly from the first
// circle to the second.
#pragma once

#include "contract.h"
#include "dialog.h"

#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;

namespace Ui {
class GcircleDialog;
}

namespace frame {
class UpDown;
}

namespace pixmor {

class CGcircleDlg : public frame::CDialog {
    Q_OBJECT
public:
    CGcircleDlg();
    ~CGcircleDlg() override;

    QString m_strCommand;
    frame::UpDown *m_spinY2 = nullptr;
    frame::UpDown *m_spinY = nullptr;
    frame::UpDown *m_spinX2 = nullptr;
    frame::UpDown *m_spinX = nullptr;
    frame::UpDown *m_spinRadius2 = nullptr;
    frame::UpDown *m_spinRadius = nullptr;
    QCheckBox *m_chkSeries = nullptr;
    QComboBox *m_cmbStyle = nullptr;
    QComboBox *m_cmbColor = nullptr;
    QCheckBox *m_chkSemicolon = nullptr;
    int m_nMode = -1;
    QString m_strRadius;
    QString m_strRadius2;
    QString m_strX;
    QString m_strX2;
    QString m_strY;
    QString m_strY2;
    QString m_strCount;
    // The caller's buffer, terminating zero included: a series that would
    // not fit in it is refused at OK, so that the user can shorten it.
    int m_nBufferSize = contract::kExchangeBufferSize;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelchangeMode();
    // Ticking starts the series as a single command from the first circle;
    // unticking only disables the series edits.
    void OnSeriesMode();
    // The second values and the count take part only in a series.
    void enableSeriesEdits(bool enable);

    std::unique_ptr<Ui::GcircleDialog> ui;
};

} // namespace pixmor
