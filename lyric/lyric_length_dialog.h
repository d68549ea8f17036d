// The length dialog: asks, for one unit of the lyric line, how long its
// note is and which rests follow it, and composes the unit's timed text.
#pragma once

#include "dialog.h"
#include "note_lengths.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <memory>

class QAbstractButton;
class QCheckBox;

namespace Ui {
class LyricLengthDialog;
}

namespace lyric {

class CLyricLengthDlg : public frame::CDialog {
    Q_OBJECT
public:
    explicit CLyricLengthDlg(QWidget *parent = nullptr);
    ~CLyricLengthDlg() override;

    // The display timing index, set before each conversion run.
    int m_nTiming = kDefaultDisplayTiming;
    // Where the dialog was when last closed with OK in this run; empty at
    // the start of a run, so that the first unit opens where it will.
    QRect m_rcWindow;
    // The unit going in, its timed text coming out.
    QByteArray m_strUnit;
    // The pressed note-length button, -1 for none. Kept from unit to unit
    // and from run to run, so that an even rhythm takes one click per unit.
    int m_nLength = -1;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnableLengthControls();
    // A length carried over from an earlier run that the current timing
    // does not offer is let go, rather than counted as less than a step.
    void releaseUnofferedLength();
    RestChoice checkedRests() const;

    std::unique_ptr<Ui::LyricLengthDialog> ui;
    QList<QAbstractButton *> m_lengthButtons;
    QList<QCheckBox *> m_restBoxes;
};

} // namespace lyric
