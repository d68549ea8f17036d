/*
 * Turns the @mag and @pload uses of a script into notes for the problems list. pictureNotesOf runs
 * a cheap text check, reads the script, collects the uses with their @path folders, prepares a
 * shelf through a fresh PictureCache and hands uses and shelf to pictureNotes. For each use,
 * noteUse gives a single note when the file is not found or not drawable; for a drawable file it
 * may add a read-otherwise note and a left-edge note. The notes come back sorted by line and then
 * by byte offset.
 */
#include "picture_notes.h"

#include "pho_reader.h"
#include "piece_text.h"
#include "script_reading.h"

#include <algorithm>
#include <cstring>

namespace preview {
namespace {

using script::CommandId;
using script::ProblemKind;

// The tails added after a not-found message: one for a @mag, one for a @pload.
const QString kMagNothingHappens = QStringLiteral("ﾌﾟﾚｰﾔｰは何も描かず、ﾊﾟﾚｯﾄも変えません。");
const QString kPhoNothingHappens = QStringLiteral("ﾌﾟﾚｰﾔｰは何もせず、画面はそのままです。");
// %1 is the quoted name as written in the script.
const QString kNotFound =
    QStringLiteral("「%1」が見つかりません (曲のﾌｫﾙﾀﾞｰ、@path のﾌｫﾙﾀﾞｰ、ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞｰの順に探します)。");
// %1 is the name as written, %2 the spelling found on disk.
const QString kOtherCase = QStringLiteral("「%1」はなく、大文字と小文字だけが違う「%2」があります。ﾌﾟﾚｰﾔｰは"
                                          "大文字と小文字を区別するため、このﾌｧｲﾙを見つけません。");
const QString kOtherCaseFix = QStringLiteral("ﾌｧｲﾙ名を「%1」にする");
const QString kNotAFile = QStringLiteral("「%1」は普通のﾌｧｲﾙではないため、ﾌﾟﾚﾋﾞｭｰでは読みません。");
// %1 is the name, %2 the size taken from the file's stamp.
const QString kTooLarge =
    QStringLiteral("「%1」は %2 ﾊﾞｲﾄあり、MAG の画像としては大きすぎるため、ﾌﾟﾚﾋﾞｭｰでは読みません。");
// %2 is the system's text for the errno kept by the read.
const QString kUnreadable = QStringLiteral("「%1」を読み込めません (%2)。");
// Used both for a picture's own reading message and for the joined read-otherwise notes.
const QString kDamaged = QStringLiteral("「%1」: %2");
// %1 is the x given, %2 the left padding; a single arg() call fills both places %2 appears.
const QString kCrossesLeftEdge =
    QStringLiteral("x = %1 では、画像の左端の余白 (%2 ﾄﾞｯﾄ) が画面の左端を越えます。ﾌﾟﾚｰﾔｰは描くときに"
                   "異常終了します。ﾌﾟﾚﾋﾞｭｰには何も描きません。x を %2 以上にしてください。");

// Every picture note has Note severity and no fix; only the other-case note adds one afterwards.
script::Problem note(const PictureUse &use, script::ByteRange range, ProblemKind kind, const QString &message)
{
    return script::Problem{use.line, range, kind, message, script::Severity::Note, std::nullopt};
}

// Where a note on the name stands: the name, or the command when it has none.
script::ByteRange nameRangeOf(const PictureUse &use)
{
    // A @mag or @pload without an argument keeps an empty name range at the command's end, so the
    // whole command is marked instead.
    return use.command.nameRange.length() > 0 ? use.command.nameRange : use.command.range;
}

void noteNotFound(const PictureUse &use, const PictureAnswer &answer, QList<script::Problem> &notes)
{
    const QString name = script::quotedText(use.command.name);
    const QString happens = use.command.id == CommandId::Mag ? kMagNothingHappens : kPhoNothingHappens;
    // An empty spelling means no case-only match was found, so the plain not-found note is given.
    if (answer.nameInOtherCase.isEmpty()) {
        notes.append(note(use, nameRangeOf(use), ProblemKind::PictureNotFound, kNotFound.arg(name) + happens));
        return;
    }
    const QString onDisk = script::quotedText(answer.nameInOtherCase);
    // Marked on the name range itself, since the fix replaces exactly those bytes with the disk's
    // spelling.
    script::Problem problem = note(use, use.command.nameRange, ProblemKind::PictureNameCase,
                                   kOtherCase.arg(name, onDisk) + happens);
    problem.fix = script::Fix{use.command.nameRange, answer.nameInOtherCase, kOtherCaseFix.arg(onDisk)};
    notes.append(std::move(problem));
}

QString whyNotDrawn(const PictureUse &use, const LoadedPicture &file)
{
    const QString name = script::quotedText(use.command.name);
    // NotAFile, TooLarge and Unreadable have their own messages; any other state falls to the
    // message kept in the file's MAG reading.
    switch (file.state) {
    case PictureFileState::NotAFile:
        return kNotAFile.arg(name);
    case PictureFileState::TooLarge:
        return kTooLarge.arg(name).arg(file.stamp.size);
    case PictureFileState::Unreadable:
        // strerror gives bytes in the local encoding, hence fromLocal8Bit.
        return kUnreadable.arg(name, QString::fromLocal8Bit(std::strerror(file.error)));
    default:
        return kDamaged.arg(name, file.mag.message);
    }
}

// What a player reads otherwise than the file says.
QStringList readOtherwise(const PictureUse &use, const LoadedPicture &file)
{
    // noteUse calls this only for a drawable file, which is why the picture can be dereferenced.
    if (use.command.id == CommandId::Mag)
        return picture::magNotes(*file.mag.picture);
    // An empty size note means the PHO's size gives no note.
    const QString size = picture::phoSizeNote(file.stamp.size);
    return size.isEmpty() ? QStringList() : QStringList{size};
}

void noteUse(const PictureUse &use, const PictureAnswer &answer, QList<script::Problem> &notes)
{
    if (!answer.found())
        return noteNotFound(use, answer, notes);
    const LoadedPicture &file = *answer.file;
    if (!file.drawable()) {
        notes.append(note(use, nameRangeOf(use), ProblemKind::PictureUnreadable, whyNotDrawn(use, file)));
        return;
    }
    // The notes are joined with no separator into a single message.
    if (const QStringList otherwise = readOtherwise(use, file); !otherwise.isEmpty())
        notes.append(note(use, nameRangeOf(use), ProblemKind::PictureReadOtherwise,
                          kDamaged.arg(script::quotedText(use.command.name), otherwise.join(QString()))));
    // x of -1 (the picture's own position) is skipped, and mode 2 draws nothing. Example: left
    // padding 16 and x 8 give a note; x 16 gives none.
    if (use.command.id == CommandId::Mag && use.command.draws && use.command.x >= 0 &&
        use.command.x < answer.mag().leftPadding())
        notes.append(note(use, use.command.range, ProblemKind::PictureCrossesLeftEdge,
                          kCrossesLeftEdge.arg(use.command.x).arg(answer.mag().leftPadding())));
}

// A cheap look for "@mag" or "@pload", in any case, before the script is
// read for them.
bool mayShowPictures(QByteArrayView script)
{
    // Lowercased so any case matches; a false match only costs a full read of the script.
    const QByteArray lower = script.toByteArray().toLower();
    return lower.contains("@mag") || lower.contains("@pload");
}

} // namespace

QList<script::Problem> pictureNotes(const QList<PictureUse> &uses, const PictureShelf &shelf)
{
    QList<script::Problem> notes;
    for (const PictureUse &use : uses) {
        // Where the player runs is not known for a script without a file.
        if (shelf.folders().current.isEmpty() && !use.command.name.startsWith('/'))
            continue;
        // A null answer means the shelf was not prepared for this use, and no note is given.
        if (const PictureAnswer *answer = shelf.answerFor(use))
            noteUse(use, *answer, notes);
    }
    // stable_sort keeps the order in which one use's notes were appended when their line and start
    // are equal.
    std::stable_sort(notes.begin(), notes.end(), [](const script::Problem &a, const script::Problem &b) {
        return std::pair(a.line, a.range.begin) < std::pair(b.line, b.range.begin);
    });
    return notes;
}

QList<script::Problem> pictureNotesOf(QByteArrayView script, const PictureFolders &folders)
{
    if (!mayShowPictures(script))
        return {};
    script::ScriptReading reading;
    reading.readScript(script);
    // Indexed by line number, the same numbering the reading uses, so the lambda can hand over
    // each line's bytes.
    const QList<QByteArrayView> lines = script::splitLines(script);
    const QList<PictureUse> uses =
        pictureUses(pictureLinesOf(reading, [&lines](int line) { return lines[line].toByteArray(); }),
                    [&reading](int line) { return reading.isRead(line); });
    // A fresh cache per call, so no file read here is reused by a later call.
    PictureCache cache;
    return pictureNotes(uses, preparePictures(uses, folders, cache));
}

} // namespace preview
