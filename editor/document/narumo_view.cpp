#include "narumo_view.h"

#include "line_number_margin.h"
#include "script_highlighter.h"
#include "script_problems.h"

#include "byte_count.h"
#include "cancelled_composition_guard.h"
#include "command_call_gate.h"
#include "command_library_runner.h"
#include "command_texts.h"
#include "cp932.h"
#include "font_settings.h"
#include "input_command_handler.h"
#include "input_menu.h"
#include "line_end_text.h"
#include "message_box.h"
#include "narumo_doc.h"
#include "plain_text_edit_target.h"
#include "script_file.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

using namespace narumo;

namespace {

// Left and right margins of the text, in pixels.
constexpr int kTextMargin = 10;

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
    , m_byteCount(new ByteCount(document()))
    , m_commandGate(new CommandCallGate(this))
    , m_commandRunner(std::make_unique<CommandLibraryRunner>())
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document()->setDocumentMargin(kTextMargin);
    UpdateTabStops();
    CreateEditActions();
    // A composition the input method took back stays out of the script,
    // and out of the find and replace dialogs' edits as well.
    new CancelledCompositionGuard(this);

    // Reading the script as a player does: numbers, colours, problems.
    m_lineNumbers = new LineNumberMargin(this);
    connect(m_lineNumbers, &LineNumberMargin::widthChanged, this,
            [this](int width) { setViewportMargins(width, 0, 0, 0); });
    setViewportMargins(m_lineNumbers->neededWidth(), 0, 0, 0);
    m_problems = new ScriptProblems(document());
    m_highlighter = new ScriptHighlighter(this, m_problems, profile);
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

    m_inputActions = createInputActions(this);
    for (QAction *action : std::as_const(m_inputActions))
        connect(action, &QAction::triggered, this, [this, action] { OnInputCommand(inputCommandId(action)); });

    // Paste is offered while the clipboard holds text.
    auto updatePaste = [this] { m_paste->setEnabled(QApplication::clipboard()->mimeData()
                                                    && QApplication::clipboard()->mimeData()->hasText()); };
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, updatePaste);
    updatePaste();

    // The shortcuts work wherever the window has the focus, menus or not.
    addActions({m_undo, m_cut, m_copy, m_paste, m_selectAll});
}

// --- raw text -----------------------------------------------------------

void CNarumoView::SetScriptBytes(const QByteArray &bytes)
{
    // The count and the reading come from the bytes themselves, the reading
    // on another thread, while the text control builds its document.
    m_byteCount->beginLoad(bytes);
    m_problems->beginLoad(bytes);
    // The margin takes its width first: widened after, it would have the
    // view lay out every line again (a text layout each, 10 MiB for 1 MiB).
    m_lineNumbers->expectLines(m_byteCount->lineCount());
    loadScriptBytes(this, bytes);
    m_lineNumbers->expectLines(0);
    m_byteCount->endLoad();
    m_problems->endLoad();
    moveCursor(QTextCursor::Start);
}

void CNarumoView::EditsOnlyLines(const QList<int> &lines)
{
    m_byteCount->limitNextChangeTo(lines);
    m_problems->limitNextChangeTo(lines);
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
    return ReplaceSelectionWhole(text, messages::kCommandDoesNotFit);
}

bool CNarumoView::ReplaceSelectionWhole(const QString &text, const QString &refusal)
{
    if (!FitsWhole(text, refusal))
        return false;
    if (text.isEmpty()) {
        // Replacing with nothing removes the selection.
        QTextCursor cursor = textCursor();
        cursor.removeSelectedText();
        setTextCursor(cursor);
        return true;
    }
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

void CNarumoView::SetDisplayFont(const QFont &font)
{
    setFont(font);
    viewport()->update();
}

void CNarumoView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateTabStops();
}

void CNarumoView::UpdateTabStops()
{
    // The advance of a half-width character, not the average width, which
    // a face with kanji puts near that of a full-width one.
    setTabStopDistance(kTabStopColumns * QFontMetricsF(font()).horizontalAdvance(u'0'));
}

// --- context menu ---------------------------------------------------------

QMenu *CNarumoView::CreateContextMenu()
{
    auto *menu = new QMenu(this);
    menu->addAction(m_undo);
    menu->addSeparator();
    menu->addActions({m_cut, m_copy, m_paste});
    menu->addSeparator();
    menu->addAction(m_selectAll);
    menu->addActions(m_contextExtras);
    menu->addSeparator();
    addInputCommands(menu, m_inputActions, m_inputExtras);
    return menu;
}

void CNarumoView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = CreateContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}
