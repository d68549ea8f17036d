/*
 * Runs the image load dialog. m_strText carries the folder in and the command out: OnInitDialog
 * lists the folder's image files and clears it, and OnOK stores the finished @mag or @pload text
 * in it. Picking a file copies its name into the name edit and disables the position, reduction
 * and mode controls for PHO files. OnOK hands the edits to composeImageLoadCommand, shows a
 * message for any refusal, and checks the encoded command against the buffer before closing.
 */
#include "image_load_dialog.h"

#include "buffer_room.h"
#include "cp932.h"
#include "digits_only.h"
#include "image_folder.h"
#include "image_load_command.h"
#include "screen_x_updown.h"
#include "ui_image_load_dialog.h"
#include "updown.h"

#include <QListWidget>

namespace pixmor {
namespace {

const QString kCaption = QStringLiteral("画像読込");

// Every refusal but OutOfRange has its own text; OutOfRange breaks out of the switch to the range
// message after it.
QString refusalMessage(ImageLoadRefusal refusal)
{
    switch (refusal) {
    case ImageLoadRefusal::NoFileName: return QStringLiteral("ファイル名が指定されていません。");
    case ImageLoadRefusal::FileNameBreaksCommand:
        return QStringLiteral("ファイル名に ( ) , ; は使えません。");
    case ImageLoadRefusal::FileNameHoldsFolder:
        return QStringLiteral("フォルダは指定できません。ファイル名だけを入力してください。");
    case ImageLoadRefusal::FileNameNotInCodePage:
        return QStringLiteral("ファイル名に使えない文字が含まれています。");
    case ImageLoadRefusal::FileNameHasOuterBlanks:
        return QStringLiteral("ファイル名の前後に空白は使えません。");
    case ImageLoadRefusal::OutOfRange: break;
    }
    return QStringLiteral("範囲を超えています。");
}

} // namespace

CImgDlg::CImgDlg() : ui(std::make_unique<Ui::ImageLoadDialog>())
{
    ui->setupUi(this);
    for (QLineEdit *edit : {ui->xEdit, ui->yEdit, ui->reductionEdit})
        frame::makeDigitsOnly(edit);
    ui->xSpin->setBuddy(ui->xEdit);
    ui->ySpin->setBuddy(ui->yEdit);
    ui->reductionSpin->setBuddy(ui->reductionEdit);
    connect(ui->fileList, &QListWidget::itemSelectionChanged, this, &CImgDlg::OnSelchangeFile);
    connect(ui->xSpin, &frame::UpDown::scrolled, this, &CImgDlg::OnVScroll);
}

CImgDlg::~CImgDlg() = default;

void CImgDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->ySpin, m_spinY);
    frame::DDX_Control(dx, ui->xSpin, m_spinX);
    frame::DDX_Control(dx, ui->reductionSpin, m_spinReduce);
    frame::DDX_Control(dx, ui->fileList, m_lstFile);
    frame::DDX_Text(dx, ui->fileNameEdit, m_strFile);
    frame::DDX_Text(dx, ui->reductionEdit, m_strReduce);
    frame::DDX_Radio(dx, {ui->pixelsAndPaletteButton, ui->pixelsOnlyButton, ui->paletteOnlyButton},
                     m_nMode);
    frame::DDX_Text(dx, ui->xEdit, m_strX);
    frame::DDX_Text(dx, ui->yEdit, m_strY);
}

bool CImgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // This must run before m_strText is cleared, because on entry it holds the folder.
    m_lstFile->addItems(enterFolderAndListImageFiles(m_strText));
    m_strText.clear();

    setUpScreenXUpDown(m_spinX);
    m_spinY->setRange(0, kImageYMaximum);
    m_spinReduce->setRange(kReductionMinimum, kReductionMaximum);

    // Reads the controls first, so that m_strFile, which is not set below, keeps what its edit
    // holds.
    UpdateData(true);
    m_strX = QStringLiteral("0");
    m_strY = QStringLiteral("0");
    m_strReduce = QString::number(kReductionMinimum);
    m_nMode = kPixelsAndPalette;
    UpdateData(false);
    return true;
}

void CImgDlg::OnOK()
{
    UpdateData(true);
    const std::variant<QString, ImageLoadRefusal> command =
        composeImageLoadCommand({m_strFile, m_strX, m_strY, m_strReduce, m_nMode});
    if (const auto *refusal = std::get_if<ImageLoadRefusal>(&command)) {
        frame::messageBox(this, refusalMessage(*refusal), kCaption);
        return;
    }
    const QString &text = std::get<QString>(command);
    // The name is the one part of the command that can grow long.
    if (!frame::checkPartFits(ui->fileNameEdit, QStringLiteral("ファイル名"),
                              cp932::encode(text).size(), cp932::encode(m_strFile).size(),
                              m_nBufferSize))
        return;
    // m_strText is set only after every check passes, so a refused OK leaves it empty.
    m_strText = text;
    EndDialog(frame::IDOK);
}

void CImgDlg::EnableImageOptions(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui->xEdit, ui->yEdit, ui->reductionEdit, ui->pixelsAndPaletteButton,
             ui->pixelsOnlyButton, ui->paletteOnlyButton})
        control->setEnabled(enable);
}

void CImgDlg::OnSelchangeFile()
{
    const QList<QListWidgetItem *> selected = m_lstFile->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected item is used.
    const QString item = selected.first()->text();
    // Reads the other edits before writing back, so that UpdateData(false) does not undo what the
    // user typed in them.
    UpdateData(true);
    m_strFile = item;
    UpdateData(false);
    // A PHO file takes no position, reduction or mode, so those controls are disabled; their
    // values are still checked at OK.
    EnableImageOptions(!isPhoName(item));
}

// The edit text is replaced on every step with the screen X that the position stands for.
void CImgDlg::OnVScroll(int position) { ui->xEdit->setText(QString::number(shownScreenX(position))); }

} // namespace pixmor
