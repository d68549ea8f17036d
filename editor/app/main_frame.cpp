/*
 * Builds the editor's main window around one view and its document, and runs the File menu's
 * commands on them. The constructor makes the view first, then the document, search, font,
 * dropped-file handling and playback controller, each taking the view or its text document.
 * OnCreate then builds the menus, toolbar, status bar and two dock panes in a fixed order, because
 * later steps take actions and widgets that earlier ones made. New, Open, Close and recent entries
 * run through the view's command gate once it is idle, and go on only when SaveModified agrees;
 * closing the window waits on the same gate.
 */
#include "main_frame.h"

#include "command_call_gate.h"
#include "command_texts.h"
#include "disk_change_watch.h"
#include "dropped_files.h"
#include "file_prompt.h"
#include "go_to_line_dialog.h"
#include "input_menu.h"
#include "lyrics_import_command.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "caret_position_pane.h"
#include "playback_commands.h"
#include "playback_controller.h"
#include "playback_status_pane.h"
#include "picture_import_command.h"
#include "print_commands.h"
#include "problems_pane.h"
#include "line_number_margin.h"
#include "script_highlighter.h"
#include "recent_file_menu.h"
#include "screen_preview_pane.h"
#include "script_file.h"
#include "script_picture_notes.h"
#include "script_position_keeper.h"
#include "script_problems.h"
#include "script_search.h"
#include "status_panes.h"
#include "timeline_notes.h"
#include "toolbar_icons.h"
#include "view_targets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QScreen>
#include <QMenuBar>
#include <QTextDocument>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using namespace narumo;

namespace {

// The toolbar's button size.
constexpr QSize kToolButtonSize(16, 15);
// The window's size is not remembered between runs; it starts at this.
constexpr QSize kInitialSize(800, 600);
// Holds the starting size to this share of the screen's free area in each direction: an 800×600
// free area gives a 720×540 bound.
constexpr double kLargestShareOfScreen = 0.9;

} // namespace

// The header declares these fields in this same order, and C++ initialises them in declaration
// order, so the view already exists when the document, search, font, dropped files and playback
// are given it.
CMainFrame::CMainFrame(Profile &profile, QWidget *parent)
    : QMainWindow(parent)
    , m_profile(profile)
    , m_view(new CNarumoView(profile, this))
    , m_document(new CNarumoDoc(m_view, this))
    , m_search(new ScriptSearch(std::make_unique<ViewSearchTarget>(*m_view), this))
    , m_font(new ViewFont(profile, std::make_unique<ViewFontTarget>(*m_view), this))
    , m_droppedFiles(new narumo::DroppedFiles(m_view, m_document, m_view->CommandGate()))
    , m_playback(new PlaybackController(m_view->document(), profile, this))
{
    // The playback controller skips document changes while this returns true, that is, while the
    // view's highlighter is colouring.
    m_playback->skipChangesWhile([view = m_view] { return view->Highlighter()->isColouring(); });
    // These are the same Find and Replace action objects that the Edit menu takes later, so the
    // menu and the context menu share one shortcut and one enabled state.
    m_view->SetContextMenuExtras({m_search->FindAction(), m_search->ReplaceAction()});
    setCentralWidget(m_view);
    // Never larger than the screen leaves room for, at any scale.
    const QSize available = screen() ? screen()->availableGeometry().size() * kLargestShareOfScreen : kInitialSize;
    // boundedTo takes the smaller width and the smaller height separately: a 1000×500 bound gives
    // 800×500. Without a screen, the bound is the initial size itself.
    resize(kInitialSize.boundedTo(available));
    setWindowIcon(icons::program());
    // The title is redone when the document's name changes and when the text's modified flag flips
    // either way, so the "*" appears on the first edit and goes on saving or on undoing back to
    // the saved text.
    connect(m_document, &CNarumoDoc::titleChanged, this, &CMainFrame::UpdateTitle);
    connect(m_view->document(), &QTextDocument::modificationChanged, this, &CMainFrame::UpdateTitle);
    UpdateTitle();
    // Only its parent, this window, holds it.
    new ScriptPositionKeeper(profile, m_document, m_view, this);
}

// The order matters. The File menu makes m_recentFiles before the connect below, and the Play menu
// makes m_playbackCommands before the toolbar and FillViewMenu use it. The status bar comes before
// the problems pane, which inserts its count button among its widgets. Both panes must exist
// before FillViewMenu takes their toggle actions. The result tests only m_toolBar and
// m_statusPanes.
bool CMainFrame::OnCreate()
{
    CreateFileMenu();
    CreateEditMenu();
    CreateInputMenu();
    CreateViewMenu();
    CreatePlaybackMenu();
    CreateHelpMenu();
    CreateToolBar();
    CreateStatusBar();
    CreateProblemsPane();
    CreateScreenPreviewPane();
    m_playbackCommands->followInPreview(m_screenPreview);
    FillViewMenu();
    connect(m_document, &CNarumoDoc::recentFileUsed, m_recentFiles, &RecentFileMenu::add);
    // Works through the command gate, like the gated File commands.
    new DiskChangeWatch(this, m_document, m_view->CommandGate());
    return m_toolBar && m_statusPanes;
}

