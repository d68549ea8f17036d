// The move/copy dialog: a source rectangle and page, a destination point
// and page, and whether to copy or to move.
#pragma once

#include "dialog.h"
#include "gmove_command.h"

#include <QString>
#include <memory>
#include <optional>

class QLineEdit;
class QTabWidget;

namespace Ui {
class GmoveDialog;
}

namespace frame {
class UpDown;
}

namespace pixmor {

class CGmoveDlg : public frame::CDialog {
    Q_OBJECT
public:
    CGmoveDlg();
    ~CGmoveDlg() override;

    QString m_strCommand;
    // The coordinates live only in the edits and their up-downs.
    QLineEdit *m_editDestinationY = nullptr;
    QLineEdit *m_editDestinationX = nullptr;
    QLineEdit *m_editSourceStartY = nullptr;
    QLineEdit *m_editSourceStartX = nullptr;
    QLineEdit *m_editSourceEndY = nullptr;
    QLineEdit *m_editSourceEndX = nullptr;
    QTabWidget *m_tabSource = nullptr;
    QTabWidget *m_tabDestination = nullptr;
    frame::UpDown *m_spinDestinationY = nullptr;
    frame::UpDown *m_spinDestinationX = nullptr;
    frame::UpDown *m_spinSourceStartY = nullptr;
    frame::UpDown *m_spinSourceStartX = nullptr;
    frame::UpDown *m_spinSourceEndY = nullptr;
    frame::UpDown *m_spinSourceEndX = nullptr;
    int m_nDstPage = -1;
    int m_nSrcPage = -1;
    int m_nCopyMove = -1;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // After each step of an X up-down its edit shows one less than the
    // position; the Y up-downs show their positions as they are.
    void OnVScroll(QLineEdit *xEdit, int position);
    // The six coordinates as the up-downs read them from their edits, or
    // nothing when any of them is not a whole number within its range.
    std::optional<GmoveArea> readArea() const;

    std::unique_ptr<Ui::GmoveDialog> ui;
};

} // namespace pixmor
