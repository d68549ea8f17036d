/*
 * Runs the picture-to-MAG dialog. A picture path, typed or browsed, starts a background read and
 * colour reduction. When that finishes, the place spin boxes get their ranges, and every place
 * change writes a MAG image in memory and reads it back for the preview. m_bytes holds the bytes
 * of that round trip; OK is enabled only while they exist and an output name is given, and accept
 * writes exactly those bytes. The output name follows the picture's until the user edits or
 * chooses one.
 */
#include "mag_conversion_dialog.h"

#include "command_texts.h"
#include "mag_reader.h"
#include "message_box.h"
#include "output_file.h"
#include "picture_file.h"
#include "picture_import_texts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace narumo {
namespace {

// Long enough that a typed path is not read at every key.
constexpr int kTypingPauseMs = 300;
// The arrows move a picture a column of 8 pixels at a time, so that it
// stays where its strip needs no padding; any x may be typed.
constexpr int kPlaceStep = 8;
// Three lines fit the longest note placeChanged builds: the size line, the reduction note and the
// padding note.
constexpr int kNoteLines = 3;

// Paths are shown with the platform's separators; outputPath turns a typed one back with
// fromNativeSeparators.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

QString withAllFiles(const QString &filter)
{
    return filter + QStringLiteral(";;") + QString::fromUtf16(texts::kAllFilesFilter);
}

// The black screen is shown before any picture is prepared and after a failure.
QPixmap blankScreen()
{
    QPixmap screen(picture::kScreenWidth, picture::kScreenHeight);
    screen.fill(Qt::black);
    return screen;
}

} // namespace

MagConversionDialog::MagConversionDialog(const QString &scriptPath, QWidget *parent)
    : QDialog(parent)
    , m_scriptPath(scriptPath)
    , m_picture(new QLineEdit)
    , m_output(new QLineEdit)
    , m_x(new QSpinBox)
    , m_y(new QSpinBox)
    , m_dither(new QCheckBox(messages::kDither))
    , m_screen(new QLabel)
    , m_note(new QLabel)
    , m_ok(new QPushButton(QStringLiteral("OK")))
{
    setWindowTitle(messages::kConvertTitle);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_output->setObjectName(QStringLiteral("output"));
    m_x->setObjectName(QStringLiteral("x"));
    m_y->setObjectName(QStringLiteral("y"));
    m_dither->setObjectName(QStringLiteral("dither"));
    m_dither->setToolTip(messages::kDitherTip);
    m_screen->setObjectName(QStringLiteral("screen"));
    // The label is exactly the screen's size, so the preview shows one pixel per dot.
    m_screen->setFixedSize(picture::kScreenWidth, picture::kScreenHeight);
    m_screen->setPixmap(blankScreen());
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);
    m_note->setMinimumHeight(kNoteLines * fontMetrics().lineSpacing());
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_note->setText(messages::kChoosePictureFirst);

    m_pictureTyped.setSingleShot(true);
    m_pictureTyped.setInterval(kTypingPauseMs);
    // Each text change restarts the single-shot timer, so pictureNamed runs only after 300 ms
    // without a keystroke; editingFinished reads the text at once when the edit is left.
    connect(m_picture, &QLineEdit::textChanged, &m_pictureTyped, qOverload<>(&QTimer::start));
    connect(&m_pictureTyped, &QTimer::timeout, this, &MagConversionDialog::pictureNamed);
    connect(m_picture, &QLineEdit::editingFinished, this, &MagConversionDialog::pictureNamed);
    // textEdited fires only for the user's own typing, not for the setText in pictureNamed, so
    // only the user's edit pins the output name.
    connect(m_output, &QLineEdit::textEdited, this, [this] { m_outputChosen = true; });
    connect(m_output, &QLineEdit::textChanged, this, &MagConversionDialog::updateOk);
    connect(m_x, &QSpinBox::valueChanged, this, &MagConversionDialog::placeChanged);
    connect(m_y, &QSpinBox::valueChanged, this, &MagConversionDialog::placeChanged);
    // Toggling dithering prepares the same picture again directly, without the output name update
    // or the same-request check in pictureNamed.
    connect(m_dither, &QCheckBox::toggled, this, &MagConversionDialog::startPreparing);
    connect(&m_preparing, &QFutureWatcher<Preparation>::finished, this, &MagConversionDialog::prepared);

    auto *caption = new QLabel(messages::kPreviewCaption);
    auto *cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    m_ok->setDefault(true);
    // OK starts disabled; updateOk enables it once a preview exists and an output name is given.
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(createFileRows());
    layout->addLayout(createPlaceRow());
    layout->addWidget(m_screen, 0, Qt::AlignHCenter);
    layout->addWidget(caption);
    layout->addWidget(m_note);
    layout->addLayout(buttons);
    m_picture->setFocus();
}

