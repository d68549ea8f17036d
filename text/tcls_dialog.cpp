/*
 * Runs the rectangle clear dialog. The constructor makes each corner edit accept only digits, sets
 * its up-down to step it, and ties the fill edit to its code label. OnInitDialog shows the whole
 * screen, selects colour 0, clears reverse, fills the edit with a blank and empties m_strCommand.
 * OnOK checks the rectangle, then the colour, then the character. The first refusal returns with
 * the dialog open; otherwise the @tcls command goes into m_strCommand and the dialog ends with
 * IDOK.
 */
#include "tcls_dialog.h"

#include "colour_list.h"
#include "digits_only.h"
#include "fill_character.h"
#include "rectangle_fields.h"
#include "tcls_command.h"
#include "ui_tcls_dialog.h"

namespace text {

CTclsDlg::CTclsDlg() : ui(std::make_unique<Ui::TclsDialog>())
{
    ui->setupUi(this);
    // The corners are listed in reading order; each edit is paired with the up-down that steps it.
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

CTclsDlg::~CTclsDlg() = default;

void CTclsDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->leftSpin, m_spinLeft);
    frame::DDX_Control(dx, ui->topSpin, m_spinTop);
    frame::DDX_Control(dx, ui->rightSpin, m_spinRight);
    frame::DDX_Control(dx, ui->bottomSpin, m_spinBottom);
    frame::DDX_Control(dx, ui->colourList, m_lstColour);
    frame::DDX_Check(dx, ui->reverseCheck, m_bReverse);
    frame::DDX_Text(dx, ui->fillEdit, m_strFill);
}

bool CTclsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    startRectangle({m_spinLeft, m_spinTop, m_spinRight, m_spinBottom});
    fillColourList(m_lstColour, 0);
    m_bReverse = 0;
    // The edit starts with a blank, the usual content of a cleared cell.
    m_strFill = QString(kBlank);
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CTclsDlg::OnOK()
{
    UpdateData(true);
    const std::optional<TextRectangle> rectangle =
        checkedRectangle({m_spinLeft, m_spinTop, m_spinRight, m_spinBottom});
    if (!rectangle)
        return;
    // Each check shows its own message and moves the focus before returning nothing, so OnOK only
    // has to return.
    const std::optional<int> colour = checkedColour(m_lstColour);
    if (!colour)
        return;
    const std::optional<int> character = checkedFillCharacter(ui->fillEdit);
    if (!character)
        return;
    // cellColour folds the reverse flag into the colour number that the command carries.
    m_strCommand = composeTclsCommand(*rectangle, {cellColour(*colour, m_bReverse != 0), *character});
    EndDialog(frame::IDOK);
}

} // namespace text
