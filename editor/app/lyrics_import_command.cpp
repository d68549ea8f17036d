/*
 * Implements the Input menu's lyrics import. run takes the song chosen for playback, makes sure it
 * reads and has lyric tracks, and opens LyricsImportDialog with the @offset in force at the caret.
 * It then inserts the dialog's code page 932 lines, converted to the editor's line breaks, as one
 * replacement of the selection. Every refusal is shown as a warning box over the view's window.
 */
#include "lyrics_import_command.h"

#include "command_texts.h"
#include "cp932.h"
#include "lyrics_import_dialog.h"
#include "message_box.h"
#include "narumo_view.h"
#include "playback_controller.h"
#include "script_problems.h"
#include "song_on_disk.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace narumo {
namespace {

constexpr texts::CommandText kImportLyrics{u"曲から歌詞を取り込む(&M)...",
                                           u"曲の歌詞を表示のﾀｲﾐﾝｸﾞ付きの行にして挿入\n曲から歌詞を取り込む"};
const QString kNoSong =
    QStringLiteral("ｽｸﾘﾌﾟﾄの曲がありません。先に [再生] - [曲を選択] で曲を選んでください。");
const QString kNoLyrics = QStringLiteral("%1: この曲には歌詞 (ﾃｷｽﾄｲﾍﾞﾝﾄ、歌詞ｲﾍﾞﾝﾄ) がありません。");
const QString kLinesDoNotFit =
    QStringLiteral("ｽｸﾘﾌﾟﾄが上限の %1 ﾊﾞｲﾄを超えるので、歌詞の行を挿入できません。");

} // namespace

LyricsImportCommand::LyricsImportCommand(CNarumoView *view, PlaybackController *playback, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_playback(playback)
    , m_action(texts::createCommandAction(kImportLyrics, this))
{
    connect(m_action, &QAction::triggered, this, &LyricsImportCommand::run);
}

void LyricsImportCommand::tell(const QString &message) const
{
    frame::messageBox(m_view->window(), message, {}, frame::MessageButtons::Ok, frame::MessageIcon::Warning);
}

// The script's own song, the one that plays with it: lyrics timed against
// another song would be wrong for this script, so without one the user is
// sent to choose it rather than asked for any file.
void LyricsImportCommand::run()
{
    const QString path = m_playback->song().path;
    if (path.isEmpty())
        return tell(kNoSong);
    QByteArray bytes;
    // The file is read once for its raw bytes and a first check of whether it opens at all.
    const midi::SmfReadResult file = midi::readSongFile(path, &bytes);
    if (!file.ok())
        return tell(file.error);
    // The bytes are parsed again keeping the text events, which hold the lyrics the dialog needs.
    midi::SmfReadResult song = midi::readSmf(bytes, midi::SmfTexts::Kept);
    if (!song.ok())
        return tell(song.error);
    const QString name = QFileInfo(path).fileName();
    if (song_lyrics::findLyricTracks(song.texts).isEmpty())
        return tell(kNoLyrics.arg(name));
    LyricsImportDialog dialog(name, std::move(song), offsetAtCaret(), m_view->window());
    // A cancelled dialog or one with nothing to write leaves the script untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.lines().isEmpty())
        return;
    QString text = cp932::decode(dialog.lines());
    // The composed lines use CRLF; the editor's text uses LF only.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // If the result would pass the script's byte limit, this complaint, with the limit filled in,
    // is shown and nothing is inserted.
    m_view->ReplaceSelectionWhole(text, kLinesDoNotFit);
}

int LyricsImportCommand::offsetAtCaret() const
{
    const script::ScriptReading &reading = m_view->Problems()->reading();
    // The caret's line is the block holding the start of the selection, so a selection counts from
    // its first line.
    const int caretBlock = m_view->document()->findBlock(m_view->textCursor().selectionStart()).blockNumber();
    // Keeps the walk below within the lines the reading holds.
    const int caretLine = std::clamp(caretBlock, 0, reading.lineCount());
    int offset = 0;
    for (int line = 0; line < caretLine; ++line) {
        // The walk stops at the first line not yet read, so only offsets on read lines before it
        // count.
        if (!reading.isRead(line))
            break;
        for (const script::ContextCommand &command : reading.line(line).contextCommands())
            if (command.id == script::CommandId::Offset)
                offset = command.value;
    }
    return offset;
}

} // namespace narumo