// Builds the picture and output rows from one table: a label with the edit as its buddy, the edit,
// and a browse button wired to that row's member function.
QLayout *MagConversionDialog::createFileRows()
{
    auto *grid = new QGridLayout;
    const struct {
        const QString &label;
        QLineEdit *edit;
        const QString &choose;
        void (MagConversionDialog::*chooser)();
    } rows[] = {
        {messages::kPictureLabel, m_picture, messages::kChoosePicture, &MagConversionDialog::choosePicture},
        {messages::kOutputLabel, m_output, messages::kChooseOutput, &MagConversionDialog::chooseOutput},
    };
    int row = 0;
    for (const auto &line : rows) {
        auto *label = new QLabel(line.label);
        label->setBuddy(line.edit);
        auto *choose = new QPushButton(line.choose);
        // A browse button with focus does not take the default role from OK.
        choose->setAutoDefault(false);
        connect(choose, &QPushButton::clicked, this, line.chooser);
        grid->addWidget(label, row, 0);
        grid->addWidget(line.edit, row, 1);
        grid->addWidget(choose, row, 2);
        ++row;
    }
    return grid;
}

QLayout *MagConversionDialog::createPlaceRow()
{
    auto *row = new QHBoxLayout;
    for (const auto &[text, spin] : {std::pair{messages::kXLabel, m_x}, std::pair{messages::kYLabel, m_y}}) {
        auto *label = new QLabel(text);
        label->setBuddy(spin);
        // The range stays 0 to 0 until prepared sets the maxima from the reduced picture, so no
        // place can be entered before a picture exists.
        spin->setRange(0, 0);
        spin->setSingleStep(kPlaceStep);
        row->addWidget(label);
        row->addWidget(spin);
    }
    row->addWidget(m_dither);
    row->addStretch();
    return row;
}

QPoint MagConversionDialog::place() const
{
    return {m_x->value(), m_y->value()};
}

void MagConversionDialog::choosePicture()
{
    const QString current = m_picture->text();
    // Browsing starts in the typed picture's folder, or in the output folder when nothing is
    // typed.
    const QString folder = current.isEmpty() ? outputFolder() : QFileInfo(current).absolutePath();
    const QString path =
        QFileDialog::getOpenFileName(this, messages::kConvertTitle, folder, withAllFiles(messages::kPictureFilter));
    if (path.isEmpty())
        return;
    m_picture->setText(shown(path));
    // Called directly, so the choice is read now and not after the typing pause.
    pictureNamed();
}

