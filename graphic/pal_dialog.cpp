#include "pal_dialog.h"

#include "full_width_input.h"
#include "ui_pal_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>

namespace pixmor {
namespace {

const QString kCaption = QStringLiteral("パレット設定");
const QString kInvalidBulkValue = QStringLiteral("入力値が正しくありません");
const QString kNoEntryFocused = QStringLiteral("設定するパレットにフォーカスをセットしてください。");

const QString kBlack = QStringLiteral("000");
const QString kWhite = QStringLiteral("fff");

PaletteEntries allEntries(const QString &entry)
{
    PaletteEntries entries;
    entries.fill(entry);
    return entries;
}

// The vertical middle of a rectangle, as the connector joins controls.
int middle(const QRect &r) { return r.top() + r.height() / 2; }

} // namespace

CPalDlg::CPalDlg() : ui(std::make_unique<Ui::PalDialog>())
{
    ui->setupUi(this);
    m_entryEdits = {ui->entry1,  ui->entry2,  ui->entry3,  ui->entry4, ui->entry5,  ui->entry6,
                    ui->entry7,  ui->entry8,  ui->entry9,  ui->entry10, ui->entry11, ui->entry12,
                    ui->entry13, ui->entry14, ui->entry15, ui->entry16};
    ui->memoryCombo->addItem(QString());
    for (int memory = 1; memory <= kLastPaletteMemory; ++memory)
        ui->memoryCombo->addItem(QString::number(memory));
    // Entries are hexadecimal and the bulk value is an entry or a factor;
    // what an input method commits full-width is meant the same way.
    for (QLineEdit *edit : m_entryEdits)
        frame::takeFullWidthAs(edit, frame::kHexDigits);
    frame::takeFullWidthAs(ui->bulkValueEdit, QStringLiteral("0123456789ABCDEFabcdef."));

    for (QRadioButton *button :
         {ui->blackButton, ui->whiteButton, ui->valueButton, ui->multiplyButton})
        connect(button, &QRadioButton::toggled, this, &CPalDlg::updateBulkValueEnabled);
    connect(ui->valueButton, &QRadioButton::clicked, this, &CPalDlg::OnBulkValueMode);
    connect(ui->multiplyButton, &QRadioButton::clicked, this, &CPalDlg::OnBulkValueMode);
    connect(ui->setButton, &QPushButton::clicked, this, &CPalDlg::OnBulkSet);
    connect(ui->colorRefButton, &QPushButton::clicked, this, &CPalDlg::OnColorRef);
}

CPalDlg::~CPalDlg()
{
    // Destroying the children moves the focus, and the application would
    // report it to a dialog that is no longer whole.
    disconnect(m_focusTracking);
}

void CPalDlg::DoDataExchange(frame::DataExchange &dx)
{
    frame::DDX_Radio(dx, {ui->blackButton, ui->whiteButton, ui->valueButton, ui->multiplyButton},
                     m_nBulkMode);
    frame::DDX_Text(dx, ui->bulkValueEdit, m_strBulkValue);
    frame::DDX_CBIndex(dx, ui->memoryCombo, m_nMemory);
}

bool CPalDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strText.isEmpty())
        SetEntries(ParsePalCommand(m_strText));
    UpdateData(true);
    m_nBulkMode = kAllBlack;
    m_nMemory = 0;
    UpdateData(false);
    for (QLineEdit *edit : m_entryEdits)
        edit->setMaxLength(kEntryDigits);

    // The entry that the colour reference writes into is the one the user
    // was last in; no entry counts until the user has been in one, so the
    // dialog opens with the focus on its default button.
    m_nFocusEntry = -1;
    m_focusTracking = connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget *, QWidget *now) { trackFocus(now); });
    ui->okButton->setFocus();
    return true;
}

