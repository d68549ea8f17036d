#include "scroll_dialog.h"

#include "colour_list.h"
#include "digits_only.h"
#include "fill_character.h"
#include "rectangle_fields.h"
#include "scroll_command.h"
#include "ui_scroll_dialog.h"

namespace text {

CScrollDlg::CScrollDlg() : ui(std::make_unique<Ui::ScrollDialog>())
{
    ui->setupUi(this);
    const std::pair<QLineEdit *, frame::UpDown *> corners[] = {
        {ui->leftEdit, ui->leftSpin},
        {ui->topEdit, ui->topSpin},
        {ui->rightEdit, ui->rightSpin},
        {ui->bottomEdit, ui->bottomSpin},
    };
    for (const auto &[edit, spin] : corners) {
        frame::makeDigitsOnly(edit);
        spin->setBuddy(edit);
    }
    showFillCode(ui->fillEdit, ui->fillCodeLabel);
}

CScrollDlg::~CScrollDlg() = default;

void CScrollDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->leftSpin, m_spinLeft);
    frame::DDX_Control(dx, ui->topSpin, m_spinTop);
    frame::DDX_Control(dx, ui->rightSpin, m_spinRight);
    frame::DDX_Control(dx, ui->bottomSpin, m_spinBottom);
    frame::DDX_Radio(dx, {ui->upButton, ui->downButton, ui->rightButton, ui->leftButton},
                     m_nDirection);
    frame::DDX_Control(dx, ui->colourList, m_lstColour);
    frame::DDX_Check(dx, ui->reverseCheck, m_bReverse);
    frame::DDX_Text(dx, ui->fillEdit, m_strFill);
}

bool CScrollDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    startRectangle({m_spinLeft, m_spinTop, m_spinRight, m_spinBottom});
    m_nDirection = kScrollUp;
    fillColourList(m_lstColour, 0);
    m_bReverse = 0;
    m_strFill = QString(kBlank);
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CScrollDlg::OnOK()
{
    UpdateData(true);
    const std::optional<TextRectangle> rectangle =
        checkedRectangle({m_spinLeft, m_spinTop, m_spinRight, m_spinBottom});
    if (!rectangle || m_nDirection < 0)
        return;
    const std::optional<int> colour = checkedColour(m_lstColour);
    if (!colour)
        return;
    const std::optional<int> character = checkedFillCharacter(ui->fillEdit);
    if (!character)
        return;
    m_strCommand = composeScrollCommand(*rectangle, m_nDirection,
                                        {cellColour(*colour, m_bReverse != 0), *character});
    EndDialog(frame::IDOK);
}

} // namespace text
