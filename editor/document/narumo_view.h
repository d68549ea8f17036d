// The script's edit view: the text in a plain-text edit, with the display
// font from the settings file, raw code page 932 reading and writing, the
// byte limit on every input, dropped files, the context menu and the
// Input commands' hook.
#pragma once

#include "font_settings.h"

#include <QFont>
#include <QList>
#include <QPlainTextEdit>
#include <memory>

class QAction;
class QMenu;
class QPrinter;

namespace narumo {
class ByteCount;
class CommandCallGate;
class CommandLibraryRunner;
class FindDialog;
class ReplaceDialog;
class Profile;
class ScriptHighlighter;
class ScriptProblems;
} // namespace narumo

class CNarumoDoc;

class CNarumoView : public QPlainTextEdit {
    Q_OBJECT
public:
    CNarumoView(narumo::Profile &profile, QWidget *parent = nullptr);
    ~CNarumoView() override;

    void SetDocument(CNarumoDoc *document) { m_document = document; }
    CNarumoDoc *GetDocument() const { return m_document; }

    // --- raw text, as the document reads and writes it ----------------
    void SetScriptBytes(const QByteArray &bytes);
    QByteArray GetScriptBytes() const;
    // Bytes the text takes when saved (kept up to date as it changes).
    qsizetype GetScriptByteCount() const;

    // --- inserting text ----------------------------------------------
    // Replaces the selection (or inserts at the caret) as one undoable
    // edit, as any input does: characters that code page 932 cannot hold
    // become "?", line ends become CR LF, and the text is cut, by whole
    // characters, where the script would pass its byte limit. Returns the
    // text as it went in (empty when nothing did).
    QString ReplaceSelection(const QString &text);
    // An Input command's text, inserted whole through the same path, or
    // refused with a message when it would not fit within the byte limit.
    bool InsertCommandText(const QString &text);

    // --- the Input commands (numbers 32771 to 32792) ------------------
    // Each Input action carries its command number as data(); choosing
    // one, from the main menu or the context menu, calls this: it runs the
    // command's library and inserts the text it hands back.
    virtual void OnInputCommand(int id);
    const QList<QAction *> &InputActions() const { return m_inputActions; }
    // Held (CommandCallScope) for the length of a library call: closing
    // the window, new, open and dropped files wait until it is free.
    narumo::CommandCallGate &CommandGate() const { return *m_commandGate; }

    // --- edit commands, shown by the main frame as well ----------------
    QAction *UndoAction() const { return m_undo; }
    QAction *CutAction() const { return m_cut; }
    QAction *CopyAction() const { return m_copy; }
    QAction *PasteAction() const { return m_paste; }
    QAction *SelectAllAction() const { return m_selectAll; }
    QAction *FindAction() const { return m_find; }
    QAction *ReplaceAction() const { return m_replace; }
    QAction *FontAction() const { return m_fontCommand; }

    // --- font ---------------------------------------------------------
    void RebuildFontFromSettings();
    void OnChooseFont();
    const narumo::FontSettings &FontSettings() const { return m_fontSettings; }

    // --- find ---------------------------------------------------------
    void OnEditFind();
    // Selects the next match from the selection on, wrapping around the
    // text once; false (and a message) when there is none.
    bool FindText(const QString &what, bool matchCase, bool wholeWord, bool forward);

    // --- replace ------------------------------------------------------
    void OnEditReplace();
    // Replaces the selection when it is a match, then selects the next
    // match as FindText does; false (and a message) when there is none,
    // or when the replacement would take the script past its byte limit.
    bool ReplaceNext(const QString &what, const QString &with, bool matchCase, bool wholeWord);
    // Replaces every match as one undoable edit and returns how many. Where
    // that would take the script past its byte limit nothing is replaced
    // and -1 comes back, after a message; 0 after the not-found message.
    int ReplaceAll(const QString &what, const QString &with, bool matchCase, bool wholeWord);

    // --- dropped files (each opened in turn) -------------------------
    void OnDropFiles(const QStringList &paths);

    // Prints the script in the settings' font and the view's tab stops,
    // for the command line's print switch. False when it did not print.
    bool PrintScript(QPrinter *printer);

    // The script as a player reads it, kept up to date with each edit.
    narumo::ScriptProblems *Problems() const { return m_problems; }
    narumo::ScriptHighlighter *Highlighter() const { return m_highlighter; }

    // The context menu as it pops up on a right click.
    QMenu *CreateContextMenu();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CreateEditActions();
    void ApplyFont(const QFont &font);
    QString FitInput(const QString &text, bool *cut = nullptr) const;
    // Whether the text goes in whole; if not, `refusal` (with the limit
    // for %1) is shown.
    bool FitsWhole(const QString &text, const QString &refusal);
    void OpenDroppedFile(const QString &path);
    void ShowNotFound(const QString &what);

    narumo::Profile &m_profile;
    CNarumoDoc *m_document = nullptr;
    narumo::ByteCount *m_byteCount;
    narumo::CommandCallGate *m_commandGate;
    // Holds the exchange buffer; there is one view for the program's run.
    std::unique_ptr<narumo::CommandLibraryRunner> m_commandRunner;
    narumo::FindDialog *m_findDialog = nullptr;
    narumo::ReplaceDialog *m_replaceDialog = nullptr;
    narumo::ScriptHighlighter *m_highlighter = nullptr;
    narumo::ScriptProblems *m_problems = nullptr;

    narumo::FontSettings m_fontSettings;
    QFont m_font;

    QAction *m_undo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_find = nullptr;
    QAction *m_replace = nullptr;
    QAction *m_fontCommand = nullptr;
    QList<QAction *> m_inputActions;
};
