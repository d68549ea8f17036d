#include "lyric_dialog.h"

#include "bar_input.h"
#include "buffer_room.h"
#include "cp932.h"
#include "lyric_command.h"
#include "lyric_units.h"
#include "ui_lyric_dialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace lyric {
namespace {

const QString kCaption = QStringLiteral("歌詞入力");

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CLyricDlg::CLyricDlg() : ui(std::make_unique<Ui::LyricDialog>())
{
    ui->setupUi(this);
    // A child window of this dialog, so that it can be modal to it alone;
    // made one after the controls, so that it comes last among the children.
    m_dlgLength.setParent(this, m_dlgLength.windowFlags());
    takeFullWidthBarsAsBars(ui->lyricEdit);
    ui->lyricEdit->installEventFilter(this);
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
        m_strLyric = withHalfWidthBars(m_strText);
        UpdateData(false);
    }
    m_strDelimiter = QString(QChar(kDelimiter));
    ui->promptLabel->setText(QStringLiteral("歌詞を入力し、1タイミングで表示させる文字単位を「")
                             + m_strDelimiter + QStringLiteral("」で囲ってください"));
    m_cmbTiming->setCurrentIndex(kDefaultDisplayTiming);
    return true;
}

bool CLyricDlg::eventFilter(QObject *watched, QEvent *event)
{
    // OK there would hand back nothing before a run, and throw the line
    // away; timing the line is the step the user is about to take. (The
    // controls go after `ui` as the dialog is destroyed, and still report.)
    if (ui && watched == ui->lyricEdit && isEnterKey(event)) {
        OnTimingSetting();
        return true;
    }
    return CDialog::eventFilter(watched, event);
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
    const QPointer<QWidget> focused = focusWidget();
    const std::optional<QString> output = runConversion(m_strLyric);
    activateWindow();
    if (!output) {
        // A run given up on leaves the output of the last one, which may
        // be a whole timing pass; the keyboard goes back where it was.
        if (focused)
            focused->setFocus();
        return;
    }
    m_strOutput = *output;
    UpdateData(false);
    // The next natural key is Enter, and it hands the timed line back.
    ui->okButton->setFocus();
}

std::optional<QString> CLyricDlg::runConversion(const QString &lyric)
{
    m_dlgLength.m_rcWindow = QRect();
    m_dlgLength.m_nTiming = m_cmbTiming->currentIndex();
    // While the length dialog asks, this dialog takes no input and cannot
    // be closed, so that a second run cannot start inside the first and
    // the run always has a dialog to land in.
    m_bTiming = true;
    enableControls(false);
    bool gaveUp = false;
    const QByteArray output = ConvertLyric(
        cp932::encode(lyric), [&](const QByteArray &unit) -> std::optional<QByteArray> {
            m_dlgLength.m_strUnit = unit;
            if (m_dlgLength.DoModal() != frame::IDOK) {
                gaveUp = true;
                return std::nullopt;
            }
            return m_dlgLength.m_strUnit;
        });
    enableControls(true);
    m_bTiming = false;
    if (gaveUp)
        return std::nullopt;
    return cp932::decode(output);
}

void CLyricDlg::enableControls(bool enable)
{
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow())
            control->setEnabled(enable);
}

void CLyricDlg::OnOK()
{
    if (m_bTiming)
        return;
    UpdateData(true);
    const QByteArray text = composeLyricText(cp932::encode(m_strText), cp932::encode(m_strLyric),
                                             cp932::encode(m_strOutput));
    if (!text.isEmpty() && !frame::fitsBuffer(text.size(), m_nBufferSize)) {
        tellTooLong(text);
        return;
    }
    m_strText = cp932::decode(text);
    EndDialog(frame::IDOK);
}

void CLyricDlg::OnCancel()
{
    if (!m_bTiming)
        CDialog::OnCancel();
}

void CLyricDlg::tellTooLong(const QByteArray &text)
{
    // The figure named is one the user can act on: the output's own room
    // beside the lyric line that goes before it, or, when that line leaves
    // the output none, the room of the whole text.
    const QString name = QStringLiteral("出力文字列");
    const qsizetype outputBytes = cp932::encode(m_strOutput).size();
    const qsizetype outputRoom = frame::roomForPart(text.size(), outputBytes, m_nBufferSize);
    if (outputRoom > 0)
        showMessage(frame::partTooLongMessage(name, outputBytes, outputRoom));
    else
        showMessage(frame::partTooLongMessage(name, text.size(),
                                              frame::roomForPart(0, 0, m_nBufferSize)));
}

void CLyricDlg::showMessage(const QString &text)
{
    frame::messageBox(this, text, kCaption, frame::MessageButtons::Ok, frame::MessageIcon::None);
}

} // namespace lyric
