/*
 * Runs the display-mode dialog. The three radio buttons feed m_nMode through DDX_Radio, and the
 * list is filled from kNoteLengths, so its rows match that table's indices. Choosing bar-per-line
 * clears and disables the list, and the other two modes enable it again. OnOK reads the choice and
 * closes only when composeWmodeCommand gives a command.
 */
#include "wmode_dialog.h"

#include "ui_wmode_dialog.h"
#include "wmode_command.h"

#include <QListWidget>

namespace timing {

CWmodeDlg::CWmodeDlg() : ui(std::make_unique<Ui::WmodeDialog>())
{
    ui->setupUi(this);
    connect(ui->lineModeButton, &QRadioButton::clicked, this, &CWmodeDlg::OnModeListEnabled);
    connect(ui->characterModeButton, &QRadioButton::clicked, this, &CWmodeDlg::OnModeListEnabled);
    connect(ui->barPerLineModeButton, &QRadioButton::clicked, this, &CWmodeDlg::OnModeBarPerLine);
}

CWmodeDlg::~CWmodeDlg() = default;

void CWmodeDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->timingList, m_lstTiming);
    frame::DDX_Radio(dx, {ui->lineModeButton, ui->characterModeButton, ui->barPerLineModeButton},
                     m_nMode);
}

bool CWmodeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const NoteLength &note : kNoteLengths)
        m_lstTiming->addItem(QString::fromUtf16(note.name));
    // Starts in line-at-a-time mode with no row chosen, so OK does nothing until a note length is
    // picked.
    m_nMode = kLineAtATime;
    UpdateData(false);
    m_strCommand.clear();
    return true;
}

void CWmodeDlg::OnOK()
{
    UpdateData(true);
    // Without a note length the dialog simply stays open: the list in front
    // of the user says what is missing.
    const std::optional<QString> command = composeWmodeCommand(m_nMode, selectedNoteIndex());
    if (!command)
        return;
    m_strCommand = *command;
    EndDialog(frame::IDOK);
}

void CWmodeDlg::OnModeListEnabled() { m_lstTiming->setEnabled(true); }

void CWmodeDlg::OnModeBarPerLine()
{
    // With nothing selected, selectedNoteIndex returns -1, which composeWmodeCommand ignores for
    // this mode.
    m_lstTiming->clearSelection();
    m_lstTiming->setCurrentItem(nullptr);
    m_lstTiming->setEnabled(false);
}

int CWmodeDlg::selectedNoteIndex() const
{
    const QList<QListWidgetItem *> selected = m_lstTiming->selectedItems();
    return selected.isEmpty() ? -1 : m_lstTiming->row(selected.first());
}

} // namespace timing