void CMainFrame::CreateFileMenu()
{
    QMenu *menu = menuBar()->addMenu(QString::fromUtf16(texts::kFileMenu));
    m_fileNew = texts::createCommandAction(texts::kFileNew, this);
    m_fileNew->setIcon(icons::newFile());
    m_fileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(m_fileNew, &QAction::triggered, this, &CMainFrame::OnFileNew);

    m_fileOpen = texts::createCommandAction(texts::kFileOpen, this);
    m_fileOpen->setIcon(icons::openFile());
    m_fileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_fileOpen, &QAction::triggered, this, &CMainFrame::OnFileOpen);

    m_fileSave = texts::createCommandAction(texts::kFileSave, this);
    m_fileSave->setIcon(icons::saveFile());
    m_fileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_fileSave, &QAction::triggered, this, &CMainFrame::OnFileSave);

    QAction *saveAs = texts::createCommandAction(texts::kFileSaveAs, this);
    connect(saveAs, &QAction::triggered, this, &CMainFrame::OnFileSaveAs);

    QAction *close = texts::createCommandAction(texts::kFileClose, this);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close, &QAction::triggered, this, &CMainFrame::OnFileClose);

    // The print system is reached only once a print is asked for.
    m_printCommands = new PrintCommands(this, m_view->document(), m_profile,
                                        [document = m_document] { return document->GetTitle(); });

    // Only New, Open and Save are kept in fields, because CreateToolBar shows those three again;
    // Close and Save As appear only in the menu.
    menu->addActions({m_fileNew, m_fileOpen, close, m_fileSave, saveAs});
    menu->addSeparator();
    // No field holds the picture import command; the menu takes its action.
    menu->addAction((new PictureImportCommand(this, m_view, m_document))->action());
    menu->addSeparator();
    menu->addActions({m_printCommands->PrintAction(), m_printCommands->PreviewAction()});
    menu->addSeparator();
    m_recentFiles = new RecentFileMenu(m_profile, menu);
    // A chosen entry comes back to OpenRecentFile, which waits on the command gate like Open.
    connect(m_recentFiles, &RecentFileMenu::openRequested, this, &CMainFrame::OpenRecentFile);
    menu->addSeparator();
    QAction *exit = texts::createCommandAction(texts::kAppExit, this);
    connect(exit, &QAction::triggered, this, &CMainFrame::OnAppExit);
    menu->addAction(exit);
}

void CMainFrame::CreateEditMenu()
{
    QMenu *menu = menuBar()->addMenu(QString::fromUtf16(texts::kEditMenu));
    // Redo steps forward again through what undo took back, as long as
    // nothing new was typed since.
    m_editRedo = texts::createCommandAction(texts::kEditRedo, this);
    // Starts disabled and follows the view's redoAvailable from then on, so the action is enabled
    // exactly while the view can redo.
    m_editRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_editRedo->setEnabled(false);
    connect(m_editRedo, &QAction::triggered, m_view, &QPlainTextEdit::redo);
    connect(m_view, &QPlainTextEdit::redoAvailable, m_editRedo, &QAction::setEnabled);

    m_editGoToLine = texts::createCommandAction(texts::kEditGoToLine, this);
    m_editGoToLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(m_editGoToLine, &QAction::triggered, this, [this] { goToLine(m_view); });

    // Undo, Cut, Copy, Paste and Select All are the view's own actions, whose enabled state the
    // view keeps; only Redo is made here.
    menu->addActions({m_view->UndoAction(), m_editRedo});
    menu->addSeparator();
    menu->addActions({m_view->CutAction(), m_view->CopyAction(), m_view->PasteAction()});
    menu->addSeparator();
    menu->addActions({m_view->SelectAllAction(), m_search->FindAction(), m_search->ReplaceAction(), m_editGoToLine});
    // The icons set here also show on the toolbar, which takes the same action objects.
    m_view->CutAction()->setIcon(icons::cut());
    m_view->CopyAction()->setIcon(icons::copy());
    m_view->PasteAction()->setIcon(icons::paste());
}

void CMainFrame::CreateInputMenu()
{
    QMenu *menu = menuBar()->addMenu(QString::fromUtf16(kInputMenuCaption));
    // The lyrics command is handed to the view as an extra before the menu is filled, so
    // addInputCommands receives it along with the view's own input actions.
    auto *lyrics = new LyricsImportCommand(m_view, m_playback, this);
    m_view->SetInputMenuExtras({lyrics->action()});
    addInputCommands(menu, m_view->InputActions(), m_view->InputMenuExtras());
}

