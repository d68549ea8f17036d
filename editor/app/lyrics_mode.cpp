/*
 * Runs --lyrics without a window. parseOptions turns the options into a LyricsRequest or a
 * complaint. runLyrics reads the song, keeping its text events, and picks the source by track
 * number or by likeliness. It checks that the source reads in the requested encoding, then
 * composes the timed lines and writes them to a file or to out's device. Each refusal is a
 * one-line message on err and kHeadlessFailed. Notes and damage reports go to err while the run
 * carries on.
 */
#include "lyrics_mode.h"

#include "headless_modes.h"
#include "lyric_composer.h"
#include "mode_options.h"
#include "output_file.h"
#include "song_lyrics.h"
#include "song_on_disk.h"

#include <QDir>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <variant>

namespace narumo {
namespace {

const QString kOutputOption = QStringLiteral("-o");
const QString kStepOption = QStringLiteral("--step");
const QString kTrackOption = QStringLiteral("--track");
const QString kEncodingOption = QStringLiteral("--encoding");
const QString kNoTitleOption = QStringLiteral("--no-title");
// -o - writes the lines to standard output, as filters do.
const QString kStandardOutputName = QStringLiteral("-");
// Appended after the output path, with the failure detail following it.
const QString kLinesNotWritten = QStringLiteral(": 歌詞の行を書き込めませんでした。");

struct LyricsRequest {
    QString song;
    QString output;
    song_lyrics::ComposeOptions compose;
    std::optional<int> track;
    // Code page 932 unless --encoding names another offered encoding.
    QByteArray encoding = song_lyrics::kCodePage932;
};

QString stepChoices()
{
    QStringList choices;
    for (const int step : song_lyrics::kDisplaySteps)
        choices.append(QString::number(step));
    // Lists every allowed step, comma-separated, for the --step complaint.
    return choices.join(u", ");
}

// The request, or the complaint about the options.
std::variant<LyricsRequest, QString> parseOptions(const QStringList &options)
{
    const auto read =
        readModeOptions(options, {kOutputOption, kStepOption, kTrackOption, kEncodingOption}, {kNoTitleOption});
    if (const QString *complaint = std::get_if<QString>(&read))
        return *complaint;
    const ModeOptions &given = std::get<ModeOptions>(read);
    LyricsRequest request{given.script, given.values.value(kOutputOption), {}, {}, song_lyrics::kCodePage932};
    // --no-title is a flag without a value; the title line is on unless it is given.
    request.compose.titleLine = !given.flags.contains(kNoTitleOption);
    if (given.values.contains(kStepOption)) {
        bool ok = false;
        const int step = given.values[kStepOption].toInt(&ok);
        // The step must be one of kDisplaySteps exactly; a number in between is refused.
        if (!ok || std::find(std::begin(song_lyrics::kDisplaySteps), std::end(song_lyrics::kDisplaySteps), step) ==
                       std::end(song_lyrics::kDisplaySteps))
            return QStringLiteral("--step には %1 のどれかを指定してください。").arg(stepChoices());
        request.compose.displayStep = step;
    }
    if (given.values.contains(kTrackOption)) {
        bool ok = false;
        request.track = given.values[kTrackOption].toInt(&ok);
        if (!ok || *request.track < 1)
            return QStringLiteral("--track には 1 以上のﾄﾗｯｸ番号を指定してください。");
    }
    if (given.values.contains(kEncodingOption)) {
        const QByteArray encoding = given.values[kEncodingOption].toLatin1();
        const auto offered = song_lyrics::offeredEncodings();
        // The name is matched without regard to case, and the offered spelling is stored, so the
        // lookups below get the encoding's own name.
        const auto found = std::find_if(offered.cbegin(), offered.cend(), [&](const QByteArray &name) {
            return name.compare(encoding, Qt::CaseInsensitive) == 0;
        });
        if (found == offered.cend())
            return QStringLiteral("--encoding には %1 のどれかを指定してください。")
                .arg(QString::fromLatin1(offered.join(", ")));
        request.encoding = *found;
    }
    // As in --render, bad option values are reported before a missing song or output.
    if (request.song.isEmpty() || request.output.isEmpty())
        return QStringLiteral("--lyrics には曲 (MIDI ﾌｧｲﾙ) と -o の出力先を指定してください。");
    return request;
}

int fail(QTextStream &err, const QString &message)
{
    // oneLine keeps each message on a single line of err.
    err << oneLine(message) << u'\n';
    err.flush();
    return kHeadlessFailed;
}

// The source the request asks for: its track's lyric events, else its text
// events; else the likeliest of the song.
std::optional<song_lyrics::LyricSource> sourceFor(const QList<song_lyrics::LyricTrack> &tracks,
                                                  std::optional<int> track)
{
    if (!track)
        return song_lyrics::likeliestSource(tracks);
    // Takes the first entry for that track number, in the order findLyricTracks lists them; a
    // track number with no lyrics gives no source.
    QList<song_lyrics::LyricTrack> ofTrack;
    for (const song_lyrics::LyricTrack &found : tracks)
        if (found.source.track == *track)
            ofTrack.append(found);
    return ofTrack.isEmpty() ? std::nullopt : std::optional(ofTrack.first().source);
}

} // namespace

int runLyrics(const QStringList &options, QTextStream &out, QTextStream &err, const QString &usage)
{
    const auto parsed = parseOptions(options);
    if (const QString *complaint = std::get_if<QString>(&parsed)) {
        err << *complaint << u'\n' << usage;
        err.flush();
        return kHeadlessFailed;
    }
    const LyricsRequest &request = std::get<LyricsRequest>(parsed);
    QByteArray bytes;
    const midi::SmfReadResult songFile = midi::readSongFile(QDir::current().absoluteFilePath(request.song), &bytes);
    if (!songFile.ok())
        return fail(err, songFile.error);
    // The file's bytes are parsed again keeping the text events, which hold the lyrics.
    const midi::SmfReadResult read = midi::readSmf(bytes, midi::SmfTexts::Kept);
    if (!read.damage.isEmpty())
        fail(err, read.damage);
    const QList<song_lyrics::LyricTrack> tracks = song_lyrics::findLyricTracks(read.texts);
    if (tracks.isEmpty())
        return fail(err, request.song + QStringLiteral(": この曲には歌詞 (ﾃｷｽﾄｲﾍﾞﾝﾄ、歌詞ｲﾍﾞﾝﾄ) がありません。"));
    // Without --track, the choice is the same one the dialog preselects.
    const std::optional<song_lyrics::LyricSource> source = sourceFor(tracks, request.track);
    if (!source)
        return fail(err, request.song + QStringLiteral(": ﾄﾗｯｸ %1 には歌詞がありません。").arg(*request.track));
    // Rather than guessing, a source that does not read in the requested encoding is refused, and
    // the message names the encodings it does read in.
    if (!song_lyrics::readsAs(read.texts, *source, request.encoding)) {
        QStringList readable;
        for (const QByteArray &encoding : song_lyrics::readableEncodings(read.texts, *source))
            readable.append(QString::fromLatin1(encoding));
        if (readable.isEmpty())
            return fail(err, request.song + QStringLiteral(": 歌詞はどの文字ｺｰﾄﾞでも読めません。"));
        return fail(err, request.song + QStringLiteral(": 歌詞は %1 では読めません。読める文字ｺｰﾄﾞ: %2 (--encoding で指定してください)。")
                             .arg(QString::fromLatin1(request.encoding), readable.join(u", ")));
    }
    const song_lyrics::SongLyrics lyrics = song_lyrics::readLyrics(read.texts, *source, request.encoding);
    if (lyrics.lines.isEmpty())
        return fail(err, request.song + QStringLiteral(": 歌詞に表示できる文字がありません。"));
    // Notes on what was dropped go to err before the lines are written, so out carries only the
    // lines.
    for (const QString &note : lyrics.notes)
        err << note << u'\n';
    err.flush();
    const QByteArray lines = song_lyrics::composeLyricLines(lyrics, read.song, request.compose);
    // As with --render's "-o -", out is flushed and the raw bytes go to its device. A missing
    // device, a short write or a failed flush makes the run fail.
    if (request.output == kStandardOutputName) {
        out.flush();
        QIODevice *device = out.device();
        const bool handedOver = device && device->write(lines) == lines.size();
        return outputWritten(out, err) && handedOver ? kHeadlessClean : kHeadlessFailed;
    }
    if (const std::optional<FileWriteFailure> failure = writeOutputFile(request.output, lines))
        return fail(err, request.output + kLinesNotWritten + failure->detail);
    return kHeadlessClean;
}

} // namespace narumo
