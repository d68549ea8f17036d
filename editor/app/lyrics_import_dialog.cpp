/*
 * Lets the user choose how a song's lyrics become script lines. The track combo lists the song's
 * lyric tracks; changing it refills the encoding combo with the encodings that track reads in; and
 * any change of track, encoding, step or title box reruns compose. compose rebuilds m_lines and
 * the read-only preview from the song kept in m_song, collects notes on what was read or dropped,
 * and enables OK only when there are lines to write.
 */
#include "lyrics_import_dialog.h"

#include "cp932.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace narumo {
namespace {

// The notes each @wmode step stands for, in the order of kDisplaySteps.
constexpr const char16_t *kStepNames[] = {u"全音符", u"2分音符", u"4分音符", u"8分音符", u"16分音符", u"16分3連符"};
// Keeps the step names and the steps parallel, since both are read with the same index.
static_assert(std::size(kStepNames) == std::size(song_lyrics::kDisplaySteps));

QString trackCaption(const song_lyrics::LyricTrack &track)
{
    const QString kind = track.source.type == midi::kSmfLyricType ? QStringLiteral("歌詞ｲﾍﾞﾝﾄ")
                                                                   : QStringLiteral("ﾃｷｽﾄｲﾍﾞﾝﾄ");
    // Shows the track number, whether the texts are lyric or text events, how many there are, and
    // the track's sample text.
    return QStringLiteral("ﾄﾗｯｸ %1 %2 %3 個: %4").arg(track.source.track).arg(kind).arg(track.count).arg(track.sample);
}

} // namespace

LyricsImportDialog::LyricsImportDialog(const QString &songName, midi::SmfReadResult song, int offsetBefore,
                                       QWidget *parent)
    : QDialog(parent)
    , m_song(std::move(song))
    , m_tracks(song_lyrics::findLyricTracks(m_song.texts))
    , m_offsetBefore(offsetBefore)
    , m_track(new QComboBox(this))
    , m_encoding(new QComboBox(this))
    , m_step(new QComboBox(this))
    , m_title(new QCheckBox(QStringLiteral("ﾍｯﾀﾞｰをﾀｲﾄﾙ行にする(&T)"), this))
    , m_preview(new QPlainTextEdit(this))
    , m_notes(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(QStringLiteral("曲から歌詞を取り込む - %1").arg(songName));
    // The names let the widgets be looked up with findChild.
    m_track->setObjectName(QStringLiteral("track"));
    m_encoding->setObjectName(QStringLiteral("encoding"));
    m_step->setObjectName(QStringLiteral("step"));
    m_title->setObjectName(QStringLiteral("title"));
    m_preview->setObjectName(QStringLiteral("preview"));
    m_notes->setObjectName(QStringLiteral("notes"));

    for (const song_lyrics::LyricTrack &track : m_tracks)
        m_track->addItem(trackCaption(track));
    // Preselects the likeliest source. If none matches, the combo keeps the first track, which
    // became current when it was added.
    if (const auto likeliest = song_lyrics::likeliestSource(m_tracks))
        for (qsizetype i = 0; i < m_tracks.size(); ++i)
            if (m_tracks[i].source == *likeliest)
                m_track->setCurrentIndex(int(i));
    for (std::size_t i = 0; i < std::size(song_lyrics::kDisplaySteps); ++i) {
        const int step = song_lyrics::kDisplaySteps[i];
        // Each entry carries its step as data, which compose reads back.
        m_step->addItem(QStringLiteral("%1 (@wmode(%2))").arg(QString::fromUtf16(kStepNames[i])).arg(step), step);
        if (step == song_lyrics::kDefaultDisplayStep)
            m_step->setCurrentIndex(int(i));
    }
    m_title->setChecked(true);
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_notes->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ﾄﾗｯｸ(&R):"), m_track);
    form->addRow(QStringLiteral("文字ｺｰﾄﾞ(&C):"), m_encoding);
    form->addRow(QStringLiteral("表示の刻み(&S):"), m_step);
    form->addRow(QString(), m_title);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("書き込む行(&P):"), this));
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_notes);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The encodings are refilled before compose runs, because compose reads the current encoding
    // and the old list may not suit the new track.
    connect(m_track, &QComboBox::currentIndexChanged, this, [this] {
        fillEncodings();
        compose();
    });
    connect(m_encoding, &QComboBox::currentIndexChanged, this, &LyricsImportDialog::compose);
    connect(m_step, &QComboBox::currentIndexChanged, this, &LyricsImportDialog::compose);
    connect(m_title, &QCheckBox::toggled, this, &LyricsImportDialog::compose);
    // Signals were not yet connected when the combos were filled, so the first fill and preview
    // are done here.
    fillEncodings();
    compose();
    resize(560, 420);
}

