#include "lyric_dialog.h"

#include "cp932.h"
#include "lyric_command.h"
#include "lyric_units.h"
#include "ui_lyric_dialog.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

namespace lyric {
namespace {

const QString kCaption = QStringLiteral("歌詞入力");

} // namespace

CLyricDlg::CLyricDlg() : ui(std::make_unique<Ui::LyricDialog>())
{
    ui->setupUi(this);
    connect(ui->timingButton, &QPushButton::clicked, this, &CLyricDlg::OnTimingSetting);
}

CLyricDlg::~CLyricDlg() = default;

void CLyricDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->timingButton, m_btnTiming);
    frame::DDX_Control(dx, ui->timingCombo, m_cmbTiming);
    frame::DDX_Text(dx, ui->lyricEdit, m_strLyric);
    frame::DDX_Text(dx, ui->outputEdit, m_strOutput);
}

bool CLyricDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strText.isEmpty()) {
        m_strLyric = m_strText;
        UpdateData(false);
    }
    m_strDelimiter = QString(QChar(kDelimiter));
    ui->promptLabel->setText(QStringLiteral("歌詞を入力し、1タイミングで表示させる文字単位を「")
                             + m_strDelimiter + QStringLiteral("」で囲ってください"));
    m_cmbTiming->setCurrentIndex(kDefaultDisplayTiming);
    return true;
}

void CLyricDlg::OnTimingSetting()
{
    UpdateData(true);
    if (m_strLyric.isEmpty()) {
        showMessage(QStringLiteral("歌詞を入力してください。"));
        return;
    }
    if (m_cmbTiming->currentIndex() < 0) {
        showMessage(QStringLiteral("表示タイミングを設定してください。"));
        return;
    }
    m_strOutput = runConversion(m_strLyric);
    UpdateData(false);
}

QString CLyricDlg::runConversion(const QString &lyric)
{
    m_dlgLength.m_rcWindow = QRect();
    m_dlgLength.m_nTiming = m_cmbTiming->currentIndex();
    // The length dialog has a loop of its own; while it runs, this dialog
    // takes no input, so that a second run cannot start inside the first.
    // The keyboard comes back to where it was, as from any modal dialog.
    const QPointer<QWidget> focused = focusWidget();
    setEnabled(false);
    const QByteArray output = ConvertLyric(
        cp932::encode(lyric), [this](const QByteArray &unit) -> std::optional<QByteArray> {
            m_dlgLength.m_strUnit = unit;
            if (m_dlgLength.DoModal() != frame::IDOK)
                return std::nullopt;
            return m_dlgLength.m_strUnit;
        });
    setEnabled(true);
    activateWindow();
    if (focused)
        focused->setFocus();
    return cp932::decode(output);
}

void CLyricDlg::OnOK()
{
    UpdateData(true);
    const QByteArray text = composeLyricText(cp932::encode(m_strText), cp932::encode(m_strLyric),
                                             cp932::encode(m_strOutput));
    if (!text.isEmpty() && text.size() >= m_nBufferSize) {
        const int fitting = qMax(m_nBufferSize - 1, 0);
        showMessage(
            QStringLiteral("出力文字列が長すぎます（%1バイト）。%2バイト以内にしてください。")
                .arg(text.size())
                .arg(fitting));
        return;
    }
    m_strText = cp932::decode(text);
    EndDialog(frame::IDOK);
}

void CLyricDlg::showMessage(const QString &text)
{
    frame::messageBox(this, text, kCaption, frame::MessageButtons::Ok, frame::MessageIcon::None);
}

} // namespace lyric
