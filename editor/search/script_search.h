// Find and replace in the script: the Edit menu's two commands, their
// dialogs (open beside the text, owned by the edit), and the searches
// they run on the edit through its SearchTarget.
#pragma once

#include "message_box.h"

#include <QObject>
#include <memory>

class QAction;
class QWidget;

namespace narumo {

class FindDialog;
class ReplaceDialog;
class SearchTarget;

class ScriptSearch : public QObject {
    Q_OBJECT
public:
    explicit ScriptSearch(std::unique_ptr<SearchTarget> target, QObject *parent = nullptr);
    ~ScriptSearch() override;

    QAction *FindAction() const { return m_find; }
    QAction *ReplaceAction() const { return m_replace; }

    // Opens the dialog, with the selection as the text to look for when it
    // lies within one line.
    void OnEditFind();
    void OnEditReplace();

    // Selects the next match from the selection on, wrapping around the
    // text once; false (and a message) when there is none.
    bool FindText(const QString &what, bool matchCase, bool wholeWord, bool forward);
    // Replaces the selection when it is a match, then selects the next
    // match as FindText does; false (and a message) when there is none,
    // or when the replacement would take the script past its byte limit.
    bool ReplaceNext(const QString &what, const QString &with, bool matchCase, bool wholeWord);
    // Replaces every match as one undoable edit and returns how many. Where
    // that would take the script past its byte limit nothing is replaced
    // and -1 comes back, after a message; 0 after the not-found message.
    int ReplaceAll(const QString &what, const QString &with, bool matchCase, bool wholeWord);

private:
    void CreateFindDialog();
    void CreateReplaceDialog();
    QWidget *MessageOwner() const;
    // A message from the dialog that asked, or else from the main window.
    void ShowMessage(const QString &text, frame::MessageIcon icon);
    void ShowNotFound(const QString &what);
    QString SelectionWithinALine() const;

    std::unique_ptr<SearchTarget> m_target;
    QAction *m_find;
    QAction *m_replace;
    FindDialog *m_findDialog = nullptr;
    ReplaceDialog *m_replaceDialog = nullptr;
    // The dialog whose button started the search in progress, if any.
    QWidget *m_asker = nullptr;
};

} // namespace narumo
