#include "narumo_view.h"

#include "line_number_margin.h"
#include "script_highlighter.h"
#include "script_problems.h"

#include "byte_count.h"
#include "command_call_gate.h"
#include "command_library_runner.h"
#include "command_texts.h"
#include "cp932.h"
#include "find_dialog.h"
#include "replace_dialog.h"
#include "text_search.h"
#include "font_dialog.h"
#include "input_command_handler.h"
#include "input_menu.h"
#include "line_end_text.h"
#include "message_box.h"
#include "narumo_doc.h"
#include "plain_text_edit_target.h"
#include "profile.h"
#include "script_file.h"
#include "script_printout.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>

using namespace narumo;

namespace {

// Left and right margins of the text, in pixels.
constexpr int kTextMargin = 10;
// A tab stop every eight half-width columns.
constexpr int kTabStopColumns = 8;

bool isTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    return text.at(0).isPrint() || text.at(0) == u'\t';
}

// Backspace without a selection right after a character and its spelling
// marker: Qt would take the invisible marker alone and leave the
// character, so the key seemed to do nothing.
bool isBackspaceOverSecondSpelling(const QKeyEvent *event, const QTextCursor &cursor)
{
    if (event->key() != Qt::Key_Backspace || (event->modifiers() & ~Qt::ShiftModifier)
        || cursor.hasSelection())
        return false;
    const QString line = cursor.block().text();
    const int pos = cursor.positionInBlock();
    return pos >= 2 && cp932::isSecondSpelling(line[pos - 2].unicode(), line[pos - 1].unicode());
}

bool isLineBreakKey(const QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    return enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Line ends as they will be stored: CR LF each.
QString withCrLfLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

// How long a message of the view stays in the status bar.
constexpr int kStatusMessageTime = 5000;

void showStatusMessage(QWidget *view, const QString &text)
{
    if (auto *frame = qobject_cast<QMainWindow *>(view->window()))
        frame->statusBar()->showMessage(text, kStatusMessageTime);
}

// Bytes that the selection takes in the saved script, line ends included.
qsizetype selectionBytes(const QTextCursor &cursor)
{
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (start == end)
        return 0;
    qsizetype bytes = 0;
    for (QTextBlock block = cursor.document()->findBlock(start);
         block.isValid() && block.position() <= end; block = block.next()) {
        if (block.position() > start)
            bytes += lineEndBytes(lineEndBefore(block));
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        if (to > from)
            bytes += cp932::encodedLength(QStringView(block.text()).mid(from, to - from));
    }
    return bytes;
}

// The view as command insertion sees it: its lines are the edit's blocks,
// and text goes in through the view's own input path (byte limit, CR LF
// line ends, "?" for what code page 932 cannot hold).
class ViewEditTarget : public PlainTextEditTarget {
public:
    explicit ViewEditTarget(CNarumoView &view)
        : PlainTextEditTarget(view, view.GetDocument() ? view.GetDocument()->GetPathName() : QString())
        , m_view(view)
    {
    }
    void replaceSelection(const QString &text) override { m_view.InsertCommandText(text); }

private:
    CNarumoView &m_view;
};

} // namespace

CNarumoView::CNarumoView(Profile &profile, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_profile(profile)
    , m_byteCount(new ByteCount(document()))
    , m_commandGate(new CommandCallGate(this))
    , m_commandRunner(std::make_unique<CommandLibraryRunner>())
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    document()->setDocumentMargin(kTextMargin);
    CreateEditActions();

    // Reading the script as a player does: numbers, colours, problems.
    auto *margin = new LineNumberMargin(this);
    connect(margin, &LineNumberMargin::widthChanged, this, [this](int width) { setViewportMargins(width, 0, 0, 0); });
    setViewportMargins(margin->neededWidth(), 0, 0, 0);
    m_highlighter = new ScriptHighlighter(this, profile);
    m_problems = new ScriptProblems(document());
    m_problems->skipChangesWhile([this] { return m_highlighter->isColouring(); });
}

CNarumoView::~CNarumoView() = default;

