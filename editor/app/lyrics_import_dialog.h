// The lyrics of a song to put into the script: which track's text or
// lyric events to take (each shown with its count and first syllables),
// the encoding where they do not read as code page 932, the display step
// and whether the header lines make a title line, with the lines as they
// will be written and what had to be dropped from them.
#pragma once

#include "lyric_composer.h"
#include "smf_reader.h"
#include "song_lyrics.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace narumo {

class LyricsImportDialog : public QDialog {
    Q_OBJECT
public:
    // `song` holds at least one lyric track (findLyricTracks). A non-zero
    // `offsetBefore` is the @offset in force where the lines go: they are
    // timed from the song's start all the same, and the dialog says so.
    LyricsImportDialog(const QString &songName, midi::SmfReadResult song, int offsetBefore,
                       QWidget *parent = nullptr);

    // The lines as the preview shows them, in code page 932; empty when
    // nothing can be written.
    const QByteArray &lines() const { return m_lines; }

private:
    void fillEncodings();
    void compose();
    std::optional<song_lyrics::LyricSource> chosenSource() const;

    midi::SmfReadResult m_song;
    QList<song_lyrics::LyricTrack> m_tracks;
    int m_offsetBefore = 0;
    QByteArray m_lines;

    QComboBox *m_track;
    QComboBox *m_encoding;
    QComboBox *m_step;
    QCheckBox *m_title;
    QPlainTextEdit *m_preview;
    QLabel *m_notes;
    QDialogButtonBox *m_buttons;
};

} // namespace narumo
