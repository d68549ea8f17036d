// The program as a user meets it: start-up, captions, menus, toolbar and
// status bar, opening, saving and dropping files, the font dialog, the
// About box and the wait for a running Input command.
#include "dialog_user.h"
#include "editor_test_support.h"

#include "about_dlg.h"
#include "command_call_gate.h"
#include "command_texts.h"
#include "dropped_files.h"
#include "cp932.h"
#include "input_commands.h"
#include "lyrics_import_dialog.h"
#include "main_frame.h"
#include "narumo_app.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "playback_controller.h"
#include "recent_file_menu.h"
#include "replace_dialog.h"
#include "script_search.h"
#include "script_file.h"
#include "script_problems.h"
#include "smf_bytes.h"
#include "view_font.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace narumo;
using namespace narumo::testing;

namespace {

// Flattens one menu level into captions. A separator becomes "-" so that its place in the list is
// compared too. A submenu shows only its own caption here.
QStringList captionsOf(const QList<QAction *> &actions)
{
    QStringList captions;
    for (QAction *action : actions)
        captions << (action->isSeparator() ? QString("-") : action->text());
    return captions;
}

// The index follows the menu bar order checked in menusToolbarAndStatusBarCarryTheirTexts: 0 is
// File, 2 is Input, 3 is View and 5 is Help. at() needs the menu bar to hold that many entries.
QMenu *topMenu(QMainWindow *window, int index)
{
    return window->menuBar()->actions().at(index)->menu();
}

// What the Input commands look like in a menu: "caption" for an item,
// "[submenu]" then its items for a submenu.
QStringList inputLayoutOf(const QList<QAction *> &actions)
{
    // A plain item is written as "caption|statusTip|data", so its prompt and its command id are
    // compared as well. A submenu gives "[caption]" and then only the captions of its items. A
    // separator has empty text, tip and data, so it comes out as "||".
    QStringList layout;
    for (QAction *action : actions) {
        if (action->menu()) {
            layout << "[" + action->text() + "]";
            layout << captionsOf(action->menu()->actions());
        } else {
            layout << action->text() + "|" + action->statusTip() + "|" + action->data().toString();
        }
    }
    return layout;
}

// Built from the kInputGroups and kInputCommands tables, in group order and then table order
// within each group. A group with a caption becomes a submenu, so its commands carry only their
// captions, as inputLayoutOf writes them. A group without a caption lies at the top level, with
// prompt and id. A command whose group matches no entry in the table is left out.
QStringList expectedInputLayout()
{
    QStringList layout;
    for (const InputGroupInfo &group : kInputGroups) {
        if (group.caption)
            layout << "[" + QString::fromUtf16(group.caption) + "]";
        for (const InputCommand &command : kInputCommands)
            if (command.group == group.group)
                layout << (group.caption ? QString::fromUtf16(command.caption)
                                         : QString::fromUtf16(command.caption) + "|"
                                               + QString::fromUtf16(command.prompt) + "|"
                                               + QString::number(command.id));
    }
    // The program's own input command, after a separator.
    layout << "||" << QString("曲から歌詞を取り込む(&M)...|曲の歌詞を表示のﾀｲﾐﾝｸﾞ付きの行にして挿入|");
    return layout;
}

using namespace smf_bytes;

// Meta type 0x01 is the standard MIDI text event and 0x05 the lyric event. Both wrap the bytes as
// given, with no encoding applied.
QByteArray textEvent(const QByteArray &bytes) { return meta(0x01, bytes); }
QByteArray lyricEvent(const QByteArray &bytes) { return meta(0x05, bytes); }

// A karaoke song: its words as text events in track 2 (headers, "\" and
// "/" line marks, a "|" the script cannot show), and in track 3 a shorter
// line of lyric events.
QByteArray karaokeSong()
{
    // The conductor track sets 4/4 time (the denominator is given as a power of two, 2 meaning a
    // quarter note) and 500000 microseconds per quarter. At 480 ticks per quarter, one bar is 1920
    // ticks.
    const QByteArray conductor = timedTrack({{0, timeSignature(4, 2)}, {0, tempo(500000)}, {0, endOfTrack()}});
    // The ticks are absolute. The first line mark at 1920 is the start of bar 2, and the second at
    // 3840 is the start of bar 3. Counting the "@T" title, this track holds six text events, the
    // count the dialog shows.
    const QByteArray words = timedTrack({{0, textEvent("@TLondon Bridge")},
                                         {1920, textEvent("\\Lon")},
                                         {2160, textEvent("don|")},
                                         {2400, textEvent(" Bridge")},
                                         {3840, textEvent("/Fall")},
                                         {4090, textEvent("ing")},
                                         {5000, endOfTrack()}});
    // Two lyric events, 480 ticks apart, each carrying the CP932 bytes of one kana.
    const QByteArray lyrics =
        timedTrack({{960, lyricEvent(cp932::encode(u"ら"_qs))}, {1440, lyricEvent(cp932::encode(u"ら"_qs))},
                    {2000, endOfTrack()}});
    // A format 1 header for three tracks at 480 ticks per quarter. The tracks are joined in order,
    // so the words are track 2 and the lyrics track 3, as the dialog numbers them.
    return header(1, 3, 480) + conductor + words + lyrics;
}

// The lyrics import is the last item of the Input menu, after the separator that
// expectedInputLayout ends with.
QAction *lyricsAction(QMainWindow *window)
{
    return topMenu(window, 2)->actions().constLast();
}

} // namespace

