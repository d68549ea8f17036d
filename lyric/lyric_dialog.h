// The lyric input dialog: the user types a lyric line, marks with bars the
// groups of characters shown together, picks the display timing and times
// the line unit by unit in the length dialog; the timed text lands in the
// output edit, where it may still be touched up by hand before OK.
#pragma once

#include "contract.h"
#include "dialog.h"
#include "lyric_length_dialog.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class LyricDialog;
}

namespace lyric {

class CLyricDlg : public frame::CDialog {
    Q_OBJECT
public:
    CLyricDlg();
    ~CLyricDlg() override;

    // Asks for each unit's length; one window serves the whole call.
    CLyricLengthDlg m_dlgLength;
    QString m_strDelimiter;
    // The caller's line going in (empty when there is none), the text to
    // hand back coming out.
    QString m_strText;
    QPushButton *m_btnTiming = nullptr;
    QComboBox *m_cmbTiming = nullptr;
    QString m_strLyric;
    QString m_strOutput;
    // The caller's buffer, terminating zero included: OK refuses a text
    // that would not fit, so that the user can shorten it instead of
    // losing it.
    int m_nBufferSize = contract::kExchangeBufferSize;

protected:
    void DoDataExchange(frame::DataExchange &dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnTimingSetting();
    // One conversion run over the lyric, every unit timed in the length
    // dialog; the empty text when the user gave up on a unit.
    QString runConversion(const QString &lyric);
    void showMessage(const QString &text);

    std::unique_ptr<Ui::LyricDialog> ui;
};

} // namespace lyric
