// Captions, status prompts and tooltips of the program's own menu
// commands, as the user sees them. A command's string holds its status
// prompt and, after "\n", its tooltip.
#pragma once

#include <QString>

// Forward declarations are enough, because this header only uses pointers to these types.
class QAction;
class QObject;

namespace narumo::texts {

// One menu command's texts, both pointing at static UTF-16 literals that outlive every QString
// made from them.
struct CommandText {
    // Menu text with its "&" mnemonic. After a tab comes the shortcut shown in the menu, as in
    // kFileNew's "\tCtrl+N".
    const char16_t *caption;
    const char16_t *string; // "status prompt\ntooltip"
};

// Gives the caption unchanged, tab and shortcut included.
QString captionOf(const CommandText &command);
// Gives the text up to the first "\n", or the whole string when it has none.
QString promptOf(const CommandText &command);
// Gives the text between the first and second "\n"; an empty string when there is no "\n".
QString tooltipOf(const CommandText &command);

// An action with the command's caption, status prompt and tooltip.
QAction *createCommandAction(const CommandText &command, QObject *parent);

inline constexpr char16_t kAppTitle[] = u"Narumo";
inline constexpr char16_t kUntitled[] = u"無題";
inline constexpr char16_t kIdle[] = u"ﾚﾃﾞｨ";
// Shown while closing waits for an Input command's dialog.
inline constexpr char16_t kWaitingForCommandDialog[] =
    u"ｺﾏﾝﾄﾞのﾀﾞｲｱﾛｸﾞが開いています。ﾀﾞｲｱﾛｸﾞを閉じると終了します。";
// A QString built from the literal, for widgets that need one.
inline QString waitingForCommandDialog() { return QString::fromUtf16(kWaitingForCommandDialog); }
// File-dialog filter in the usual "description (patterns)" form; kAllFilesFilter and the song and
// sound-font filters follow the same form.
inline constexpr char16_t kWrdFilter[] = u"WRDﾌｧｲﾙ(*.wrd)";
inline constexpr char16_t kAllFilesFilter[] = u"すべてのﾌｧｲﾙ (*.*)";
inline constexpr char16_t kDefaultExtension[] = u".wrd";
// %1 is filled in through QString::arg().
inline constexpr char16_t kSaveChanges[] = u"%1 への変更を保存しますか?";
inline constexpr char16_t kCreateFailed[] = u"空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。";
inline constexpr char16_t kNoPrinter[] = u"ﾌﾟﾘﾝﾀが見つからないため印刷できません。";
inline constexpr char16_t kPrintFailed[] = u"印刷できませんでした。";
// The print system's reason, where it gave one, on a line of its own.
inline QString printFailedMessage(const QString &reason)
{
    const QString failed = QString::fromUtf16(kPrintFailed);
    // With an empty reason only the fixed message is shown; reason "X" gives the message, a line
    // break and "X".
    return reason.isEmpty() ? failed : failed + u'\n' + reason;
}
// %1 takes the script's page count.
inline constexpr char16_t kNoPagesChosen[] = u"選択したﾍﾟｰｼﾞはありません。ｽｸﾘﾌﾟﾄは %1 ﾍﾟｰｼﾞです。";
inline constexpr char16_t kGoToLineTitle[] = u"行へ移動";
// %1 is the highest line number; GoToLineDialog fills it with its line count, which is at least 1.
inline constexpr char16_t kGoToLinePrompt[] = u"行番号(&L) (1 - %1):";
inline constexpr char16_t kTextNotFound[] = u"%1 が見つかりません。";
inline constexpr char16_t kTextsReplaced[] = u"%1 個の文字列を置換しました。";

inline constexpr char16_t kFileMenu[] = u"ﾌｧｲﾙ(&F)";
inline constexpr char16_t kEditMenu[] = u"編集(&E)";
inline constexpr char16_t kViewMenu[] = u"表示(&V)";
inline constexpr char16_t kPlayMenu[] = u"再生(&P)";
inline constexpr char16_t kHelpMenu[] = u"ﾍﾙﾌﾟ(&H)";
inline constexpr char16_t kRecentFilesEmpty[] = u"最近使ったﾌｧｲﾙ";
inline constexpr char16_t kRecentFilePrompt[] = u"指定のﾌｧｲﾙを開く";

// Commands with a shortcut put it after a tab in the caption; the rest have none.
inline constexpr CommandText kFileNew{u"新規作成(&N)\tCtrl+N", u"新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"};
inline constexpr CommandText kFileOpen{u"開く(&O)...\tCtrl+O", u"既存のﾌｧｲﾙを開く\n開く"};
inline constexpr CommandText kFileSave{u"上書き保存(&S)\tCtrl+S", u"開いているﾄﾞｷｭﾒﾝﾄを上書きして保存\n上書き保存"};
inline constexpr CommandText kFileClose{u"閉じる(&C)\tCtrl+W", u"開いているﾄﾞｷｭﾒﾝﾄを閉じる\n閉じる"};
inline constexpr CommandText kFilePrint{u"印刷(&P)...\tCtrl+P", u"開いているﾄﾞｷｭﾒﾝﾄを印刷\n印刷"};
inline constexpr CommandText kFilePrintPreview{u"印刷ﾌﾟﾚﾋﾞｭｰ(&V)", u"印刷されるﾍﾟｰｼﾞを表示\n印刷ﾌﾟﾚﾋﾞｭｰ"};
inline constexpr CommandText kFileSaveAs{u"名前を付けて保存(&A)...", u"開いているﾄﾞｷｭﾒﾝﾄを新しい名前で保存\n名前を付けて保存"};
inline constexpr CommandText kAppExit{u"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", u"ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"};
inline constexpr CommandText kEditUndo{u"元に戻す(&U)\tCtrl+Z", u"直前に行った動作を元に戻す\n元に戻す"};
inline constexpr CommandText kEditRedo{u"やり直し(&Y)\tCtrl+Y", u"元に戻した動作をやり直す\nやり直し"};
inline constexpr CommandText kEditCut{u"切り取り(&T)\tCtrl+X", u"選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動\n切り取り"};
inline constexpr CommandText kEditCopy{u"ｺﾋﾟｰ(&C)\tCtrl+C", u"選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ"};
inline constexpr CommandText kEditPaste{u"貼り付け(&P)\tCtrl+V", u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け"};
inline constexpr CommandText kEditSelectAll{u"全選択(&A)\tCtrl+A", u"ﾌｧｲﾙ内のすべてを選択\nすべて選択"};
inline constexpr CommandText kEditFind{u"検索(&F)...\tCtrl+F", u"指定した文字列の検索\n検索"};
inline constexpr CommandText kEditReplace{u"置換(&R)...\tCtrl+H", u"指定した文字列を他の文字列で置換\n置換"};
inline constexpr CommandText kEditGoToLine{u"行へ移動(&G)...\tCtrl+G", u"指定した行へｶｰｿﾙを移動\n行へ移動"};
inline constexpr CommandText kViewToolBar{u"ﾂｰﾙ ﾊﾞｰ(&T)", u"ﾂｰﾙ ﾊﾞｰの表示/非表示\nﾂｰﾙ ﾊﾞｰの表示切り替え"};
inline constexpr CommandText kViewStatusBar{u"ｽﾃｰﾀｽ ﾊﾞｰ(&S)", u"ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"};
inline constexpr CommandText kViewLineTimes{u"小節:拍の表示(&M)", u"各行が始まる小節:拍を行番号の左に表示/非表示\n小節:拍の表示"};
// This string has no "\n", so the command has a status prompt but no tooltip of its own.
inline constexpr CommandText kViewFont{u"ﾌｫﾝﾄの設定(&F)...", u"表示ﾌｫﾝﾄの設定"};
inline constexpr CommandText kPlayFromStart{u"最初から再生(&S)", u"ｽｸﾘﾌﾟﾄを最初から曲と一緒に再生\n最初から再生"};
inline constexpr CommandText kPlayFromCaret{u"ｶｰｿﾙ行から再生(&C)\tF5", u"ｶｰｿﾙのある行から曲と一緒に再生\nｶｰｿﾙ行から再生"};
inline constexpr CommandText kPlayPause{u"一時停止(&P)", u"再生を一時停止、もう一度選ぶと再開\n一時停止"};
inline constexpr CommandText kPlayStop{u"停止(&T)\tEsc", u"再生を停止し、再生中の行へｶｰｿﾙを移動\n停止"};
inline constexpr CommandText kPlayFollow{u"再生位置を追う(&L)\tF6", u"再生中の行が見えるように表示を動かす (ｶｰｿﾙや表示を動かすと止まる)\n再生位置を追う"};
inline constexpr CommandText kPlayBarBack{u"1 小節戻る(&B)", u"再生位置を 1 小節前の頭へ移動\n1 小節戻る"};
inline constexpr CommandText kPlayBarForward{u"1 小節進む(&N)", u"再生位置を次の小節の頭へ移動\n1 小節進む"};
inline constexpr CommandText kPlayChooseSong{u"曲を選択(&M)...", u"このｽｸﾘﾌﾟﾄと一緒に再生するMIDIﾌｧｲﾙを選択\n曲を選択"};
inline constexpr CommandText kPlayChooseSoundFont{u"ｻｳﾝﾄﾞﾌｫﾝﾄを選択(&F)...", u"曲を鳴らすｻｳﾝﾄﾞﾌｫﾝﾄを選択\nｻｳﾝﾄﾞﾌｫﾝﾄを選択"};
inline constexpr CommandText kPlayTempo{u"曲がないときのﾃﾝﾎﾟ(&E)...", u"曲のないｽｸﾘﾌﾟﾄを再生するﾃﾝﾎﾟを設定\nﾃﾝﾎﾟ"};
inline constexpr CommandText kPlayStrict{u"ﾌﾟﾚｰﾔｰの厳密ﾓｰﾄﾞで計る(&R)", u"@wait の行も 1 行分進め、@wmode の行は新しい間隔で進める (@startup の番号によらない)\n厳密ﾓｰﾄﾞ"};
inline constexpr char16_t kSongFilter[] = u"MIDIﾌｧｲﾙ (*.mid *.midi)";
inline constexpr char16_t kSoundFontFilter[] = u"ｻｳﾝﾄﾞﾌｫﾝﾄ (*.sf2 *.sf3)";
inline constexpr char16_t kTempoPrompt[] = u"曲がないときのﾃﾝﾎﾟ (1 分間の 4 分音符の数):";
inline constexpr char16_t kLineNeverRuns[] = u"%1 行目はｽｸﾘﾌﾟﾄの終わりより後にあるため、再生されません。";
inline constexpr CommandText kAppAbout{u"Narumo のﾊﾞｰｼﾞｮﾝ情報(&A)...", u"ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"};

// Key-state panes of the status bar.
inline constexpr char16_t kKanaPane[] = u"ｶﾅ";
// Key-state panes named in Latin letters; only the Kana pane uses Japanese text.
inline constexpr char16_t kCapsPane[] = u"CAP";
inline constexpr char16_t kNumPane[] = u"NUM";
inline constexpr char16_t kScrollPane[] = u"SCRL";

} // namespace narumo::texts