void CMainFrame::CreateViewMenu()
{
    // Filled once the bars exist (FillViewMenu).
    m_viewMenu = menuBar()->addMenu(QString::fromUtf16(texts::kViewMenu));
}

void CMainFrame::FillViewMenu()
{
    // The actions show and hide the bars and carry the check mark while
    // they are shown.
    QAction *toolBar = texts::createCommandAction(texts::kViewToolBar, this);
    QAction *status = texts::createCommandAction(texts::kViewStatusBar, this);
    for (auto [action, bar] : {std::pair<QAction *, QWidget *>{toolBar, m_toolBar},
                               std::pair<QAction *, QWidget *>{status, statusBar()}}) {
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, bar, &QWidget::setVisible);
    }
    // Closing a floating toolbar clears the check mark as well.
    connect(m_toolBar, &QToolBar::visibilityChanged, toolBar, [this, toolBar](bool) {
        // The mark follows isHidden rather than the signal's argument. isHidden reports only the
        // bar's own hidden state, so the mark stays set while the bar is unseen only because its
        // window is.
        toolBar->setChecked(!m_toolBar->isHidden());
    });
    m_viewMenu->addActions({toolBar, status});
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_font->FontAction());
    // The line-time actions are set up only when the view has a line number margin; without one,
    // the View menu gets no line-times entry and no running line is marked.
    if (auto *margin = m_view->findChild<LineNumberMargin *>()) {
        m_playbackCommands->showLineTimesIn(margin, m_profile);
        m_playbackCommands->markRunningLineIn(margin);
        m_viewMenu->addAction(m_playbackCommands->lineTimesAction());
    }
    m_viewMenu->addSeparator();
    m_viewMenu->addActions({m_view->Highlighter()->toggleAction(), m_problemsPane->toggleViewAction(),
                            m_problemsPane->nextAction(), m_problemsPane->previousAction()});
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(m_screenPreview->toggleViewAction());
}

void CMainFrame::CreateProblemsPane()
{
    // Closed until asked for, from the View menu or the status bar's count.
    m_problemsPane = new ProblemsPane(m_view->Problems(), m_view, this);
    // The fix's range becomes the view's selection first, because ReplaceSelectionWhole works on
    // the selection; focus then goes back to the script.
    connect(m_problemsPane, &ProblemsPane::fixChosen, this, [this](const QTextCursor &range, const QString &text) {
        m_view->setTextCursor(range);
        m_view->ReplaceSelectionWhole(text, messages::kFixDoesNotFit);
        m_view->setFocus();
    });
    addDockWidget(Qt::BottomDockWidgetArea, m_problemsPane);
    // Hidden once docked, so its toggle action in the View menu and the count button are what open
    // it.
    m_problemsPane->hide();
    // Inserted among the permanent widgets at index 2, after the caret pane that CreateStatusBar
    // put at index 1, so the status bar must already be filled.
    statusBar()->insertPermanentWidget(2, m_problemsPane->countButton());
    // Timing the script against its song adds its notes to the list.
    auto *timingNotes = new TimelineNotes(m_view->Problems(), [playback = m_playback]() -> const auto & {
        return playback->timeline();
    });
    connect(m_playback, &PlaybackController::timesChanged, timingNotes, &TimelineNotes::timelineChanged);
}

void CMainFrame::CreateScreenPreviewPane()
{
    m_screenPreview = new ScreenPreviewPane(
        m_view->Problems(), m_view, m_profile,
        [playback = m_playback]() -> const auto & { return playback->timeline(); }, this);
    addDockWidget(Qt::RightDockWidgetArea, m_screenPreview);
    // Restored only after it is docked on the right, so the saved state applies to a pane already
    // in place.
    m_screenPreview->restoreFromSettings();
    // What a player does with the pictures it cannot show goes into the
    // problems list.
    new ScriptPictureNotes(m_view->Problems(), m_screenPreview->pictures());
}

void CMainFrame::CreatePlaybackMenu()
{
    // Made before the toolbar and before the View menu is filled, since both take its actions.
    m_playbackCommands = new narumo::PlaybackCommands(this, m_playback, m_view, m_document);
    m_playbackCommands->fillMenu(menuBar()->addMenu(QString::fromUtf16(texts::kPlayMenu)));
}