void CNarumoView::CreateEditActions()
{
    m_undo = texts::createCommandAction(texts::kEditUndo, this);
    m_undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    m_undo->setEnabled(false);
    connect(m_undo, &QAction::triggered, this, &QPlainTextEdit::undo);
    connect(this, &QPlainTextEdit::undoAvailable, m_undo, &QAction::setEnabled);

    m_cut = texts::createCommandAction(texts::kEditCut, this);
    m_cut->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    connect(m_cut, &QAction::triggered, this, &QPlainTextEdit::cut);

    m_copy = texts::createCommandAction(texts::kEditCopy, this);
    m_copy->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    connect(m_copy, &QAction::triggered, this, &QPlainTextEdit::copy);
    for (QAction *action : {m_cut, m_copy}) {
        action->setEnabled(false);
        connect(this, &QPlainTextEdit::copyAvailable, action, &QAction::setEnabled);
    }

    m_paste = texts::createCommandAction(texts::kEditPaste, this);
    m_paste->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    connect(m_paste, &QAction::triggered, this, &QPlainTextEdit::paste);

    m_selectAll = texts::createCommandAction(texts::kEditSelectAll, this);
    m_selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(m_selectAll, &QAction::triggered, this, &QPlainTextEdit::selectAll);

    m_find = texts::createCommandAction(texts::kEditFind, this);
    m_find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(m_find, &QAction::triggered, this, &CNarumoView::OnEditFind);

    m_replace = texts::createCommandAction(texts::kEditReplace, this);
    m_replace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(m_replace, &QAction::triggered, this, &CNarumoView::OnEditReplace);

    m_fontCommand = texts::createCommandAction(texts::kViewFont, this);
    connect(m_fontCommand, &QAction::triggered, this, &CNarumoView::OnChooseFont);

    m_inputActions = createInputActions(this);
    for (QAction *action : std::as_const(m_inputActions))
        connect(action, &QAction::triggered, this, [this, action] { OnInputCommand(inputCommandId(action)); });

    // Paste is offered while the clipboard holds text.
    auto updatePaste = [this] { m_paste->setEnabled(QApplication::clipboard()->mimeData()
                                                    && QApplication::clipboard()->mimeData()->hasText()); };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, updatePaste);
    updatePaste();

    // The shortcuts work wherever the window has the focus, menus or not.
    addActions({m_undo, m_cut, m_copy, m_paste, m_selectAll, m_find, m_replace});
}

// --- raw text -----------------------------------------------------------

void CNarumoView::SetScriptBytes(const QByteArray &bytes)
{
    loadScriptBytes(document(), bytes);
    moveCursor(QTextCursor::Start);
}

QByteArray CNarumoView::GetScriptBytes() const
{
    return scriptBytes(document());
}

qsizetype CNarumoView::GetScriptByteCount() const
{
    return m_byteCount->total();
}

// --- input --------------------------------------------------------------

QString CNarumoView::FitInput(const QString &text, bool *cut) const
{
    const QString storable = withCrLfLineEnds(cp932::toEncodable(text));
    const qsizetype room = kScriptByteLimit - m_byteCount->total() + selectionBytes(textCursor());
    QString fitted = cp932::cutTextToFit(storable, std::max<qsizetype>(room, 0));
    // A CR LF is one line end: never keep half of it.
    if (fitted.size() < storable.size() && fitted.endsWith(u'\r'))
        fitted.chop(1);
    if (cut)
        *cut = fitted.size() < storable.size();
    return fitted;
}

QString CNarumoView::ReplaceSelection(const QString &text)
{
    bool cut = false;
    const QString fitted = FitInput(text, &cut);
    if (cut)
        QApplication::beep();
    if (fitted.isEmpty())
        return {};
    QTextCursor cursor = textCursor();
    insertScriptText(cursor, fitted);
    setTextCursor(cursor);
    ensureCursorVisible();
    return fitted;
}

bool CNarumoView::InsertCommandText(const QString &text)
{
    // Typing and pasting are cut at the limit, but a command cut short is
    // a broken line of the script: it goes in whole or not at all.
    if (!FitsWhole(text, messages::kCommandDoesNotFit))
        return false;
    ReplaceSelection(text);
    return true;
}

bool CNarumoView::FitsWhole(const QString &text, const QString &refusal)
{
    bool cut = false;
    FitInput(text, &cut);
    if (cut)
        frame::messageBox(window(), refusal.arg(kScriptByteLimit), {}, frame::MessageButtons::Ok,
                          frame::MessageIcon::Warning);
    return !cut;
}