void CPalDlg::OnOK()
{
    UpdateData(true);
    const PalComposition composition = composePalCommand(m_nMemory, entries());
    if (!composition.invalidEntries.isEmpty()) {
        frame::messageBox(this, invalidEntriesMessage(composition.invalidEntries), kCaption);
        return;
    }
    m_strText = composition.command;
    EndDialog(frame::IDOK);
}

void CPalDlg::SetEntries(const QString &characters)
{
    if (const std::optional<PaletteEntries> split = splitEntries(characters))
        setEntries(*split);
}

PaletteEntries CPalDlg::entries() const
{
    PaletteEntries texts;
    for (int i = 0; i < kPaletteEntryCount; ++i)
        texts[size_t(i)] = m_entryEdits[size_t(i)]->text();
    return texts;
}

void CPalDlg::setEntries(const PaletteEntries &texts)
{
    for (int i = 0; i < kPaletteEntryCount; ++i)
        m_entryEdits[size_t(i)]->setText(texts[size_t(i)]);
}

void CPalDlg::OnBulkValueMode()
{
    UpdateData(true);
    m_strBulkValue.clear();
    UpdateData(false);
}

void CPalDlg::OnBulkSet()
{
    UpdateData(true);
    switch (m_nBulkMode) {
    case kAllBlack: setEntries(allEntries(kBlack)); return;
    case kAllWhite: setEntries(allEntries(kWhite)); return;
    case kAllValue:
        if (isValidEntry(m_strBulkValue)) {
            setEntries(allEntries(m_strBulkValue)); // as typed, upper case included
            return;
        }
        break;
    case kMultiply:
        if (const std::optional<double> factor = readFactor(m_strBulkValue)) {
            const QString scaled = ScaleEntries(entries(), *factor);
            if (!scaled.isEmpty()) {
                SetEntries(scaled);
                return;
            }
        }
        break;
    default: return;
    }
    frame::messageBox(this, kInvalidBulkValue);
}

void CPalDlg::OnColorRef()
{
    if (m_nFocusEntry < 0) {
        frame::messageBox(this, kNoEntryFocused);
        return;
    }
    // Qt's own dialog, whose custom colours are always open; it holds only
    // this dialog, so the editor stays usable as it does for this one.
    QColorDialog colours(Qt::black, this);
    colours.setOption(QColorDialog::DontUseNativeDialog);
    colours.setWindowModality(Qt::WindowModal);
    if (colours.exec() != QDialog::Accepted)
        return;
    const QColor colour = colours.selectedColor();
    m_entryEdits[size_t(m_nFocusEntry)]->setText(
        entryForColour(colour.red(), colour.green(), colour.blue()));
}

void CPalDlg::trackFocus(QWidget *now)
{
    for (int i = 0; i < kPaletteEntryCount; ++i)
        if (m_entryEdits[size_t(i)] == now)
            m_nFocusEntry = i;
}

void CPalDlg::updateBulkValueEnabled()
{
    ui->bulkValueEdit->setEnabled(ui->valueButton->isChecked() || ui->multiplyButton->isChecked());
}

void CPalDlg::paintEvent(QPaintEvent *event)
{
    CDialog::paintEvent(event);
    // A line that ties the two choices which use the bulk value to its edit.
    const auto inDialog = [this](QWidget *control) {
        return QRect(control->mapTo(this, QPoint(0, 0)), control->size());
    };
    const QRect value = inDialog(ui->valueButton);
    const QRect multiply = inDialog(ui->multiplyButton);
    const QRect edit = inDialog(ui->bulkValueEdit);
    const int right1 = value.right() + 1;
    const int right2 = multiply.right() + 1;
    const int editLeft = edit.left() - 2;
    const int join = (editLeft + right2) / 2;
    const QPoint points[] = {
        {right1, middle(value)},   {join, middle(value)},    {join, middle(multiply)},
        {right2, middle(multiply)}, {join, middle(multiply)}, {join, middle(edit)},
        {editLeft, middle(edit)},
    };
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolyline(points, int(std::size(points)));
}

} // namespace pixmor
