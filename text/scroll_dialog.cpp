/*
 * Runs the rectangle scroll dialog. The constructor binds the four corner edits to their up-downs
 * and the fill edit to its code label. OnInitDialog shows the whole screen, checks the up button,
 * selects colour 0, clears reverse, fills the edit with a blank and empties m_strCommand. OnOK
 * checks the rectangle, the direction and the fill, in that order. Any refusal leaves the dialog
 * open; otherwise the @scroll command goes into m_strCommand.
 */
#include "scroll_dialog.h"

#include "colour_list.h"
#include "fill_character.h"
#include "rectangle_fields.h"
#include "scroll_command.h"
#include "ui_scroll_dialog.h"

namespace text {

CScrollDlg::CScrollDlg() : ui(std::make_unique<Ui::ScrollDialog>())
{
    ui->setupUi(this);
    bindRectangle({ui->leftEdit, ui->topEdit, ui->rightEdit, ui->bottomEdit},
                  {ui->leftSpin, ui->topSpin, ui->rightSpin, ui->bottomSpin});
    bindFillEdit(ui->fillEdit, ui->fillCodeLabel);
}

CScrollDlg::~CScrollDlg() = default;

void CScrollDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->leftSpin, m_spinLeft);
    frame::DDX_Control(dx, ui->topSpin, m_spinTop);
    frame::DDX_Control(dx, ui->rightSpin, m_spinRight);
    frame::DDX_Control(dx, ui->bottomSpin, m_spinBottom);
    // The buttons are listed in the order of ScrollDirection, so m_nDirection can be passed to the
    // command as it stands.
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
    // The edit starts with a blank, the usual content of a cleared cell.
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
    // A negative direction stops OnOK without a message of its own, and the dialog stays open.
    if (!rectangle || m_nDirection < 0)
        return;
    // The fill is checked only after the rectangle and direction have passed, so the user meets
    // one message at a time.
    const std::optional<CellFill> fill = checkedCellFill(m_lstColour, m_bReverse != 0, ui->fillEdit);
    if (!fill)
        return;
    m_strCommand = composeScrollCommand(*rectangle, m_nDirection, *fill);
    EndDialog(frame::IDOK);
}

} // namespace text
