// The image dialog: a MAG or PHO file of the script's folder, picked from
// the list or typed, and for MAG files the position, reduction ratio and
// load mode.
#pragma once

#include "contract.h"
#include "dialog.h"

#include <QString>
#include <memory>

class QListWidget;

namespace Ui {
class ImageLoadDialog;
}

namespace frame {
class UpDown;
}

namespace pixmor {

class CImgDlg : public frame::CDialog {
    Q_OBJECT
public:
    CImgDlg();
    ~CImgDlg() override;

    // In: the script's folder. Out, after OK: the composed command.
    QString m_strText;
    frame::UpDown *m_spinY = nullptr;
    frame::UpDown *m_spinX = nullptr;
    frame::UpDown *m_spinReduce = nullptr;
    QListWidget *m_lstFile = nullptr;
    QString m_strFile;
    QString m_strReduce;
    int m_nMode = -1;
    QString m_strX;
    QString m_strY;
    // The caller's buffer, terminating zero included: OK refuses a name
    // that would not fit, so that the user can shorten it.
    int m_nBufferSize = contract::kExchangeBufferSize;

    // Position, reduction ratio and load mode, which only MAG files take.
    void EnableImageOptions(bool enable);

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // A picked file goes into the name edit; a PHO file disables the
    // options, any other file enables them.
    void OnSelchangeFile();
    // After each step of the X up-down the edit shows one less than the
    // position.
    void OnVScroll(int position);

    std::unique_ptr<Ui::ImageLoadDialog> ui;
};

} // namespace pixmor