void MagConversionDialog::chooseOutput()
{
    const QString current = outputPath();
    const QString path =
        QFileDialog::getSaveFileName(this, messages::kConvertTitle, current.isEmpty() ? outputFolder() : current,
                                     withAllFiles(messages::kMagFilter), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    m_output->setText(shown(path));
    m_outputChosen = true;
}

void MagConversionDialog::pictureNamed()
{
    // Stopping the timer keeps a pending timeout and editingFinished from both reading the same
    // text.
    m_pictureTyped.stop();
    const QString typed = m_picture->text();
    const QString path = typed.isEmpty() ? QString() : QFileInfo(typed).absoluteFilePath();
    // Leaving the edit after the pause has read it asks nothing new.
    if (path == m_preparedPath && m_dither->isChecked() == m_preparedDither)
        return;
    // Unless the user chose the output, it follows the picture into the output folder. For
    // example, photo.v2.png with a saved script becomes photo.v2.mag in the script's folder, since
    // completeBaseName keeps everything before the last dot. An empty picture empties the output.
    if (!m_outputChosen) {
        const QString name = QFileInfo(path).completeBaseName();
        m_output->setText(name.isEmpty() ? QString()
                                         : shown(QDir(outputFolder()).filePath(name + u'.' + messages::kMagSuffix)));
    }
    startPreparing();
}

void MagConversionDialog::startPreparing()
{
    const QString typed = m_picture->text();
    m_preparedPath = typed.isEmpty() ? QString() : QFileInfo(typed).absoluteFilePath();
    m_preparedDither = m_dither->isChecked();
    // The old result and bytes go first, so OK stays disabled until the new preparation completes
    // and a place has been written.
    m_prepared.reset();
    m_bytes.clear();
    updateOk();
    if (m_preparedPath.isEmpty()) {
        // A picture still being prepared is of no use any more.
        m_preparing.setFuture({});
        m_screen->setPixmap(blankScreen());
        showNote(messages::kChoosePictureFirst);
        return;
    }
    showNote(messages::kConverting);
    // The lambda captures copies of the path and the dither flag, so the worker touches no widget;
    // it returns either the error text or the prepared picture. Setting a new future detaches the
    // watcher from any older job, so only the latest request's result arrives.
    m_preparing.setFuture(QtConcurrent::run([path = m_preparedPath, dither = m_preparedDither]() -> Preparation {
        const PictureRead read = readPictureFile(path);
        if (!read.ok())
            return read.error;
        return picture::preparePicture(read.image, dither);
    }));
}

void MagConversionDialog::prepared()
{
    // A watched future without a result, such as the empty one set when the picture was cleared,
    // is ignored.
    if (m_preparing.future().resultCount() == 0)
        return;
    Preparation result = m_preparing.result();
    if (const QString *failure = std::get_if<QString>(&result)) {
        m_screen->setPixmap(blankScreen());
        showNote(*failure);
        return;
    }
    // This is compared before m_placedPath is updated. A new picture moves to its suggested place;
    // the same picture dithered again keeps the user's x and y, clamped by the new maxima.
    const bool samePicture = m_placedPath == m_preparedPath;
    m_prepared = std::move(std::get<picture::PreparedPicture>(result));
    const QSize size(m_prepared->reduced.width, m_prepared->reduced.height);
    const QPoint last = picture::lastPlace(size);
    {
        // Signals are blocked while the ranges and values change, so placeChanged runs once below
        // instead of once per setter.
        const QSignalBlocker blockX(m_x);
        const QSignalBlocker blockY(m_y);
        m_x->setMaximum(last.x());
        m_y->setMaximum(last.y());
        if (!samePicture) {
            const QPoint suggested = picture::suggestedPlace(size);
            m_x->setValue(suggested.x());
            m_y->setValue(suggested.y());
        }
    }
    m_placedPath = m_preparedPath;
    // Called explicitly, because the blocked spin boxes emitted nothing.
    placeChanged();
}

void MagConversionDialog::placeChanged()
{
    if (!m_prepared)
        return;
    const QPoint at = place();
    // The image placed at `at` is written to MAG bytes, and those bytes are read back. A failure
    // on either side clears m_bytes, shows the writer's or reader's message and disables OK.
    const picture::MagWriteResult written = picture::writeMag(picture::magImageAt(m_prepared->reduced, at));
    const picture::MagReadResult read = written.ok() ? picture::readMag(written.bytes) : picture::MagReadResult{};
    if (!read.ok()) {
        m_bytes.clear();
        showNote(written.ok() ? read.message : written.message);
        updateOk();
        return;
    }
    // The preview is the file read back, as a player reads it.
    m_bytes = written.bytes;
    m_screen->setPixmap(QPixmap::fromImage(picture::screenShowing(*read.picture)));
    QStringList notes{messages::kConverted.arg(m_prepared->reduced.width)
                          .arg(m_prepared->reduced.height)
                          .arg(m_prepared->reduced.colourCount)};
    if (const QString shrunk = m_prepared->note(); !shrunk.isEmpty())
        notes << shrunk;
    // The padding comes from the file as read, so an x that is not a multiple of 8 reports how
    // many columns the player fills with colour 0.
    if (const int padding = read.picture->leftPadding(); padding > 0)
        notes << messages::kLeftPadding.arg(padding);
    showNote(notes.join(u'\n'));
    updateOk();
}

void MagConversionDialog::showNote(const QString &note)
{
    m_note->setText(note);
}

void MagConversionDialog::updateOk()
{
    // Both conditions are checked because this runs on output text changes as well as after each
    // preparation and place change.
    m_ok->setEnabled(!m_bytes.isEmpty() && !m_output->text().isEmpty());
}

QString MagConversionDialog::outputFolder() const
{
    // A saved script's folder comes first. Otherwise the typed picture's folder is used, or the
    // process's current folder when nothing is typed.
    if (!m_scriptPath.isEmpty())
        return QFileInfo(m_scriptPath).absolutePath();
    const QString typed = m_picture->text();
    return typed.isEmpty() ? QDir::currentPath() : QFileInfo(typed).absolutePath();
}

QString MagConversionDialog::outputPath() const
{
    const QString typed = m_output->text();
    if (typed.isEmpty())
        return {};
    // A relative name resolves against outputFolder. For example, sub/cat with a saved script
    // becomes sub/cat.mag in the script's folder; the suffix is added only when the name has none.
    QString path = QDir::cleanPath(QDir(outputFolder()).absoluteFilePath(QDir::fromNativeSeparators(typed)));
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + messages::kMagSuffix;
    return path;
}

bool MagConversionDialog::mayWrite(const QString &path)
{
    const QFileInfo target(path);
    // A broken symbolic link reports exists() false, so isSymLink is checked too and the link is
    // asked about as well.
    if (!target.exists() && !target.isSymLink())
        return true;
    // IDNO is passed as the default answer.
    return frame::messageBox(this, messages::kMagExists.arg(shown(path)), {}, frame::MessageButtons::YesNo,
                             frame::MessageIcon::Warning, frame::IDNO)
        == frame::IDYES;
}

void MagConversionDialog::accept()
{
    // With nothing to write (the preparation is still running or has failed), the dialog just
    // stays open.
    if (m_bytes.isEmpty())
        return;
    const QString path = outputPath();
    if (path.isEmpty()) {
        showNote(messages::kNoOutput);
        return;
    }
    if (!mayWrite(path))
        return;
    // On failure the message names the path and the cause, and the dialog stays open for another
    // try.
    if (const std::optional<FileWriteFailure> failure = writeOutputFile(path, m_bytes)) {
        frame::messageBox(this, messages::kMagNotWritten.arg(shown(path), failure->detail), {},
                          frame::MessageButtons::Ok, frame::MessageIcon::Error);
        return;
    }
    // Recorded before closing, so writtenPath is set once exec returns Accepted.
    m_writtenPath = path;
    QDialog::accept();
}

} // namespace narumo
