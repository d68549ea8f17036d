// The display-mode dialog: one of three display modes and, for the two that
// step at a note length, the note length from a list.
#pragma once

#include "dialog.h"

#include <QString>
#include <memory>

class QListWidget;

namespace Ui {
class WmodeDialog;
}

namespace timing {

class CWmodeDlg : public frame::CDialog {
    Q_OBJECT
public:
    CWmodeDlg();
    ~CWmodeDlg() override;

    QString m_strCommand;
    QListWidget *m_lstTiming = nullptr;
    int m_nMode = -1;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnModeListEnabled();
    // One bar per line needs no note length: the list empties and rests.
    void OnModeBarPerLine();
    // The row chosen in the list, -1 when none is.
    int selectedNoteIndex() const;

    std::unique_ptr<Ui::WmodeDialog> ui;
};

} // namespace timing