std::optional<song_lyrics::LyricSource> LyricsImportDialog::chosenSource() const
{
    const int index = m_track->currentIndex();
    // currentIndex is -1 when there is no track to choose.
    if (index < 0 || index >= m_tracks.size())
        return std::nullopt;
    return m_tracks[index].source;
}

// Only the encodings in which the whole track reads are offered: code page
// 932 alone for most songs, the others for lyrics written elsewhere.
void LyricsImportDialog::fillEncodings()
{
    // Clearing and refilling would otherwise set off compose several times with a partial list;
    // the caller composes once afterwards.
    const QSignalBlocker blocker(m_encoding);
    m_encoding->clear();
    if (const auto source = chosenSource())
        for (const QByteArray &encoding : song_lyrics::readableEncodings(m_song.texts, *source))
            m_encoding->addItem(QString::fromLatin1(encoding), encoding);
    // Enabled only when there is a real choice; with one encoding or none, the combo is shown but
    // fixed.
    m_encoding->setEnabled(m_encoding->count() > 1);
}

void LyricsImportDialog::compose()
{
    // Cleared first, so every path that composes nothing leaves OK disabled and the preview empty.
    m_lines.clear();
    QStringList notes;
    const auto source = chosenSource();
    // With an empty combo, currentData is invalid and gives an empty array, which is the "reads in
    // no encoding" case.
    const QByteArray encoding = m_encoding->currentData().toByteArray();
    if (source && encoding.isEmpty()) {
        notes << QStringLiteral("この歌詞はどの文字ｺｰﾄﾞでも読めません。");
    } else if (source) {
        if (encoding != song_lyrics::kCodePage932)
            notes << QStringLiteral("歌詞は Shift_JIS では読めないので、%1 として読みました。")
                         .arg(QString::fromLatin1(encoding));
        const song_lyrics::SongLyrics lyrics = song_lyrics::readLyrics(m_song.texts, *source, encoding);
        notes << lyrics.notes;
        // The title option only applies when the lyrics have header lines.
        m_title->setEnabled(!lyrics.titles.isEmpty());
        if (lyrics.lines.isEmpty()) {
            notes << QStringLiteral("歌詞に表示できる文字がありません。");
        } else {
            song_lyrics::ComposeOptions options;
            options.displayStep = m_step->currentData().toInt();
            options.titleLine = m_title->isChecked();
            m_lines = song_lyrics::composeLyricLines(lyrics, m_song.song, options);
        }
    }
    // This note is added whatever track is chosen, since it concerns where the lines go, not the
    // song.
    if (m_offsetBefore != 0)
        notes << QStringLiteral("ｶｰｿﾙより前の @offset(%1) は計算に入れず、曲の始まりから計った行です。")
                     .arg(m_offsetBefore);
    // The preview shows exactly the bytes lines() returns, decoded from code page 932.
    m_preview->setPlainText(cp932::decode(m_lines));
    m_notes->setText(notes.join(u'\n'));
    m_notes->setVisible(!notes.isEmpty());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_lines.isEmpty());
}

} // namespace narumo
