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
#include <optional>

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

    // Asks for each unit's length; one window serves the whole call. It is
    // modal to this dialog, which cannot be closed while a run asks.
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
    void OnCancel() override;
    // Enter in the lyric edit times the line instead of pressing OK.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnTimingSetting();
    // One conversion run over the lyric, every unit timed in the length
    // dialog; nothing when the user gave up on a unit.
    std::optional<QString> runConversion(const QString &lyric);
    // The controls of this dialog, greyed while a run asks for lengths.
    void enableControls(bool enable);
    void tellTooLong(const QByteArray &text);
    void showMessage(const QString &text);

    std::unique_ptr<Ui::LyricDialog> ui;
    bool m_bTiming = false;
};

} // namespace lyric