// Each test gets a fresh temporary folder, message recorder and file-prompt answers from init().
// start() then builds the application, with its settings file in that folder, so settings and the
// recent-file list never carry over from one test to the next.
class FrameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The application owns the frame, document and view. cleanup() resets it first, while the
    // recorder and prompt answers still exist.
    std::unique_ptr<CNarumoApp> m_app;
    // Holds every message box shown (text, caption, buttons) and hands out the queued answers in
    // order.
    std::unique_ptr<MessageRecorder> m_messages;
    // Holds the paths given in turn to file dialogs, a Cancel being an empty string. It also
    // records the folders suggested and whether anything was asked.
    std::unique_ptr<FilePromptAnswers> m_prompts;

    // These follow whichever application start() made last, so they are valid only after a start.
    // After a restart they point at the new frame.
    CMainFrame *frame() const { return m_app->GetMainFrame(); }
    CNarumoDoc *doc() const { return frame()->GetActiveDocument(); }
    CNarumoView *view() const { return frame()->GetActiveView(); }

    // Calling this again replaces the previous application. The settings path stays the same, so a
    // second call acts as a restart. It returns false when start-up ends the program, as with a
    // missing file or the print switch.
    bool start(const QStringList &arguments = {})
    {
        m_app = std::make_unique<CNarumoApp>(m_dir->filePath("Narumo"));
        return m_app->InitInstance(arguments);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_messages = std::make_unique<MessageRecorder>();
        m_prompts = std::make_unique<FilePromptAnswers>();
    }
    // Clearing the modified flag lets the application be torn down without meeting an unsaved
    // document, which would need a save answer no test queued.
    void cleanup()
    {
        if (m_app && frame())
            doc()->SetModifiedFlag(false);
        m_app.reset();
        m_prompts.reset();
        m_messages.reset();
    }

    // The second start() replaces the first application. Opening from the command line must keep
    // the file's bytes exactly and put the path on the recent list.
    void captionAtStartWithoutAndWithAFile()
    {
        QVERIFY(start());
        QCOMPARE(frame()->windowTitle(), QString::fromUtf8("無題 - Narumo"));
        QVERIFY(view()->toPlainText().isEmpty());

        const QString path = writeFile(*m_dir, "song.wrd", trickyScript());
        QVERIFY(start({path}));
        QCOMPARE(frame()->windowTitle(), QString("song.wrd - Narumo"));
        QCOMPARE(view()->GetScriptBytes(), trickyScript());
        QCOMPARE(frame()->RecentFiles()->list().paths(), QStringList{path});
        QVERIFY(m_messages->shown.isEmpty());
    }

    // A missing file on the command line makes InitInstance return false. Exactly one message is
    // shown, naming the full path, with the program's name as its caption.
    void missingFileOnTheCommandLineEndsTheProgramAfterItsMessage()
    {
        QVERIFY(!start({m_dir->filePath("gone.wrd")}));
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text, QString::fromUtf8("%1 が見つかりません。").arg(m_dir->filePath("gone.wrd")));
        QCOMPARE(m_messages->shown[0].caption, QString("Narumo"));
    }

    // The switch may come before or after the path, written with "/" or "-" and in either case. A
    // path beginning with "/" is not a switch, and only the first path is kept.
    void commandLineTakesAPathAndThePrintSwitch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("print");
        QTest::newRow("nothing") << QStringList{} << "" << false;
        QTest::newRow("absolute path") << QStringList{"/p/song.wrd"} << "/p/song.wrd" << false;
        QTest::newRow("slash switch") << QStringList{"/P", "a.wrd"} << "a.wrd" << true;
        QTest::newRow("dash switch") << QStringList{"a.wrd", "-p"} << "a.wrd" << true;
        QTest::newRow("first path counts") << QStringList{"a.wrd", "b.wrd"} << "a.wrd" << false;
    }
    // parse() needs no application, so no start() is done here.
    void commandLineTakesAPathAndThePrintSwitch()
    {
        QFETCH(QStringList, arguments);
        const CommandLineInfo info = CommandLineInfo::parse(arguments);
        QTEST(info.fileName, "fileName");
        QTEST(info.print, "print");
    }

    // The printer factory must be set before InitInstance, because printing happens during
    // start-up. The output goes to a PDF file in the temporary folder, so its size shows that
    // something was printed. InitInstance returns false because the program ends, and the frame is
    // never shown.
    void printSwitchPrintsTheFileAndEnds()
    {
        const QString path = writeFile(*m_dir, "print.wrd", "@wmode(47)\r\n");
        const QString pdf = m_dir->filePath("out.pdf");
        m_app = std::make_unique<CNarumoApp>(m_dir->filePath("Narumo"));
        // pdf is captured by value. Each call makes a new printer aimed at the same file.
        m_app->SetPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        QVERIFY(!m_app->InitInstance({"/p", path}));
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(!frame()->isVisible());
        QVERIFY(m_messages->shown.isEmpty());
    }

    void menusToolbarAndStatusBarCarryTheirTexts()
    {
        QVERIFY(start());
        QCOMPARE(captionsOf(frame()->menuBar()->actions()),
                 QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "入力(&I)", "表示(&V)", "再生(&P)", "ﾍﾙﾌﾟ(&H)"}));
        QStringList file = captionsOf(topMenu(frame(), 0)->actions());
        // Entries 12 to 15 are the four recent-file entries that sit hidden between the
        // placeholder at 11 and the separator. Removing them keeps the comparison to the visible
        // layout. With the list empty, the placeholder is shown disabled.
        file.erase(file.begin() + 12, file.begin() + 16); // the hidden recent-file entries
        QCOMPARE(file, QStringList({"新規作成(&N)\tCtrl+N", "開く(&O)...\tCtrl+O", "閉じる(&C)\tCtrl+W",
                                    "上書き保存(&S)\tCtrl+S", "名前を付けて保存(&A)...", "-", "画像を MAG に変換(&M)...",
                                    "-", "印刷(&P)...\tCtrl+P", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "-", "最近使ったﾌｧｲﾙ", "-",
                                    "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)"}));
        QVERIFY(!frame()->RecentFiles()->placeholder()->isEnabled());
        // The context menu's edit part, unlike the Edit menu below, has no Redo and no Go to line.
        const QStringList edit{"元に戻す(&U)\tCtrl+Z", "-", "切り取り(&T)\tCtrl+X", "ｺﾋﾟｰ(&C)\tCtrl+C",
                               "貼り付け(&P)\tCtrl+V", "-", "全選択(&A)\tCtrl+A", "検索(&F)...\tCtrl+F",
                               "置換(&R)...\tCtrl+H"};
        QCOMPARE(captionsOf(topMenu(frame(), 1)->actions()),
                 QStringList({"元に戻す(&U)\tCtrl+Z", "やり直し(&Y)\tCtrl+Y", "-", "切り取り(&T)\tCtrl+X",
                              "ｺﾋﾟｰ(&C)\tCtrl+C", "貼り付け(&P)\tCtrl+V", "-", "全選択(&A)\tCtrl+A",
                              "検索(&F)...\tCtrl+F", "置換(&R)...\tCtrl+H", "行へ移動(&G)...\tCtrl+G"}));
        QCOMPARE(inputLayoutOf(topMenu(frame(), 2)->actions()), expectedInputLayout());
        QCOMPARE(captionsOf(topMenu(frame(), 3)->actions()),
                 QStringList({"ﾂｰﾙ ﾊﾞｰ(&T)", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "-", "ﾌｫﾝﾄの設定(&F)...", "小節:拍の表示(&M)", "-",
                              "構文の色分け(&C)", "問題の一覧(&P)", "次の問題(&N)", "前の問題(&B)", "-",
                              "画面プレビュー(&R)"}));
        QCOMPARE(topMenu(frame(), 3)->actions().at(3)->statusTip(), QString("表示ﾌｫﾝﾄの設定"));
        QCOMPARE(captionsOf(topMenu(frame(), 4)->actions()),
                 QStringList({"最初から再生(&S)", "ｶｰｿﾙ行から再生(&C)\tF5", "一時停止(&P)", "停止(&T)\tEsc",
                              "再生位置を追う(&L)\tF6", "-",
                              "1 小節戻る(&B)", "1 小節進む(&N)", "-", "曲を選択(&M)...", "ｻｳﾝﾄﾞﾌｫﾝﾄを選択(&F)...",
                              "曲がないときのﾃﾝﾎﾟ(&E)...", "ﾌﾟﾚｰﾔｰの厳密ﾓｰﾄﾞで計る(&R)"}));
        QCOMPARE(captionsOf(topMenu(frame(), 5)->actions()), QStringList{"Narumo のﾊﾞｰｼﾞｮﾝ情報(&A)..."});
        // Undo belongs to the view and Redo to the frame. Each has a second shortcut besides the
        // one shown in its caption.
        QCOMPARE(view()->UndoAction()->shortcuts(),
                 QList<QKeySequence>({QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}));
        QCOMPARE(frame()->RedoAction()->shortcuts(),
                 QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));

        // The context menu: the edit commands, then the Input commands as in the main menu.
        std::unique_ptr<QMenu> context(view()->CreateContextMenu());
        const QList<QAction *> items = context->actions();
        // The first ten items are the nine edit entries and a separator, and everything from index
        // 10 on is the Input layout. Inserting an edit entry would shift both slices.
        QCOMPARE(captionsOf(items.mid(0, 10)), edit + QStringList{"-"});
        QCOMPARE(inputLayoutOf(items.mid(10)), expectedInputLayout());

        // Each toolbar button is checked as tooltip and status tip together, with "-" for a
        // separator.
        QStringList tips;
        for (QAction *action : frame()->ToolBar()->actions())
            tips << (action->isSeparator() ? QString("-") : action->toolTip() + "|" + action->statusTip());
        QCOMPARE(tips, QStringList({"新規ﾌｧｲﾙ|新規にﾌｧｲﾙを作成", "開く|既存のﾌｧｲﾙを開く",
                                    "上書き保存|開いているﾄﾞｷｭﾒﾝﾄを上書きして保存", "-",
                                    "切り取り|選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに移動",
                                    "ｺﾋﾟｰ|選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存",
                                    "貼り付け|ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け", "-",
                                    "最初から再生|ｽｸﾘﾌﾟﾄを最初から曲と一緒に再生",
                                    "ｶｰｿﾙ行から再生|ｶｰｿﾙのある行から曲と一緒に再生",
                                    "一時停止|再生を一時停止、もう一度選ぶと再開",
                                    "停止|再生を停止し、再生中の行へｶｰｿﾙを移動", "1 小節戻る|再生位置を 1 小節前の頭へ移動",
                                    "1 小節進む|再生位置を次の小節の頭へ移動", "-",
                                    "ﾊﾞｰｼﾞｮﾝ情報|ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"}));

        // The idle pane is found by its object name. The remaining panes, apart from the caret and
        // playback ones, keep their label in a "paneText" property. They are compared in the order
        // findChildren returns them.
        auto *idle = frame()->statusBar()->findChild<QLabel *>("idlePane");
        QCOMPARE(idle->text(), QString("ﾚﾃﾞｨ"));
        QStringList panes;
        for (QLabel *label : frame()->statusBar()->findChildren<QLabel *>())
            if (label != idle && label->objectName() != "caretPosition" && !label->objectName().startsWith("playback"))
                panes << label->property("paneText").toString();
        QCOMPARE(panes, QStringList({"ｶﾅ", "CAP", "NUM", "SCRL"}));
    }

    void inputActionsReachTheViewsHook()
    {
        // Overriding OnInputCommand shows which id an action passes on, without any script library
        // running.
        struct RecordingView : CNarumoView {
            using CNarumoView::CNarumoView;
            QList<int> ids;
            void OnInputCommand(int id) override { ids << id; }
        };
        Profile profile(m_dir->filePath("x.ini"));
        RecordingView recording(profile);
        // Triggering the actions at indexes 21 and 0 must give ids 32792 and 32771 in that order,
        // so an action passes its own id rather than its index. No application is started, only a
        // view on a settings file in the temporary folder.
        recording.InputActions().at(21)->trigger();
        recording.InputActions().at(0)->trigger();
        QCOMPARE(recording.ids, QList<int>({32792, 32771}));
    }

    void inputCommandsInsertWhatTheRealLibrariesHandBack()
    {
        QVERIFY(start());
        // Triggers every Input action whose data equals the id. Submenu and separator actions
        // carry no data, so they read as 0 and never match a real id.
        auto choose = [&](int id) {
            for (QAction *action : view()->InputActions())
                if (action->data().toInt() == id)
                    action->trigger();
        };
        // With the caret after "a" (position 1) and the modified flag cleared, the insertions
        // below show both where the text goes and that inserting sets the flag.
        view()->ReplaceSelection("ab\r\ncd");
        view()->moveCursor(QTextCursor::Start);
        view()->moveCursor(QTextCursor::Right);
        doc()->SetModifiedFlag(false);

        choose(32782); // 画面初期化
        QCOMPARE(view()->GetScriptBytes(), QByteArray("a@ginit() b\r\ncd"));
        QVERIFY(doc()->IsModified());
        // A single undo takes the whole insertion back.
        view()->undo();
        QCOMPARE(view()->GetScriptBytes(), QByteArray("ab\r\ncd"));

        choose(32776); // 終了待ち
        QCOMPARE(view()->GetScriptBytes(), QByteArray("a@End();\r\nb\r\ncd"));
        // In the document, "a" (1), "@End();" (7) and the line break (1) add up to 9. The break
        // counts as one character there, though the bytes have two.
        QCOMPARE(view()->textCursor().position(), 9); // behind the inserted text

        // 初期設定: the Startup library's dialog, left with OK at its start values.
        dialog_test::WhenShown<QDialog> user([](QDialog &dialog) {
            QCOMPARE(dialog.windowTitle(), QString("初期設定"));
            dialog_test::click(dialog_test::buttonCaptioned(&dialog, dialog_test::kOkCaption));
        });
        choose(32772);
        QVERIFY(user.acted());
        QVERIFY(m_messages->shown.isEmpty());
        // The caret still sat at the start of the "b" line after the previous insertion, so the
        // Startup library's text goes in before "b".
        QCOMPARE(view()->GetScriptBytes(), QByteArray("a@End();\r\n@startup(1) b\r\ncd"));
    }

    void tooLargeOrUnreadableFileLeavesTheDocumentAsItWas()
    {
        const QString exact = writeFile(*m_dir, "exact.wrd", QByteArray(kScriptByteLimit, 'a'));
        const QString over = writeFile(*m_dir, "over.wrd", QByteArray(kScriptByteLimit + 1, 'a'));
        const QString before = writeFile(*m_dir, "before.wrd", "before\r\n");
        QVERIFY(start({before}));
        view()->ReplaceSelection("edited ");

        // The three refusals are a file one byte over the limit, a path that does not exist and a
        // folder. Each time, No answers the save question, and then the failure leaves the text,
        // path, caption and modified mark as they were.
        for (const QString &refused : {over, m_dir->filePath("missing.wrd"), m_dir->path()}) {
            m_messages->answers = {frame::IDNO};
            m_prompts->paths = {refused};
            frame()->OnFileOpen();
            QCOMPARE(view()->GetScriptBytes(), QByteArray("edited before\r\n"));
            QCOMPARE(doc()->GetPathName(), before);
            QCOMPARE(frame()->windowTitle(), QString("*before.wrd - Narumo"));
            QVERIFY(doc()->IsModified());
        }
        // Two messages per refusal, so index 1 is the reason for the first case, the over-limit
        // file.
        QCOMPARE(m_messages->shown.at(1).text, QString("ﾌｧｲﾙが大きすぎて開けません。"));
        QCOMPARE(m_messages->shown.size(), 6); // each: the save question, then why it failed

        // With the flag cleared, no save question is asked. A file of exactly the limit opens and
        // goes to the head of the recent list.
        doc()->SetModifiedFlag(false);
        m_prompts->paths = {exact};
        frame()->OnFileOpen();
        QCOMPARE(view()->GetScriptBytes().size(), kScriptByteLimit);
        QCOMPARE(frame()->RecentFiles()->list().paths(), QStringList({exact, before}));
    }

    void openStartsInTheScriptsFolderElseTheLastOneUsed()
    {
        QVERIFY(start({}));
        const QString elsewhere = m_dir->filePath("elsewhere");
        QDir().mkpath(elsewhere);
        const QString song = writeFile(*m_dir, "elsewhere/song.wrd", "x\r\n");
        // The song, then two Cancels. Each call to OnFileOpen uses one answer and records the
        // folder it suggested.
        m_prompts->paths = {song, QString(), QString()};
        frame()->OnFileOpen(); // nothing open yet: wherever the dialog likes
        frame()->OnFileOpen(); // the script's folder
        frame()->OnFileNew();
        frame()->OnFileOpen(); // no script: the folder last opened from
        QCOMPARE(m_prompts->suggested, (QList<QString>{QString(), elsewhere, elsewhere}));
    }

    void saveAsAppendsTheExtensionAndAFailedSaveKeepsTheOldFile()
    {
        QVERIFY(start());
        view()->ReplaceSelection("@gcls() ");
        // Save on an untitled document asks for a name like Save As. The name given has no
        // extension, so ".wrd" is added.
        m_prompts->paths = {m_dir->filePath("new")};
        QVERIFY(frame()->OnFileSave());
        QCOMPARE(readFile(m_dir->filePath("new.wrd")), QByteArray("@gcls() "));
        QCOMPARE(frame()->windowTitle(), QString("new.wrd - Narumo"));
        QVERIFY(!doc()->IsModified());

        // A target that cannot be written: the message, and nothing else changes.
        view()->ReplaceSelection("x");
        // The folders do not exist, so the write fails. One message is shown, and the old path,
        // the modified flag and the old file's bytes all stay.
        m_prompts->paths = {m_dir->filePath("no/such/folder/a.wrd")};
        QVERIFY(!frame()->OnFileSaveAs());
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(doc()->GetPathName(), m_dir->filePath("new.wrd"));
        QVERIFY(doc()->IsModified());
        QCOMPARE(readFile(m_dir->filePath("new.wrd")), QByteArray("@gcls() "));
    }

    void droppedFilesAskToSaveEachTimeAndKeepTheRecentList()
    {
        const QString first = writeFile(*m_dir, "first.wrd", "1\n");
        const QString second = writeFile(*m_dir, "second.wrd", "2\r\n");
        QVERIFY(start());
        view()->ReplaceSelection("typed");

        // A Cancel for each file, so two questions are shown and neither file opens.
        m_messages->answers = {frame::IDCANCEL, frame::IDCANCEL};
        frame()->DroppedFiles()->OnDropFiles({first, second});
        QCOMPARE(m_messages->shown.size(), 2);
        QCOMPARE(m_messages->shown[0].text, QString("無題 への変更を保存しますか?"));
        QCOMPARE(m_messages->shown[0].buttons, frame::MessageButtons::YesNoCancel);
        QCOMPARE(view()->GetScriptBytes(), QByteArray("typed"));

        // One No is enough. The first file opens and drops the typed text, and the document is
        // then unmodified, so the second file opens without a question. Dropped files do not go on
        // the recent list.
        m_messages->answers = {frame::IDNO};
        frame()->DroppedFiles()->OnDropFiles({first, second});
        QCOMPARE(view()->GetScriptBytes(), QByteArray("2\r\n"));
        QCOMPARE(frame()->windowTitle(), QString("second.wrd - Narumo"));
        QVERIFY(frame()->RecentFiles()->list().isEmpty());

        // A following Save writes to the dropped file without asking.
        view()->ReplaceSelection("@");
        QVERIFY(frame()->OnFileSave());
        QVERIFY(m_prompts->asked.isEmpty());
        QCOMPARE(readFile(second), QByteArray("@2\r\n"));
    }

    void closingAndReplacingWaitForARunningInputCommand()
    {
        QVERIFY(start());
        const QString path = writeFile(*m_dir, "later.wrd", "later");
        {
            // While the scope lives, an Input command counts as running, and the dropped file and
            // the close are held back. The frame is activated after the ownerless dialog is shown,
            // so the test can see activation move back to that dialog.
            CommandCallScope call(view()->CommandGate());
            // The library's dialog: a window without an owner.
            QDialog commandDialog;
            commandDialog.show();
            frame()->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), frame());
            frame()->DroppedFiles()->OnDropFiles({path});
            QVERIFY(!frame()->close());
            QVERIFY(frame()->isVisible());
            QVERIFY(view()->toPlainText().isEmpty());
            // The user is told why, and sees the dialog that holds it up.
            QCOMPARE(frame()->statusBar()->currentMessage(), texts::waitingForCommandDialog());
            QTRY_COMPARE(QApplication::activeWindow(), &commandDialog);
        }
        // Once the scope ends, the held drop and close both take effect: the file is loaded and
        // the frame is hidden.
        QTRY_VERIFY(!frame()->isVisible());
        QCOMPARE(view()->toPlainText(), QString("later"));
    }

    void recentListSurvivesARestartAndOpensFromTheMenu()
    {
        QStringList paths;
        for (int i = 1; i <= 5; ++i)
            paths << writeFile(*m_dir, QString("s%1.wrd").arg(i), QByteArray::number(i));
        QVERIFY(start());
        for (const QString &path : paths)
            QVERIFY(frame()->OpenDocumentFile(path));
        QVERIFY(start()); // a restart with the same settings file
        // After the restart only the four newest are kept, newest first, so s1 has dropped out.
        QCOMPARE(frame()->RecentFiles()->list().paths(), QStringList({paths[4], paths[3], paths[2], paths[1]}));
        QVERIFY(frame()->RecentFiles()->entry(0)->isVisible());
        QVERIFY(!frame()->RecentFiles()->placeholder()->isVisible());
        // Entry 2 is s3. Opening it moves it to the head of the list.
        frame()->RecentFiles()->entry(2)->trigger();
        QCOMPARE(view()->toPlainText(), QString("3"));
        QCOMPARE(frame()->RecentFiles()->list().paths().first(), paths[2]);
    }

    void fontDialogWritesTheFourKeys()
    {
        QVERIFY(start());
        // The timer fires once the modal font dialog is running its own event loop, so the dialog
        // is found as the active modal widget.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The size edit is the one that takes typing.
            QLineEdit *size = nullptr;
            // The size box is taken to be an editable line edit with a validator. If more than one
            // matches, the last one found is used.
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                if (!edit->isReadOnly() && edit->validator())
                    size = edit;
            QVERIFY(size);
            size->selectAll();
            QTest::keyClicks(size, "10");
            // Tab moves focus away so the typed size is taken before OK is clicked. OK is matched
            // by its text with the mnemonic "&" removed.
            QTest::keyClick(size, Qt::Key_Tab);
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text().remove('&') == "OK")
                    button->click();
        });
        frame()->Font()->OnChooseFont();
        Profile &profile = m_app->GetProfile();
        // The size typed was 10 and is stored as 100. The other three keys must match the font the
        // view ends up with.
        QCOMPARE(profile.readInt("FONT", "size", 0), 100);
        QCOMPARE(profile.readInt("FONT", "weight", 0), view()->font().weight());
        QCOMPARE(profile.readString("FONT", "facename"), view()->font().family());
        QCOMPARE(profile.readString("FONT", "itaric"), QString("0"));
    }

    void aboutBoxSelectsItsAddressForCopying()
    {
        CAboutDlg about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QString("Narumoのﾊﾞｰｼﾞｮﾝ情報"));
        QVERIFY(CAboutDlg::DocumentationAddress().endsWith("/README.md"));
        // On show the whole address is selected and the read-only edit takes focus. The focus
        // arrives only after the window is exposed, hence the waiting check.
        QCOMPARE(about.AddressEdit()->selectedText(), CAboutDlg::DocumentationAddress());
        QVERIFY(about.AddressEdit()->isReadOnly());
        QTRY_VERIFY(about.AddressEdit()->hasFocus());
    }

    void findSelectsTheNextMatchAndWraps()
    {
        QVERIFY(start());
        view()->ReplaceSelection("Wait wait\r\nawaits WAIT");
        view()->moveCursor(QTextCursor::Start);
        // The first search, matching case, passes over "Wait" at 0 and selects "wait" at 5.
        QVERIFY(frame()->Search()->FindText("wait", true, false, true));
        QCOMPARE(view()->textCursor().selectionStart(), 5);
        QVERIFY(frame()->Search()->FindText("wait", false, true, true));
        // Positions count the line break as one character: "Wait wait" is 0 to 8, the break is 9,
        // "awaits" runs from 10, and "WAIT" starts at 17.
        QCOMPARE(view()->textCursor().selectionStart(), 17); // "awaits" is no whole word
        QVERIFY(frame()->Search()->FindText("wait", false, true, true));
        QCOMPARE(view()->textCursor().selectionStart(), 0);  // wrapped round
        // A search that finds nothing returns false and shows one message.
        QVERIFY(!frame()->Search()->FindText("missing", false, false, false));
        QCOMPARE(m_messages->shown.size(), 1);
    }

    void replaceDialogReplacesOneByOneOrAllInOneUndoStep()
    {
        QVERIFY(start());
        // The two-byte character, the "|" marks and the "_" before "@Wait(" test that matches are
        // found among non-ASCII bytes. "@waits(" never matches "@wait(" because the "(" does not
        // follow.
        const QByteArray script("@wait(1,0) \r\n|\x82\xb3|_@Wait(2,0) \r\n@waits(3,0) \r\n");
        view()->SetScriptBytes(script);
        view()->moveCursor(QTextCursor::Start);
        QCOMPARE(frame()->Search()->ReplaceAction()->shortcut(), QKeySequence("Ctrl+H"));
        frame()->Search()->ReplaceAction()->trigger();
        // The replace dialog is found as a child of the view and must already be showing.
        auto *dialog = view()->findChild<ReplaceDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QLineEdit *search = dialog->findChild<QLineEdit *>("searchText");
        QLineEdit *replacement = dialog->findChild<QLineEdit *>("replacementText");
        QTest::keyClicks(search, "@wait(");
        QTest::keyClicks(replacement, "@WAIT(");
        const auto button = [dialog](const QString &caption) {
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == caption)
                    return button;
            return static_cast<QPushButton *>(nullptr);
        };

        // One by one: the first press finds, each further one replaces the
        // selected match and finds the next, whatever its case.
        QTest::mouseClick(button("置換して次に(&R)"), Qt::LeftButton);
        QCOMPARE(view()->textCursor().selectionStart(), 0);
        QTest::mouseClick(button("置換して次に(&R)"), Qt::LeftButton);
        QCOMPARE(view()->textCursor().selectedText(), QString("@Wait("));
        QCOMPARE(view()->GetScriptBytes(), QByteArray("@WAIT(1,0) \r\n|\x82\xb3|_@Wait(2,0) \r\n@waits(3,0) \r\n"));
        view()->undo();
        QCOMPARE(view()->GetScriptBytes(), script);

        // All at once, whole words and case as asked; one undo takes it back.
        const QByteArray replaced("@WAIT(1,0) \r\n|\x82\xb3|_@WAIT(2,0) \r\n@waits(3,0) \r\n");
        QTest::mouseClick(button("すべて置換(&A)"), Qt::LeftButton);
        QCOMPARE(view()->GetScriptBytes(), replaced);
        // Of the three lines, "@wait(" and "@Wait(" match, giving 2. The count is shown in the
        // status bar, not in a message box.
        QCOMPARE(frame()->statusBar()->currentMessage(), QString("2 個の文字列を置換しました。"));
        view()->undo();
        QCOMPARE(view()->GetScriptBytes(), script);
        // Matching case, only the lowercase "@wait(" is replaced, giving 1.
        QCOMPARE(frame()->Search()->ReplaceAll("@wait(", "@WAIT(", true, false), 1);
        view()->undo();
        // "wait" as a whole word is not the one in "@waits".
        search->setText("wait");
        replacement->setText("WAIT");
        // The dialog's check box makes the search whole-word. "wait" then matches inside "@wait("
        // and "@Wait(" but not "@waits(", which gives the same bytes as before.
        QTest::mouseClick(dialog->findChild<QCheckBox *>(), Qt::LeftButton);
        QTest::mouseClick(button("すべて置換(&A)"), Qt::LeftButton);
        QCOMPARE(view()->GetScriptBytes(), replaced);
        QVERIFY(m_messages->shown.isEmpty());
        // When nothing is found, the replace-all shows one message and returns 0.
        QCOMPARE(frame()->Search()->ReplaceAll("missing", "x", false, false), 0);
        QCOMPARE(m_messages->shown.size(), 1);
    }

    void replacingPastTheByteLimitChangesNothing()
    {
        QVERIFY(start());
        // Two "a" one byte short of the limit: replacing one by "bb" fits,
        // replacing both does not, and a kana takes two bytes.
        QByteArray script(kScriptByteLimit - 1, 'x');
        script[0] = 'a';
        script[1] = 'a';
        view()->SetScriptBytes(script);
        // Replacing both "a" with "bb" adds 2 bytes, one over the limit. The whole replacement is
        // refused with -1 and a message, and no undo step is left behind.
        QCOMPARE(frame()->Search()->ReplaceAll("a", "bb", true, false), -1);
        QCOMPARE(m_messages->shown.last().text,
                 QString("ｽｸﾘﾌﾟﾄが上限の 1048575 ﾊﾞｲﾄを超えるので、置換できません。"));
        QCOMPARE(view()->GetScriptBytes(), script);
        QCOMPARE(view()->document()->isUndoAvailable(), false);

        view()->moveCursor(QTextCursor::Start);
        QVERIFY(frame()->Search()->FindText("a", true, false, true));
        // Two kana are four CP932 bytes, so this replacement would add 3 bytes and is refused. The
        // text stays the same.
        QVERIFY(!frame()->Search()->ReplaceNext("a", "\u3055\u3055", true, false));
        QCOMPARE(view()->GetScriptBytes(), script);
        // "b" keeps the size the same, and the next "a" is then selected.
        QVERIFY(frame()->Search()->ReplaceNext("a", "b", true, false));
        // The last "a" goes, and no further one is found.
        QVERIFY(!frame()->Search()->ReplaceNext("a", "\u3055", true, false));
        QCOMPARE(view()->GetScriptBytes().left(4), QByteArray("b\x82\xb3x"));
        QCOMPARE(view()->GetScriptByteCount(), kScriptByteLimit);
    }

    // The user takes the other track, a coarser step and no title line:
    // the lines the preview shows go in at the caret, and one undo takes
    // them out again.
    void lyricsOfTheSongGoInAtTheCaretAsOneEdit()
    {
        QVERIFY(start());
        const QString song = writeFile(*m_dir, "karaoke.mid", karaokeSong());
        // The song must be chosen first, because the lyrics command reads the current song.
        QVERIFY(frame()->Playback()->chooseSong(song));
        const QByteArray script = "@offset(3)\r\nlast\r\n";
        view()->SetScriptBytes(script);
        // The reading of a script set whole is taken over once its thread
        // is done; the dialog learns the @offset from it.
        QTRY_COMPARE(view()->Problems()->reading().lineCount(), view()->document()->blockCount());
        view()->moveCursor(QTextCursor::Start);
        // The caret is put at the start of "last", so the lines go in between the two script
        // lines.
        view()->moveCursor(QTextCursor::Down);

        QString preview;
        dialog_test::WhenShown<LyricsImportDialog> user([&](LyricsImportDialog &dialog) {
            auto *track = dialog.findChild<QComboBox *>("track");
            // Track 2's six text events are offered first and selected, and track 3's two lyric
            // events come second.
            QCOMPARE(track->count(), 2);
            QVERIFY2(track->currentText().startsWith("ﾄﾗｯｸ 2 ﾃｷｽﾄｲﾍﾞﾝﾄ 6 個: "), qPrintable(track->currentText()));
            QVERIFY2(track->itemText(1).startsWith("ﾄﾗｯｸ 3 歌詞ｲﾍﾞﾝﾄ 2 個: "), qPrintable(track->itemText(1)));
            const QString notes = dialog.findChild<QLabel *>("notes")->text();
            QVERIFY2(notes.contains("@offset(3)"), qPrintable(notes));
            // The notes mention the script's offset and the "|" that the script cannot show.
            QVERIFY2(notes.contains("|"), qPrintable(notes));
            auto *step = dialog.findChild<QComboBox *>("step");
            QCOMPARE(step->currentData().toInt(), 23);
            // Key_Up picks the item above the current one, whose step value is 47.
            QTest::keyClick(step, Qt::Key_Up);
            QCOMPARE(step->currentData().toInt(), 47);
            auto *title = dialog.findChild<QCheckBox *>("title");
            QVERIFY(title->isChecked());
            // With the title line switched off, the karaoke preview no longer holds the "@T"
            // header text.
            title->click();
            const QString karaokePreview = dialog.findChild<QPlainTextEdit *>("preview")->toPlainText();
            QVERIFY2(!karaokePreview.contains("London Bridge"), qPrintable(karaokePreview));
            // Key_Down selects the lyric-event track, whose preview is the one inserted.
            QTest::keyClick(track, Qt::Key_Down);
            preview = dialog.findChild<QPlainTextEdit *>("preview")->toPlainText();
            QVERIFY(!title->isEnabled()); // the lyric events carry no header
            dialog_test::buttonCaptioned(&dialog, dialog_test::kOkCaption)->click();
        });
        lyricsAction(frame())->trigger();
        QVERIFY(user.acted());
        // Half notes: the first "ら" at tick 960, the second on the step after it.
        const QByteArray lines = "@wmode(47,1);\r\n@wait(1,96);\r\n\x82\xe7\x82\xe7\r\n";
        // The preview is the text inserted, once it is encoded to CP932 and its line ends are
        // turned to CRLF.
        QCOMPARE(cp932::encode(preview).replace("\n", "\r\n"), lines);
        QCOMPARE(view()->GetScriptBytes(), "@offset(3)\r\n" + lines + "last\r\n");
        // The whole insertion is one undo step on the document.
        view()->document()->undo();
        QCOMPARE(view()->GetScriptBytes(), script);
    }

    void lyricsWithoutASongOrFromASongWithoutThemAreRefused_data()
    {
        QTest::addColumn<QByteArray>("song");
        QTest::addColumn<QString>("message");
        // An empty song means none is chosen. The second row is a song of note events only, and
        // its refusal names the file.
        QTest::newRow("no song chosen") << QByteArray()
                                        << "ｽｸﾘﾌﾟﾄの曲がありません。先に [再生] - [曲を選択] で曲を選んでください。";
        QTest::newRow("no lyric events")
            << header(0, 1, 480) + timedTrack({{0, noteOn()}, {480, noteOff()}, {0, endOfTrack()}})
            << "plain.mid: この曲には歌詞 (ﾃｷｽﾄｲﾍﾞﾝﾄ、歌詞ｲﾍﾞﾝﾄ) がありません。";
    }
    void lyricsWithoutASongOrFromASongWithoutThemAreRefused()
    {
        QFETCH(QByteArray, song);
        QVERIFY(start());
        // With the empty row, the test skips chooseSong altogether.
        if (!song.isEmpty())
            QVERIFY(frame()->Playback()->chooseSong(writeFile(*m_dir, "plain.mid", song)));
        view()->SetScriptBytes("x\r\n");
        lyricsAction(frame())->trigger();
        QCOMPARE(m_messages->shown.size(), 1);
        QTEST(m_messages->shown[0].text, "message");
        // After a refusal, exactly one message is shown and the script stays as it was.
        QCOMPARE(view()->GetScriptBytes(), QByteArray("x\r\n"));
    }

    // Lyrics written in another encoding: only those that read them are
    // offered, and the preview shows them read in the first.
    void garbledLyricsOfferTheEncodingsThatReadThem()
    {
        QVERIFY(start());
        // The lyric is stored as UTF-8 bytes rather than CP932, so the dialog has to find an
        // encoding that reads it.
        const QByteArray song = header(0, 1, 480)
                              + timedTrack({{0, lyricEvent(u"さくら"_qs.toUtf8())}, {480, endOfTrack()}});
        QVERIFY(frame()->Playback()->chooseSong(writeFile(*m_dir, "utf8.mid", song)));
        dialog_test::WhenShown<LyricsImportDialog> user([&](LyricsImportDialog &dialog) {
            auto *encoding = dialog.findChild<QComboBox *>("encoding");
            QVERIFY(encoding->count() >= 1);
            // UTF-8 is the first encoding offered. The notes name it and the preview shows the
            // text decoded with it.
            QCOMPARE(encoding->itemText(0), QString("UTF-8"));
            QVERIFY2(dialog.findChild<QLabel *>("notes")->text().contains("UTF-8"),
                     qPrintable(dialog.findChild<QLabel *>("notes")->text()));
            QVERIFY(dialog.findChild<QPlainTextEdit *>("preview")->toPlainText().contains(u"さくら"_qs));
            dialog_test::buttonCaptioned(&dialog, dialog_test::kOkCaption)->click();
        });
        lyricsAction(frame())->trigger();
        QVERIFY(user.acted());
        // The decoded text is inserted into the view.
        QVERIFY(view()->toPlainText().contains(u"さくら"_qs));
    }
};

// QTEST_MAIN provides the QApplication that the widgets need. The moc include that follows is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FrameTest)
#include "frame_test.moc"