void CMainFrame::CreateHelpMenu()
{
    QMenu *menu = menuBar()->addMenu(QString::fromUtf16(texts::kHelpMenu));
    m_appAbout = texts::createCommandAction(texts::kAppAbout, this);
    m_appAbout->setIcon(icons::about());
    // The window only signals; CNarumoApp::OnAppAbout answers with the dialog.
    connect(m_appAbout, &QAction::triggered, this, &CMainFrame::appAboutRequested);
    menu->addAction(m_appAbout);
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(this);
    // QMainWindow::saveState needs an object name to record a toolbar's place.
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(kToolButtonSize);
    m_toolBar->setFloatable(true);
    m_toolBar->setMovable(true);
    m_toolBar->addActions({m_fileNew, m_fileOpen, m_fileSave});
    m_toolBar->addSeparator();
    m_toolBar->addActions({m_view->CutAction(), m_view->CopyAction(), m_view->PasteAction()});
    m_toolBar->addSeparator();
    m_playbackCommands->addToToolBar(m_toolBar);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_appAbout);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::CreateStatusBar()
{
    m_statusPanes = new StatusPanes(statusBar());
    statusBar()->insertPermanentWidget(1, new CaretPositionPane(m_view));
    new PlaybackStatusPane(m_playback, statusBar());
}

// An unsaved script titled a.wrd shows as "*a.wrd - " followed by the program's title.
void CMainFrame::UpdateTitle()
{
    // Unsaved changes show as "*" before the script's name, until they are
    // saved or undone.
    const QString modified = m_document->IsModified() ? QStringLiteral("*") : QString();
    setWindowTitle(modified + m_document->GetTitle() + QStringLiteral(" - ") + QString::fromUtf16(texts::kAppTitle));
}

// --- File commands ----------------------------------------------------------

void CMainFrame::OnFileNew()
{
    // If the user cancels the save question, the script stays as it is.
    m_view->CommandGate().runWhenIdle([this] {
        if (m_document->SaveModified())
            m_document->OnNewDocument();
    });
}

void CMainFrame::OnFileOpen()
{
    m_view->CommandGate().runWhenIdle([this] {
        // Where the script lies, else where the last one was opened from.
        const QString folder = m_document->GetPathName().isEmpty()
            ? m_lastOpenFolder
            : QFileInfo(m_document->GetPathName()).absolutePath();
        // An empty path means the dialog was cancelled.
        const QString path = askOpenFileName(this, folder);
        if (path.isEmpty())
            return;
        // The folder is remembered as soon as a file is chosen, even when the save question that
        // follows is cancelled and nothing opens.
        m_lastOpenFolder = QFileInfo(path).absolutePath();
        if (m_document->SaveModified())
            OpenDocumentFile(path);
    });
}

void CMainFrame::OnFileClose()
{
    m_view->CommandGate().runWhenIdle([this] {
        if (m_document->SaveModified())
            m_document->OnNewDocument();
    });
}

bool CMainFrame::OnFileSave()
{
    return m_document->DoFileSave();
}

bool CMainFrame::OnFileSaveAs()
{
    return m_document->DoSaveAs();
}

void CMainFrame::OnAppExit()
{
    // Goes through closeEvent, so Exit waits for a running command and asks to save, just as
    // closing the window does.
    close();
}

bool CMainFrame::OpenDocumentFile(const QString &path)
{
    // The path name is set only after a successful open, so a failed open leaves it unchanged.
    if (!m_document->OnOpenDocument(path))
        return false;
    m_document->SetPathName(path);
    return true;
}

void CMainFrame::OpenRecentFile(const QString &path)
{
    m_view->CommandGate().runWhenIdle([this, path] {
        // If the save question is cancelled, both the script and the recent list stay as they are.
        if (!m_document->SaveModified())
            return;
        // An entry that can no longer be read leaves the list.
        if (!OpenDocumentFile(path))
            m_recentFiles->remove(path);
    });
}

void CMainFrame::BringCommandDialogsToFront()
{
    // A library's dialog has no owner window; the editor's own dialogs have.
    QWidget *last = nullptr;
    // Every visible dialog without an owner is raised in top-level order, and only the last one
    // raised takes focus.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(window) && window->isVisible() && !window->parentWidget()) {
            window->raise();
            last = window;
        }
    }
    if (last)
        last->activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    CommandCallGate &gate = m_view->CommandGate();
    if (gate.isBusy()) {
        // The view must outlive a command's call: the close waits for it.
        // The user is shown why, and the dialog that holds it up.
        event->ignore();
        statusBar()->showMessage(texts::waitingForCommandDialog());
        BringCommandDialogsToFront();
        // Ignoring the event keeps the window open. Once the gate is idle, close() runs this
        // method again, which then gets past the busy check.
        gate.runWhenIdle([this] {
            statusBar()->clearMessage();
            close();
        });
        return;
    }
    // A cancelled save question keeps the window open; otherwise the document is closed before the
    // event is accepted.
    if (!m_document->SaveModified()) {
        event->ignore();
        return;
    }
    m_document->OnCloseDocument();
    event->accept();
}
