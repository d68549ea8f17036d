// The lyrics a song carries: its text events (karaoke files: "@" header
// lines, "\" before a new screen, "/" before a new line) and its lyric
// events (a CR or LF ends a line), found per track and read into lines of
// syllables, each at the tick of its event. The bytes are read as code
// page 932 (which holds ASCII), or as another encoding the user picks when
// they are not valid there.
#pragma once

#include "smf_reader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace song_lyrics {

// The events of one kind in one track.
struct LyricSource {
    int track = 1;
    std::uint8_t type = midi::kSmfLyricType; // kSmfTextType or kSmfLyricType
    friend bool operator==(const LyricSource &, const LyricSource &) = default;
};

struct LyricTrack {
    LyricSource source;
    int count = 0;  // its events
    QString sample; // its first syllables, as read in code page 932
};

// The tracks with text or lyric events, in track order, lyric events
// before text events of the same track.
QList<LyricTrack> findLyricTracks(const QList<midi::SmfTextEvent> &events);
// The one to take unless the user picks another: the most events, lyric
// events before text events where the counts are equal. None without any.
std::optional<LyricSource> likeliestSource(const QList<LyricTrack> &tracks);

// The encoding names QStringDecoder knows; kCodePage932 is read by our own
// decoder.
inline constexpr char kCodePage932[] = "Shift_JIS";
// Whether every event of the source reads in the encoding without a fault.
bool readsAs(const QList<midi::SmfTextEvent> &events, LyricSource source, const QByteArray &encoding);
// The encodings, of those offered, in which every event reads.
QList<QByteArray> readableEncodings(const QList<midi::SmfTextEvent> &events, LyricSource source);
// The encodings offered for a song's lyrics.
QList<QByteArray> offeredEncodings();

struct Syllable {
    std::int64_t tick = 0;
    QString text;
    friend bool operator==(const Syllable &, const Syllable &) = default;
};
using LyricLine = QList<Syllable>;

struct SongLyrics {
    QStringList titles;     // the "@T" header lines, without their mark
    QList<LyricLine> lines; // none empty
    // What could not be kept ("|" and other marks of the script, characters
    // code page 932 does not hold), once each, in Japanese.
    QStringList notes;
};

SongLyrics readLyrics(const QList<midi::SmfTextEvent> &events, LyricSource source,
                      const QByteArray &encoding = kCodePage932);

} // namespace song_lyrics
