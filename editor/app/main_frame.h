// The main window: menus, toolbar and status bar around the one view, and
// the File menu's commands on the one document.
#pragma once

#include <QMainWindow>

class CNarumoDoc;
class CNarumoView;
class QMenu;
class QToolBar;

namespace narumo {
class DroppedFiles;
class PlaybackCommands;
class PlaybackController;
class PrintCommands;
class ProblemsPane;
class Profile;
class RecentFileMenu;
class ScreenPreviewPane;
class ScriptSearch;
class StatusPanes;
class ViewFont;
} // namespace narumo

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(narumo::Profile &profile, QWidget *parent = nullptr);

    // Builds the menus, toolbar and status bar; false when any of them
    // could not be made.
    bool OnCreate();

    CNarumoView *GetActiveView() const { return m_view; }
    CNarumoDoc *GetActiveDocument() const { return m_document; }
    narumo::RecentFileMenu *RecentFiles() const { return m_recentFiles; }
    QToolBar *ToolBar() const { return m_toolBar; }
    narumo::ProblemsPane *Problems() const { return m_problemsPane; }
    narumo::ScreenPreviewPane *ScreenPreview() const { return m_screenPreview; }
    narumo::ScriptSearch *Search() const { return m_search; }
    narumo::ViewFont *Font() const { return m_font; }
    narumo::DroppedFiles *DroppedFiles() const { return m_droppedFiles; }
    narumo::PlaybackController *Playback() const { return m_playback; }
    narumo::PlaybackCommands *PlaybackActions() const { return m_playbackCommands; }
    narumo::PrintCommands *Printing() const { return m_printCommands; }
    QAction *RedoAction() const { return m_editRedo; }
    QAction *GoToLineAction() const { return m_editGoToLine; }

    // The File menu's commands. New and Open ask to save a modified
    // document first; while an Input command's call is in progress they
    // wait for it to return.
    void OnFileNew();
    void OnFileOpen();
    // Leaves an empty, untitled script, after asking to save a modified one.
    void OnFileClose();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnAppExit();
    // Opens the file into the document and adds it to the recent list;
    // false (after the message) when it could not be read.
    bool OpenDocumentFile(const QString &path);

signals:
    void appAboutRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateInputMenu();
    void CreateViewMenu();
    void FillViewMenu();
    void CreatePlaybackMenu();
    void CreateHelpMenu();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateProblemsPane();
    void CreateScreenPreviewPane();
    void UpdateTitle();
    void BringCommandDialogsToFront();
    void OpenRecentFile(const QString &path);

    narumo::Profile &m_profile;
    CNarumoView *m_view;
    CNarumoDoc *m_document;
    narumo::ScriptSearch *m_search;
    narumo::ViewFont *m_font;
    narumo::DroppedFiles *m_droppedFiles;
    narumo::PlaybackController *m_playback;
    narumo::PlaybackCommands *m_playbackCommands = nullptr;
    narumo::RecentFileMenu *m_recentFiles = nullptr;
    narumo::StatusPanes *m_statusPanes = nullptr;
    narumo::ProblemsPane *m_problemsPane = nullptr;
    narumo::ScreenPreviewPane *m_screenPreview = nullptr;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_viewMenu = nullptr;
    QAction *m_fileNew = nullptr;
    QAction *m_fileOpen = nullptr;
    QAction *m_fileSave = nullptr;
    QAction *m_editRedo = nullptr;
    QAction *m_editGoToLine = nullptr;
    narumo::PrintCommands *m_printCommands = nullptr;
    QAction *m_appAbout = nullptr;
    // The folder of the last script chosen in the Open dialog.
    QString m_lastOpenFolder;
};
