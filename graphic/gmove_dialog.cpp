/*
 * Runs the rectangle move/copy dialog. The coordinates are never copied into members. The
 * constructor pairs each edit with its up-down, OnInitDialog sets the ranges and zero positions,
 * and readArea takes the values back from the up-downs when OK is pressed. The page and copy/move
 * radio groups travel through the data exchange as ints. OnOK refuses an unreadable area and asks
 * before an overlapping same-page copy; only after both does it store the @gmove command and
 * close.
 */
#include "gmove_dialog.h"

#include "digits_only.h"
#include "screen_x_updown.h"
#include "ui_gmove_dialog.h"
#include "updown.h"

#include <QTabBar>

namespace pixmor {
namespace {

const QString kCaption = QStringLiteral("矩形範囲移動/コピー");

} // namespace

CGmoveDlg::CGmoveDlg() : ui(std::make_unique<Ui::GmoveDialog>())
{
    ui->setupUi(this);
    // The copy/move choice sits to the right of the destination's tab.
    ui->destinationTabs->setCornerWidget(ui->kindCorner, Qt::TopRightCorner);
    // Each tab control only frames its settings: its single tab takes no
    // focus, so the dialog opens in the first coordinate.
    for (QTabWidget *frame : {ui->sourceTabs, ui->destinationTabs})
        frame->tabBar()->setFocusPolicy(Qt::NoFocus);

    const std::pair<QLineEdit *, frame::UpDown *> coordinates[] = {
        {ui->sourceStartXEdit, ui->sourceStartXSpin}, {ui->sourceStartYEdit, ui->sourceStartYSpin},
        {ui->sourceEndXEdit, ui->sourceEndXSpin},     {ui->sourceEndYEdit, ui->sourceEndYSpin},
        {ui->destinationXEdit, ui->destinationXSpin}, {ui->destinationYEdit, ui->destinationYSpin},
    };
    for (const auto &[edit, upDown] : coordinates) {
        frame::makeDigitsOnly(edit);
        upDown->setBuddy(edit);
    }
    // Only the X up-downs get a scroll handler, because their edit shows shownScreenX of the
    // position rather than the position itself.
    const std::pair<QLineEdit *, frame::UpDown *> xCoordinates[] = {
        {ui->sourceStartXEdit, ui->sourceStartXSpin},
        {ui->sourceEndXEdit, ui->sourceEndXSpin},
        {ui->destinationXEdit, ui->destinationXSpin},
    };
    for (const auto &[edit, upDown] : xCoordinates)
        connect(upDown, &frame::UpDown::scrolled, this,
                [this, edit = edit](int position) { OnVScroll(edit, position); });
}

CGmoveDlg::~CGmoveDlg() = default;

void CGmoveDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Control(dx, ui->destinationYEdit, m_editDestinationY);
    frame::DDX_Control(dx, ui->destinationXEdit, m_editDestinationX);
    frame::DDX_Control(dx, ui->sourceStartYEdit, m_editSourceStartY);
    frame::DDX_Control(dx, ui->sourceStartXEdit, m_editSourceStartX);
    frame::DDX_Control(dx, ui->sourceEndYEdit, m_editSourceEndY);
    frame::DDX_Control(dx, ui->sourceEndXEdit, m_editSourceEndX);
    frame::DDX_Control(dx, ui->sourceTabs, m_tabSource);
    frame::DDX_Control(dx, ui->destinationTabs, m_tabDestination);
    frame::DDX_Control(dx, ui->destinationYSpin, m_spinDestinationY);
    frame::DDX_Control(dx, ui->destinationXSpin, m_spinDestinationX);
    frame::DDX_Control(dx, ui->sourceStartYSpin, m_spinSourceStartY);
    frame::DDX_Control(dx, ui->sourceStartXSpin, m_spinSourceStartX);
    frame::DDX_Control(dx, ui->sourceEndYSpin, m_spinSourceEndY);
    frame::DDX_Control(dx, ui->sourceEndXSpin, m_spinSourceEndX);
    frame::DDX_Radio(dx, {ui->destinationFrontButton, ui->destinationBackButton}, m_nDstPage);
    frame::DDX_Radio(dx, {ui->sourceFrontButton, ui->sourceBackButton}, m_nSrcPage);
    frame::DDX_Radio(dx, {ui->copyButton, ui->moveButton}, m_nCopyMove);
}

bool CGmoveDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strCommand.clear();
    // The X up-downs take their range from setUpScreenXUpDown, so only the Y up-downs get an
    // explicit range here.
    for (frame::UpDown *x : {m_spinSourceStartX, m_spinSourceEndX, m_spinDestinationX}) {
        setUpScreenXUpDown(x);
        x->setPos(0);
    }
    for (frame::UpDown *y : {m_spinSourceStartY, m_spinSourceEndY, m_spinDestinationY}) {
        y->setRange(0, kGmoveYMaximum);
        y->setPos(0);
    }
    m_nSrcPage = kFrontPage;
    m_nDstPage = kFrontPage;
    m_nCopyMove = kCopy;
    // Pushes the page and copy/move choices to the radio buttons; the coordinates were already set
    // through the up-downs.
    UpdateData(false);
    return true;
}

void CGmoveDlg::OnOK()
{
    // Pulls the page and kind radio indices into the members before readArea copies them into the
    // area.
    UpdateData(true);
    std::optional<GmoveArea> area = readArea();
    if (!area) {
        // The dialog stays open so the user can correct the value.
        frame::messageBox(this, QStringLiteral("範囲が不正です"), kCaption);
        return;
    }
    // An overlap only warns: Yes goes on to the command, and any other answer keeps the dialog
    // open with no command.
    if (sourceAndDestinationOverlap(*area)
        && frame::messageBox(
               this, QStringLiteral("コピー元領域とコピー先領域が重なっています。\nよろしいですか？"),
               kCaption, frame::MessageButtons::YesNo)
               != frame::IDYES)
        return;
    m_strCommand = composeGmoveCommand(*area);
    EndDialog(frame::IDOK);
}

void CGmoveDlg::OnVScroll(QLineEdit *xEdit, int position)
{
    xEdit->setText(QString::number(shownScreenX(position)));
}

std::optional<GmoveArea> CGmoveDlg::readArea() const
{
    const std::optional<int> sourceStartX = m_spinSourceStartX->getPos();
    const std::optional<int> sourceStartY = m_spinSourceStartY->getPos();
    const std::optional<int> sourceEndX = m_spinSourceEndX->getPos();
    const std::optional<int> sourceEndY = m_spinSourceEndY->getPos();
    const std::optional<int> destinationX = m_spinDestinationX->getPos();
    const std::optional<int> destinationY = m_spinDestinationY->getPos();
    if (!sourceStartX || !sourceStartY || !sourceEndX || !sourceEndY || !destinationX
        || !destinationY)
        return std::nullopt;
    // The field order follows GmoveArea's declaration: source start, source end, destination, the
    // two pages, then the kind.
    return GmoveArea{*sourceStartX, *sourceStartY, *sourceEndX, *sourceEndY, *destinationX,
                     *destinationY, m_nSrcPage,    m_nDstPage,  m_nCopyMove};
}

} // namespace pixmor
