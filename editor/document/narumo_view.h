// The script's edit view: the text in a plain-text edit, raw code page 932
// reading and writing, the byte limit on every input (keys, the input
// method, pasting, Input commands), the edit commands, the context menu and
// the Input commands' hook. Find and replace, the font, dropped files and
// printing are rooms of their own that work on the view from outside.
#pragma once

#include <QFont>
#include <QList>
#include <QPlainTextEdit>
#include <memory>

class QAction;
class QMenu;

namespace narumo {
class ByteCount;
class CommandCallGate;
class CommandLibraryRunner;
class LineNumberMargin;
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
    // The next change touches these lines alone (in order) and keeps the
    // number of lines: the byte count and the reading look at them alone.
    void EditsOnlyLines(const QList<int> &lines);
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
    // The same for any text that must not be cut short: whole, or not at
    // all after `refusal` (with the limit for %1) is shown.
    bool ReplaceSelectionWhole(const QString &text, const QString &refusal);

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

    // Shows the text in the font; the tab stops follow any font the view
    // is given.
    void SetDisplayFont(const QFont &font);

    // Actions of other rooms shown in the context menu after "select all"
    // (find and replace).
    void SetContextMenuExtras(const QList<QAction *> &actions) { m_contextExtras = actions; }
    // The program's own input commands, after the Input commands in the
    // context menu as in the main menu's 入力.
    void SetInputMenuExtras(const QList<QAction *> &actions) { m_inputExtras = actions; }
    const QList<QAction *> &InputMenuExtras() const { return m_inputExtras; }

    // The script as a player reads it, kept up to date with each edit.
    narumo::ScriptProblems *Problems() const { return m_problems; }
    narumo::ScriptHighlighter *Highlighter() const { return m_highlighter; }

    // The context menu as it pops up on a right click.
    QMenu *CreateContextMenu();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateEditActions();
    // A tab stop every kTabStopColumns half-width columns of the font.
    void UpdateTabStops();
    QString FitInput(const QString &text, bool *cut = nullptr) const;
    // Whether the text goes in whole; if not, `refusal` (with the limit
    // for %1) is shown.
    bool FitsWhole(const QString &text, const QString &refusal);

    CNarumoDoc *m_document = nullptr;
    narumo::ByteCount *m_byteCount;
    narumo::CommandCallGate *m_commandGate;
    // Holds the exchange buffer; there is one view for the program's run.
    std::unique_ptr<narumo::CommandLibraryRunner> m_commandRunner;
    narumo::ScriptHighlighter *m_highlighter = nullptr;
    narumo::ScriptProblems *m_problems = nullptr;
    narumo::LineNumberMargin *m_lineNumbers = nullptr;

    QAction *m_undo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_selectAll = nullptr;
    QList<QAction *> m_inputActions;
    QList<QAction *> m_contextExtras;
    QList<QAction *> m_inputExtras;
};
