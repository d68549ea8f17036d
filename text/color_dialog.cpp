/*
 * Runs the text colour dialog. OnInitDialog fills the list with white selected, clears both boxes
 * and empties m_strCommand. OnOK turns the choice into an @color command in m_strCommand. When the
 * normal box is checked, attribute 0 is written whatever colour is selected. OnNormal, wired to
 * that box's toggled signal, enables or disables the list and the reverse box.
 */
#include "color_dialog.h"

#include "color_command.h"
#include "colour_list.h"
#include "ui_color_dialog.h"

#include <QListWidget>

namespace text {
namespace {

// Text is written in white unless a script says otherwise.
constexpr int kStartColour = 7;

} // namespace

CColorDlg::CColorDlg() : ui(std::make_unique<Ui::ColorDialog>())
{
    ui->setupUi(this);
    connect(ui->normalCheck, &QCheckBox::toggled, this, &CColorDlg::OnNormal);
}

CColorDlg::~CColorDlg() = default;

void CColorDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->colourList, m_lstColour);
    frame::DDX_Check(dx, ui->reverseCheck, m_bReverse);
    frame::DDX_Check(dx, ui->normalCheck, m_bNormal);
}

bool CColorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    fillColourList(m_lstColour, kStartColour);
    m_bReverse = 0;
    m_bNormal = 0;
    // This pushes the cleared flags into the check boxes after the list has been filled.
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CColorDlg::OnOK()
{
    UpdateData(true);
    if (m_bNormal) {
        m_strCommand = composeColorCommand(kNormalAttribute);
    } else {
        const std::optional<int> colour = checkedColour(m_lstColour);
        // With no colour selected, checkedColour has already shown its message. The dialog stays
        // open and m_strCommand stays empty.
        if (!colour)
            return;
        // Colour 2 with reverse checked gives attribute 42 and "@color(42) ".
        m_strCommand = composeColorCommand(colorAttribute(*colour, m_bReverse != 0));
    }
    EndDialog(frame::IDOK);
}

void CColorDlg::OnNormal()
{
    const bool chooseColour = !ui->normalCheck->isChecked();
    ui->colourList->setEnabled(chooseColour);
    ui->reverseCheck->setEnabled(chooseColour);
}

} // namespace text