void CNarumoView::keyPressEvent(QKeyEvent *event)
{
    if (isLineBreakKey(event) && !isReadOnly()) {
        // Enter always makes a CR LF, even inside a line with another end.
        if (FitInput(QStringLiteral("\r\n")).isEmpty()) {
            QApplication::beep();
        } else {
            QTextCursor cursor = textCursor();
            cursor.beginEditBlock();
            cursor.removeSelectedText();
            insertLineBreak(cursor);
            cursor.endEditBlock();
            setTextCursor(cursor);
            ensureCursorVisible();
        }
        event->accept();
        return;
    }
    if (isBackspaceOverSecondSpelling(event, textCursor()) && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(cursor.position() - 2, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    if (isTypedText(event) && !isReadOnly()) {
        bool cut = false;
        const QString fitted = FitInput(event->text(), &cut);
        if (fitted != event->text()) {
            // Typed text that needs changing goes in as changed.
            ReplaceSelection(event->text());
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CNarumoView::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString fitted = commit.isEmpty() ? commit : FitInput(commit);
    if (fitted == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    if (fitted.size() < commit.size())
        QApplication::beep();
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(fitted, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
}

bool CNarumoView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void CNarumoView::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        ReplaceSelection(source->text());
}

// --- Input commands ---------------------------------------------------------

void CNarumoView::OnInputCommand(int id)
{
    // Closing the window or replacing the document waits for this call:
    // the text must land in this view and in the script it was made for.
    CommandCallScope call(*m_commandGate);
    ViewEditTarget target(*this);
    InputCommandHandler(*m_commandRunner).handle(id, target);
    // The command's dialog or message had the focus; typing and the
    // shortcuts go on in the script.
    activateWindow();
    setFocus();
}

// --- font -----------------------------------------------------------------

void CNarumoView::showEvent(QShowEvent *event)
{
    QPlainTextEdit::showEvent(event);
    RebuildFontFromSettings();
}

void CNarumoView::RebuildFontFromSettings()
{
    m_fontSettings = FontSettings::read(m_profile);
    ApplyFont(m_fontSettings.toFont(logicalDpiY()));
}

void CNarumoView::ApplyFont(const QFont &font)
{
    m_font = font;
    setFont(m_font);
    // The advance of a half-width character, not the average width, which
    // a face with kanji puts near that of a full-width one.
    setTabStopDistance(kTabStopColumns * QFontMetricsF(m_font).horizontalAdvance(u'0'));
    viewport()->update();
}

void CNarumoView::OnChooseFont()
{
    QFont start = m_font;
    start.setPointSizeF(m_fontSettings.size / 10.0);
    MonospacedFontDialog dialog(start, this);
    dialog.setWindowTitle(texts::promptOf(texts::kViewFont));
    if (dialog.exec() != QDialog::Accepted)
        return;

    QFont chosen = dialog.selectedFont();
    chosen.setUnderline(false);
    chosen.setStrikeOut(false);
    m_fontSettings = FontSettings::fromFont(chosen);
    QFont shown = chosen;
    shown.setPixelSize(std::max(1, pixelHeight(m_fontSettings.size, logicalDpiY())));
    ApplyFont(shown);
    m_fontSettings.write(m_profile);
}

// --- find -----------------------------------------------------------------

void CNarumoView::OnEditFind()
{
    if (!m_findDialog) {
        m_findDialog = new FindDialog(this);
        connect(m_findDialog, &FindDialog::findNext, this, [this] {
            FindText(m_findDialog->searchText(), m_findDialog->matchCase(),
                     m_findDialog->wholeWord(), m_findDialog->searchDown());
        });
    }
    const QString selected = textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_findDialog->setSearchText(selected);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

bool CNarumoView::FindText(const QString &what, bool matchCase, bool wholeWord, bool forward)
{
    if (what.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = findFlags(matchCase, wholeWord, forward);
    QTextCursor found = document()->find(what, textCursor(), flags);
    if (found.isNull()) {
        QTextCursor wrap(document());
        wrap.movePosition(forward ? QTextCursor::Start : QTextCursor::End);
        found = document()->find(what, wrap, flags);
    }
    if (found.isNull()) {
        ShowNotFound(what);
        return false;
    }
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

void CNarumoView::ShowNotFound(const QString &what)
{
    frame::messageBox(window(), QString::fromUtf16(texts::kTextNotFound).arg(what), {},
                      frame::MessageButtons::Ok, frame::MessageIcon::Information);
}

// --- replace ----------------------------------------------------------------

void CNarumoView::OnEditReplace()
{
    if (!m_replaceDialog) {
        m_replaceDialog = new ReplaceDialog(this);
        const auto options = [this] {
            return std::tuple(m_replaceDialog->searchText(), m_replaceDialog->matchCase(),
                              m_replaceDialog->wholeWord());
        };
        connect(m_replaceDialog, &ReplaceDialog::findNext, this, [this, options] {
            const auto [what, matchCase, wholeWord] = options();
            FindText(what, matchCase, wholeWord, true);
        });
        connect(m_replaceDialog, &ReplaceDialog::replaceNext, this, [this, options] {
            const auto [what, matchCase, wholeWord] = options();
            ReplaceNext(what, m_replaceDialog->replacementText(), matchCase, wholeWord);
        });
        connect(m_replaceDialog, &ReplaceDialog::replaceAll, this, [this, options] {
            const auto [what, matchCase, wholeWord] = options();
            const int count = ReplaceAll(what, m_replaceDialog->replacementText(), matchCase, wholeWord);
            if (count > 0)
                showStatusMessage(this, QString::fromUtf16(texts::kTextsReplaced).arg(count));
        });
    }
    const QString selected = textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_replaceDialog->setSearchText(selected);
    m_replaceDialog->show();
    m_replaceDialog->raise();
    m_replaceDialog->activateWindow();
}

bool CNarumoView::ReplaceNext(const QString &what, const QString &with, bool matchCase, bool wholeWord)
{
    if (what.isEmpty())
        return false;
    const QString selected = textCursor().selectedText();
    if (selected.compare(what, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
        // A replacement cut short would leave half a word: whole or not at all.
        if (!FitsWhole(with, messages::kReplacementDoesNotFit))
            return false;
        ReplaceSelection(with);
    }
    return FindText(what, matchCase, wholeWord, true);
}

int CNarumoView::ReplaceAll(const QString &what, const QString &with, bool matchCase, bool wholeWord)
{
    if (what.isEmpty())
        return 0;
    const QList<TextMatch> matches = findAllMatches(document(), what, findFlags(matchCase, wholeWord, true));
    if (matches.isEmpty()) {
        ShowNotFound(what);
        return 0;
    }
    const QString replacement = cp932::toEncodable(with);
    const qsizetype replacementBytes = cp932::encodedLength(replacement);
    qsizetype total = m_byteCount->total();
    for (const TextMatch &match : matches)
        total += replacementBytes - match.bytes;
    if (total > kScriptByteLimit) {
        frame::messageBox(window(), messages::kReplacementDoesNotFit.arg(kScriptByteLimit), {},
                          frame::MessageButtons::Ok, frame::MessageIcon::Warning);
        return -1;
    }
    // From the last match back, so that the positions still to come stay
    // where they were found; all of it one step for undo.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        cursor.setPosition(match->start);
        cursor.setPosition(match->end, QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    cursor.endEditBlock();
    // The caret stays behind the first replacement in the script, the one
    // made last.
    setTextCursor(cursor);
    ensureCursorVisible();
    return int(matches.size());
}

// --- dropped files --------------------------------------------------------

void CNarumoView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void CNarumoView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void CNarumoView::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    event->acceptProposedAction();
    OnDropFiles(paths);
}

void CNarumoView::OnDropFiles(const QStringList &paths)
{
    m_commandGate->runWhenIdle([this, paths] {
        for (const QString &path : paths)
            OpenDroppedFile(path);
    });
}

void CNarumoView::OpenDroppedFile(const QString &path)
{
    if (!m_document || !m_document->SaveModified())
        return;
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    if (m_document->OnOpenDocument(fullPath))
        m_document->SetPathName(fullPath, CNarumoDoc::AddToRecentFiles::No);
}

// --- context menu and printing -----------------------------------------

QMenu *CNarumoView::CreateContextMenu()
{
    auto *menu = new QMenu(this);
    menu->addAction(m_undo);
    menu->addSeparator();
    menu->addActions({m_cut, m_copy, m_paste});
    menu->addSeparator();
    menu->addActions({m_selectAll, m_find, m_replace});
    menu->addSeparator();
    addInputCommands(menu, m_inputActions);
    return menu;
}

void CNarumoView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

bool CNarumoView::PrintScript(QPrinter *printer)
{
    // The settings as the view would show them: in a print run the view is
    // never shown, so its own font has not been built.
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return ScriptPrintout(FontSettings::read(m_profile), kTabStopColumns).print(lines, *printer);
}
