#include "lyric_length_dialog.h"

#include "cp932.h"
#include "lyric_command.h"
#include "ui_lyric_length_dialog.h"

namespace lyric {

CLyricLengthDlg::CLyricLengthDlg(QWidget *parent)
    : CDialog(parent), ui(std::make_unique<Ui::LyricLengthDialog>())
{
    ui->setupUi(this);
    m_lengthButtons = {ui->length1Button,    ui->length2Button,    ui->length2DotButton,
                       ui->length4Button,    ui->length4DotButton, ui->length8Button,
                       ui->length8DotButton, ui->length16Button,   ui->length16DotButton,
                       ui->length32Button};
    m_restBoxes = {ui->wholeRestBox,  ui->halfRestBox,      ui->quarterRestBox,
                   ui->eighthRestBox, ui->sixteenthRestBox, ui->thirtySecondRestBox};
}

CLyricLengthDlg::~CLyricLengthDlg() = default;

void CLyricLengthDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Radio(dx, m_lengthButtons, m_nLength);
}

bool CLyricLengthDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The same window serves every unit; each starts as a fresh one would.
    for (QCheckBox *box : m_restBoxes)
        box->setChecked(false);
    if (m_strUnit.isEmpty())
        setWindowTitle(QString());
    else
        setWindowTitle(
            QStringLiteral("「%1」の長さを指定してください").arg(cp932::decode(m_strUnit)));
    if (!m_rcWindow.isEmpty())
        setGeometry(m_rcWindow);
    EnableLengthControls();
    releaseUnofferedLength();
    return true;
}

void CLyricLengthDlg::OnOK()
{
    UpdateData(true);
    if (m_nLength < 0) {
        // Without a length the unit cannot be timed; ending the run here
        // would throw away the units already timed.
        frame::messageBox(this, QStringLiteral("タイミングの長さを設定してください。"),
                          QStringLiteral("歌詞入力"), frame::MessageButtons::Ok,
                          frame::MessageIcon::None);
        m_lengthButtons.first()->setFocus();
        return;
    }
    m_rcWindow = geometry();
    m_strUnit = ComposeUnit(m_strUnit, m_nTiming, m_nLength, checkedRests());
    // An empty unit that lasts no further step: nothing to write, which
    // ends the run as a cancel would.
    EndDialog(m_strUnit.isEmpty() ? frame::IDCANCEL : frame::IDOK);
}

void CLyricLengthDlg::EnableLengthControls()
{
    for (int d = 0; d < kNoteLengthCount; ++d)
        m_lengthButtons[d]->setEnabled(isNoteLengthEnabled(d, m_nTiming));
    for (int p = 0; p < kRestCount; ++p)
        m_restBoxes[p]->setEnabled(isRestEnabled(p, m_nTiming));
}

void CLyricLengthDlg::releaseUnofferedLength()
{
    if (m_nLength < 0 || m_nLength >= kNoteLengthCount || isNoteLengthEnabled(m_nLength, m_nTiming))
        return;
    m_nLength = -1;
    UpdateData(false);
}

RestChoice CLyricLengthDlg::checkedRests() const
{
    RestChoice rests{};
    for (int p = 0; p < kRestCount; ++p)
        rests[size_t(p)] = m_restBoxes[p]->isChecked();
    return rests;
}

} // namespace lyric
