// The line and rectangle dialog: a start and an end point, a drawing colour,
// a mode and a line style (a fill colour for a filled rectangle); in series
// mode also a second pair of points and the number of commands that step
// evenly from the first pair to the second.
#pragma once

#include "contract.h"
#include "dialog.h"

#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;

namespace Ui {
class GlineDialog;
}

namespace frame {
class UpDown;
}

namespace pixmor {

class CGlineDlg : public frame::CDialog {
    Q_OBJECT
public:
    CGlineDlg();
    ~CGlineDlg() override;

    QString m_strCommand;
    QComboBox *m_cmbStyle = nullptr;
    QComboBox *m_cmbColor = nullptr;
    frame::UpDown *m_spinStartY2 = nullptr;
    frame::UpDown *m_spinStartY = nullptr;
    frame::UpDown *m_spinStartX2 = nullptr;
    frame::UpDown *m_spinStartX = nullptr;
    frame::UpDown *m_spinEndY2 = nullptr;
    frame::UpDown *m_spinEndY = nullptr;
    frame::UpDown *m_spinEndX2 = nullptr;
    frame::UpDown *m_spinEndX = nullptr;
    QCheckBox *m_chkSeries = nullptr;
    QCheckBox *m_chkSemicolon = nullptr;
    QString m_strEndX;
    QString m_strEndX2;
    QString m_strEndY;
    QString m_strEndY2;
    int m_nMode = -1;
    QString m_strCount;
    QString m_strStartX;
    QString m_strStartX2;
    QString m_strStartY;
    QString m_strStartY2;
    // The caller's buffer, terminating zero included: a series that would
    // not fit in it is refused at OK, so that the user can shorten it.
    int m_nBufferSize = contract::kExchangeBufferSize;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelchangeMode();
    // Ticking starts the series as a single command from the first points;
    // unticking only disables the series edits.
    void OnSeriesMode();
    // The second values and the count take part only in a series.
    void enableSeriesEdits(bool enable);

    std::unique_ptr<Ui::GlineDialog> ui;
};

} // namespace pixmor
