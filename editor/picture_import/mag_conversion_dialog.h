// The converter's dialog: a picture file, where its MAG file goes, the
// place on the screen and dithering; the screen as the player will show it,
// before anything is written. OK writes the MAG file whole (a failure
// leaves no half file and keeps the dialog open); what the preview shows
// is exactly what is written.
//
// Reading and reducing a picture takes up to a second: it runs on another
// thread, and OK waits for it.
#pragma once

#include "mag_conversion.h"

#include <QByteArray>
#include <QDialog>
#include <QFutureWatcher>
#include <QPoint>
#include <QTimer>

#include <optional>
#include <variant>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace narumo {

class MagConversionDialog : public QDialog {
    Q_OBJECT
public:
    // The MAG file goes into the script's folder unless the user says
    // otherwise; for a script never saved (`scriptPath` empty), beside the
    // picture.
    explicit MagConversionDialog(const QString &scriptPath, QWidget *parent = nullptr);

    // Once accepted: the file written, and the place it was written for.
    const QString &writtenPath() const { return m_writtenPath; }
    QPoint place() const;

    void accept() override;

private:
    using Preparation = std::variant<picture::PreparedPicture, QString>;

    QLayout *createFileRows();
    QLayout *createPlaceRow();
    void choosePicture();
    void chooseOutput();
    void pictureNamed();
    void startPreparing();
    void prepared();
    void placeChanged();
    void showNote(const QString &note);
    void updateOk();
    // The folder the MAG file goes to by default, and relative names
    // are read from.
    QString outputFolder() const;
    QString outputPath() const;
    bool mayWrite(const QString &path);

    QString m_scriptPath;
    QLineEdit *m_picture;
    QLineEdit *m_output;
    QSpinBox *m_x;
    QSpinBox *m_y;
    QCheckBox *m_dither;
    QLabel *m_screen;
    QLabel *m_note;
    QPushButton *m_ok;
    // A typed name is read once the typing pauses.
    QTimer m_pictureTyped;
    // The output's name follows the picture's until the user changes it.
    bool m_outputChosen = false;

    QFutureWatcher<Preparation> m_preparing;
    // The picture being prepared or prepared, and with which dithering.
    QString m_preparedPath;
    bool m_preparedDither = false;
    std::optional<picture::PreparedPicture> m_prepared;
    // The picture the place was last set for: another picture starts at
    // its suggested place, the same one with other dithering keeps it.
    QString m_placedPath;
    // The file for the current place, as the preview shows it.
    QByteArray m_bytes;
    QString m_writtenPath;
};

} // namespace narumo
