/*
 * Runs the program's windowless modes from the command line. isHeadlessMode recognises a mode by
 * the first argument alone, and runHeadlessMode hands the remaining arguments to --check, to
 * --render or to the timeline, to-mag and lyrics runners, which all share kUsage. Each runner
 * parses its options first, and a wrong usage gets the complaint plus kUsage on err and
 * kHeadlessFailed before any file is touched. --check reads each script, merges its problems with
 * the picture notes and prints them compiler-style. --render rebuilds the preview screen after a
 * line, encodes it as PNG in memory and only then writes it to a file or to out's device.
 */
#include "headless_modes.h"

#include "lyrics_mode.h"
#include "mode_options.h"
#include "output_file.h"
#include "picture_notes.h"
#include "problem_report.h"
#include "screen_picture.h"
#include "script_file.h"
#include "script_screen.h"
#include "song_on_disk.h"
#include "timeline_mode.h"
#include "to_mag_mode.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <variant>

namespace narumo {
namespace {

// Only the first argument is compared with these, so "Narumo a.wrd --check" is not a headless run.
const QString kCheck = QStringLiteral("--check");
const QString kRender = QStringLiteral("--render");
const QString kTimeline = QStringLiteral("--timeline");
const QString kToMag = QStringLiteral("--to-mag");
const QString kLyrics = QStringLiteral("--lyrics");
// -o - writes the picture to standard output, as filters do.
const QString kStandardOutputName = QStringLiteral("-");
// Appended after the output path, so err reads "OUT.png" followed by this message and any failure
// detail.
const QString kPictureNotWritten = QStringLiteral(": 画像を書き込めませんでした。");

const QString kUsage = QStringLiteral(
    "使い方: Narumo [スクリプト.wrd]\n"
    "        Narumo /p スクリプト.wrd\n"
    "        Narumo --check スクリプト.wrd...\n"
    "        Narumo --render スクリプト.wrd [--line 行] [--page 0|1] -o 画像.png|-\n"
    "        Narumo --timeline スクリプト.wrd [--midi 曲.mid] [--strict]\n"
    "        Narumo --to-mag 画像.png -o 画像.mag|- [--x X] [--y Y] [--dither]\n"
    "        Narumo --lyrics 曲.mid [--step 23] [--track T] [--encoding E] [--no-title] -o 歌詞.wrd|-\n");

// Every usage error goes through here: the complaint on its own line, then the full usage text,
// flushed at once, always giving kHeadlessFailed.
int usage(QTextStream &err, const QString &complaint)
{
    err << complaint << u'\n' << kUsage;
    err.flush();
    return kHeadlessFailed;
}

// The script's bytes, or the message why not (on err).
std::optional<QByteArray> readScript(const QString &path, QTextStream &err)
{
    // Relative paths are resolved against the current directory, but messages show the path as the
    // user typed it.
    const ScriptReadResult read = readScriptFile(QDir::current().absoluteFilePath(path));
    if (!read.ok) {
        err << path << ": " << oneLine(read.error) << u'\n';
        return std::nullopt;
    }
    return read.bytes;
}

// Where a player run on the script looks for its pictures: beside the
// song that goes with it, and in the script's folder, which stands for the
// folder the player runs in.
preview::PictureFolders pictureFoldersOf(const QString &script)
{
    const QString path = QDir::current().absoluteFilePath(script);
    // Both folders go through QFile::encodeName, turning them into the platform's 8-bit file
    // names.
    return {QFile::encodeName(midi::songBesideScript(path)), QFile::encodeName(QFileInfo(path).absolutePath())};
}

// The reading's problems and the notes on the pictures, in line and byte
// order.
QList<script::Problem> problemsOf(const QString &path, const QByteArray &bytes)
{
    QList<script::Problem> problems = script::checkScript(bytes);
    const QList<script::Problem> notes = preview::pictureNotesOf(bytes, pictureFoldersOf(path));
    if (notes.isEmpty())
        return problems;
    problems += notes;
    // Problems and notes are ordered by line, then by byte offset. The sort is stable, so at an
    // equal key the reader's problems stay ahead of notes, which were appended after them.
    // Example: a problem at (3, 5) and a note at (2, 0) come out note first.
    std::stable_sort(problems.begin(), problems.end(), [](const script::Problem &a, const script::Problem &b) {
        return std::pair(a.line, a.range.begin) < std::pair(b.line, b.range.begin);
    });
    return problems;
}

int checkFile(const QString &path, QTextStream &out, QTextStream &err)
{
    const std::optional<QByteArray> bytes = readScript(path, err);
    if (!bytes)
        return kHeadlessFailed;
    const QList<script::Problem> problems = problemsOf(path, *bytes);
    for (const script::Problem &problem : problems)
        out << script::compilerStyle(path, problem) << u'\n';
    // An unreadable file gives kHeadlessFailed here and prints nothing on out.
    return problems.isEmpty() ? kHeadlessClean : kHeadlessProblems;
}

struct RenderRequest {
    QString script;
    QString output;
    std::optional<int> line; // from 1
    std::optional<int> page;
};

// The request, or the complaint about the options.
std::variant<RenderRequest, QString> parseRender(const QStringList &options)
{
    const auto read = readModeOptions(options, {QStringLiteral("--line"), QStringLiteral("--page"), QStringLiteral("-o")});
    if (const QString *complaint = std::get_if<QString>(&read))
        return *complaint;
    const ModeOptions &given = std::get<ModeOptions>(read);
    // Both optionals start empty; a missing -o leaves output empty, which is caught after the
    // number checks below.
    RenderRequest request{given.script, given.values.value(QStringLiteral("-o")), {}, {}};
    bool ok = true;
    if (given.values.contains(QStringLiteral("--line"))) {
        request.line = given.values[QStringLiteral("--line")].toInt(&ok);
        if (!ok || *request.line < 1)
            return QStringLiteral("--line には 1 以上の行番号を指定してください。");
    }
    if (given.values.contains(QStringLiteral("--page"))) {
        request.page = given.values[QStringLiteral("--page")].toInt(&ok);
        if (!ok || (*request.page != 0 && *request.page != 1))
            return QStringLiteral("--page には 0 か 1 を指定してください。");
    }
    // Bad option values are reported before a missing script or output.
    if (request.script.isEmpty() || request.output.isEmpty())
        return QStringLiteral("スクリプトと -o の出力先を指定してください。");
    return request;
}

// The song beside the script, as the window pairs them, for the steps of
// a fade; the clock when there is none or it cannot be read (said on err,
// as a song that is damaged is).
midi::SongTiming songBeside(const QString &script, QTextStream &err)
{
    // Without a song beside the script, the clock timing is used and nothing is printed.
    const QString path = midi::songBesideScript(QDir::current().absoluteFilePath(script));
    if (path.isEmpty())
        return midi::SongTiming::clock();
    midi::SmfReadResult read = midi::readSongFile(path);
    if (!read.ok()) {
        err << oneLine(read.error) << u'\n';
        err.flush();
        return midi::SongTiming::clock();
    }
    // A damaged song is still used after the damage is reported; only a song that cannot be read
    // at all falls back to the clock.
    if (!read.damage.isEmpty()) {
        err << oneLine(read.damage) << u'\n';
        err.flush();
    }
    return std::move(read.song);
}

} // namespace

bool isHeadlessMode(const QStringList &arguments)
{
    return !arguments.isEmpty() &&
           (arguments.first() == kCheck || arguments.first() == kRender || arguments.first() == kTimeline ||
            arguments.first() == kToMag || arguments.first() == kLyrics);
}

int runCheck(const QStringList &files, QTextStream &out, QTextStream &err)
{
    if (files.isEmpty())
        return usage(err, QStringLiteral("--check にはスクリプトを指定してください。"));
    // All arguments are checked for options before any file is read, so "--check a.wrd --x" reads
    // nothing.
    for (const QString &file : files)
        if (file.startsWith(QStringLiteral("--")))
            return usage(err, QStringLiteral("不明なｵﾌﾟｼｮﾝです: %1").arg(file));
    int exit = kHeadlessClean;
    for (const QString &file : files)
        exit = std::max(exit, checkFile(file, out, err));
    // Buffered output is flushed and checked here, so a failed write to out turns the run into a
    // failure.
    if (!outputWritten(out, err))
        return kHeadlessFailed;
    err.flush();
    return exit;
}

int runRender(const QStringList &options, QTextStream &out, QTextStream &err)
{
    const auto parsed = parseRender(options);
    if (const QString *complaint = std::get_if<QString>(&parsed))
        return usage(err, *complaint);
    const RenderRequest &request = std::get<RenderRequest>(parsed);
    const std::optional<QByteArray> bytes = readScript(request.script, err);
    if (!bytes) {
        err.flush();
        return kHeadlessFailed;
    }
    // --line counts from 1 but the screen is asked for a 0-based line; -1 is passed when no --line
    // was given.
    const int line = request.line ? *request.line - 1 : -1;
    const preview::Screen screen = preview::screenAfterLine(
        *bytes, line, [&request, &err] { return songBeside(request.script, err); },
        pictureFoldersOf(request.script));
    TextCellImages cells;
    // Without --page, the picture shows the page the script leaves on display.
    const QImage picture = screenPicture(screen, request.page.value_or(screen.displayPage), cells);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded into memory first, so a failed encoding writes nothing to the output.
    if (!picture.save(&buffer, "PNG")) {
        err << request.output << kPictureNotWritten << u'\n';
        err.flush();
        return kHeadlessFailed;
    }
    if (request.output == kStandardOutputName) {
        // Text already buffered in out is flushed before the raw PNG bytes go to its device, so
        // the two stay in order. Writing to the device bypasses the text stream's encoding.
        out.flush();
        QIODevice *device = out.device();
        // A missing device or a short write counts as a failure, as does a failed flush of out.
        const bool handedOver = device && device->write(png) == png.size();
        return outputWritten(out, err) && handedOver ? kHeadlessClean : kHeadlessFailed;
    }
    if (const std::optional<FileWriteFailure> failure = writeOutputFile(request.output, png)) {
        err << request.output << kPictureNotWritten << oneLine(failure->detail) << u'\n';
        err.flush();
        return kHeadlessFailed;
    }
    return kHeadlessClean;
}

// Expects a non-empty list (as isHeadlessMode checks). Any first argument that is not one of the
// other four is run as --render.
int runHeadlessMode(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.first() == kCheck)
        return runCheck(arguments.mid(1), out, err);
    if (arguments.first() == kTimeline)
        return runTimeline(arguments.mid(1), out, err, kUsage);
    if (arguments.first() == kToMag)
        return runToMag(arguments.mid(1), out, err, kUsage);
    if (arguments.first() == kLyrics)
        return runLyrics(arguments.mid(1), out, err, kUsage);
    return runRender(arguments.mid(1), out, err);
}

} // namespace narumo
