#include "script_search.h"

#include "command_texts.h"
#include "cp932.h"
#include "find_dialog.h"
#include "message_box.h"
#include "replace_dialog.h"
#include "script_file.h"
#include "search_target.h"
#include "text_search.h"

#include <QAction>
#include <QMainWindow>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>

namespace narumo {
namespace {

// How long the count of a replace-all stays in the status bar.
constexpr int kStatusMessageTime = 5000;

void showStatusMessage(QWidget *widget, const QString &text)
{
    if (auto *frame = qobject_cast<QMainWindow *>(widget->window()))
        frame->statusBar()->showMessage(text, kStatusMessageTime);
}

void bringUp(QWidget *dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

ScriptSearch::ScriptSearch(std::unique_ptr<SearchTarget> target, QObject *parent)
    : QObject(parent)
    , m_target(std::move(target))
    , m_find(texts::createCommandAction(texts::kEditFind, this))
    , m_replace(texts::createCommandAction(texts::kEditReplace, this))
{
    m_find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(m_find, &QAction::triggered, this, &ScriptSearch::OnEditFind);
    m_replace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(m_replace, &QAction::triggered, this, &ScriptSearch::OnEditReplace);
    // The shortcuts work wherever the edit has the focus, menus or not.
    m_target->widget()->addActions({m_find, m_replace});
}

ScriptSearch::~ScriptSearch() = default;

QString ScriptSearch::SelectionWithinALine() const
{
    const QString selected = m_target->textCursor().selectedText();
    return selected.contains(QChar::ParagraphSeparator) ? QString() : selected;
}

// --- find -----------------------------------------------------------------

void ScriptSearch::CreateFindDialog()
{
    m_findDialog = new FindDialog(m_target->widget());
    connect(m_findDialog, &FindDialog::findNext, this, [this] {
        const QScopedValueRollback<QWidget *> asking(m_asker, m_findDialog);
        FindText(m_findDialog->searchText(), m_findDialog->matchCase(), m_findDialog->wholeWord(),
                 m_findDialog->searchDown());
    });
}

void ScriptSearch::OnEditFind()
{
    if (!m_findDialog)
        CreateFindDialog();
    if (const QString selected = SelectionWithinALine(); !selected.isEmpty())
        m_findDialog->setSearchText(selected);
    bringUp(m_findDialog);
}

bool ScriptSearch::FindText(const QString &what, bool matchCase, bool wholeWord, bool forward)
{
    if (what.isEmpty())
        return false;
    // The script holds text as it is stored: an input method's 〜 (and its
    // kin) is looked for as the Windows form that typing puts in.
    const QString stored = cp932::toEncodable(what);
    QTextDocument *document = m_target->document();
    const QTextDocument::FindFlags flags = findFlags(matchCase, wholeWord, forward);
    QTextCursor found = document->find(stored, m_target->textCursor(), flags);
    if (found.isNull()) {
        QTextCursor wrap(document);
        wrap.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
        found = document->find(stored, wrap, flags);
    }
    if (found.isNull()) {
        ShowNotFound(what);
        return false;
    }
    m_target->showFound(found);
    return true;
}

QWidget *ScriptSearch::MessageOwner() const
{
    // A search asked for from a dialog answers to that dialog, and the
    // focus goes back there: the next keys are meant for it, not for the
    // script (Ctrl+A and a letter would replace the whole script).
    return m_asker ? m_asker : m_target->widget()->window();
}

void ScriptSearch::ShowMessage(const QString &text, frame::MessageIcon icon)
{
    QWidget *owner = MessageOwner();
    frame::messageBox(owner, text, {}, frame::MessageButtons::Ok, icon);
    // Once the box is gone: the window system hands the focus back as the
    // box goes, not always to the box's owner.
    QTimer::singleShot(0, owner, [owner] { owner->activateWindow(); });
}

void ScriptSearch::ShowNotFound(const QString &what)
{
    ShowMessage(QString::fromUtf16(texts::kTextNotFound).arg(what), frame::MessageIcon::Information);
}

// --- replace ----------------------------------------------------------------

void ScriptSearch::CreateReplaceDialog()
{
    m_replaceDialog = new ReplaceDialog(m_target->widget());
    const auto options = [this] {
        return std::tuple(m_replaceDialog->searchText(), m_replaceDialog->matchCase(),
                          m_replaceDialog->wholeWord());
    };
    connect(m_replaceDialog, &ReplaceDialog::findNext, this, [this, options] {
        const QScopedValueRollback<QWidget *> asking(m_asker, m_replaceDialog);
        const auto [what, matchCase, wholeWord] = options();
        FindText(what, matchCase, wholeWord, true);
    });
    connect(m_replaceDialog, &ReplaceDialog::replaceNext, this, [this, options] {
        const QScopedValueRollback<QWidget *> asking(m_asker, m_replaceDialog);
        const auto [what, matchCase, wholeWord] = options();
        ReplaceNext(what, m_replaceDialog->replacementText(), matchCase, wholeWord);
    });
    connect(m_replaceDialog, &ReplaceDialog::replaceAll, this, [this, options] {
        const QScopedValueRollback<QWidget *> asking(m_asker, m_replaceDialog);
        const auto [what, matchCase, wholeWord] = options();
        const int count = ReplaceAll(what, m_replaceDialog->replacementText(), matchCase, wholeWord);
        if (count > 0)
            showStatusMessage(m_target->widget(), QString::fromUtf16(texts::kTextsReplaced).arg(count));
    });
}

void ScriptSearch::OnEditReplace()
{
    if (!m_replaceDialog)
        CreateReplaceDialog();
    if (const QString selected = SelectionWithinALine(); !selected.isEmpty())
        m_replaceDialog->setSearchText(selected);
    bringUp(m_replaceDialog);
}

bool ScriptSearch::ReplaceNext(const QString &what, const QString &with, bool matchCase, bool wholeWord)
{
    if (what.isEmpty())
        return false;
    const QString selected = m_target->textCursor().selectedText();
    // A replacement cut short would leave half a word: whole or not at all.
    if (selected.compare(cp932::toEncodable(what), matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0
        && !m_target->replaceSelectionWhole(with, messages::kReplacementDoesNotFit))
        return false;
    return FindText(what, matchCase, wholeWord, true);
}

int ScriptSearch::ReplaceAll(const QString &what, const QString &with, bool matchCase, bool wholeWord)
{
    if (what.isEmpty())
        return 0;
    QTextDocument *document = m_target->document();
    // The finding too is done within the edit: outside one, the text control
    // does work of its own at each find (after an undo, three times what
    // the finding costs).
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    const QList<TextMatch> matches =
        findAllMatches(document, cp932::toEncodable(what), findFlags(matchCase, wholeWord, true));
    const QString replacement = cp932::toEncodable(with);
    const qsizetype replacementBytes = cp932::encodedLength(replacement);
    qsizetype total = m_target->scriptByteCount();
    for (const TextMatch &match : matches)
        total += replacementBytes - match.bytes;
    if (matches.isEmpty() || total > kScriptByteLimit) {
        cursor.endEditBlock();
        if (matches.isEmpty())
            ShowNotFound(what);
        else
            ShowMessage(messages::kReplacementDoesNotFit.arg(kScriptByteLimit), frame::MessageIcon::Warning);
        return matches.isEmpty() ? 0 : -1;
    }
    QList<int> lines;
    for (const TextMatch &match : matches)
        if (lines.isEmpty() || lines.last() != match.line)
            lines.append(match.line);
    m_target->editsOnlyLines(lines);
    // From the last match back, so that the positions still to come stay
    // where they were found; all of it one step for undo.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        cursor.setPosition(match->start);
        cursor.setPosition(match->end, QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
    // The caret stays behind the first replacement in the script, the one
    // made last.
    m_target->showFound(cursor);
    return int(matches.size());
}

} // namespace narumo
