// The problems of the script in the view, kept up to date as it is edited:
// each change reads again only the lines it touched. A script being opened
// is read from its bytes on another thread while the text control builds
// its document. Beside the reading's own problems it lists the notes that
// timing the script gives (TimelineNotes keeps them) and those on the
// pictures it shows (ScriptPictureNotes keeps them).
#pragma once

#include "script_reading.h"

#include <QFuture>
#include <QObject>
#include <QTextCursor>

#include <array>
#include <functional>

class QTextDocument;

namespace narumo {

class ScriptProblems : public QObject {
    Q_OBJECT
public:
    explicit ScriptProblems(QTextDocument *document);
    ~ScriptProblems() override;

    // The document is about to be filled with these bytes: their reading
    // starts at once on another thread, and the document's changes are not
    // read until endLoad. The reading is taken over when it is done (then
    // the signals below tell of every line), or at the first edit after the
    // load, whichever comes first.
    void beginLoad(const QByteArray &bytes);
    void endLoad();
    // Whether the reading of opened bytes is still to be taken over.
    bool isLoading() const { return m_loading.isValid(); }

    // The next change touches these lines alone (in order) and keeps the
    // number of lines: only they are read again, a run of lines at a time.
    void limitNextChangeTo(const QList<int> &lines) { m_nextLines = lines; }

    // While `busy` answers true, a change the document reports is one of
    // formats only (the colouring's), and the lines are not read again.
    void skipChangesWhile(std::function<bool()> busy) { m_formatsOnly = std::move(busy); }

    const script::ScriptReading &reading() const { return m_reading; }
    // The reading's problems and the notes from outside it, in line and
    // byte order.
    QList<script::Problem> problems() const;
    QList<script::Problem> problemsOn(int line) const;
    int count() const;

    // The notes that timing the script gives now (in line and byte order),
    // in place of those given before.
    void setTimingNotes(QList<script::Problem> notes);
    // The same for the notes on the script's pictures.
    void setPictureNotes(QList<script::Problem> notes);

    // The problem's text in the view, as a selection.
    QTextCursor selectionOf(const script::Problem &problem) const;

    // The first problem after the selection's end (or the last before its
    // start), wrapping around the script; nothing when there is none.
    std::optional<script::Problem> next(const QTextCursor &from) const;
    std::optional<script::Problem> previous(const QTextCursor &from) const;

signals:
    // Lines from `first` on were read again, or moved; `changed` follows.
    void linesReplaced(int first);
    // Lines `first` to `last` read differently from before, or may: an
    // edit and the lines after it that depend on it (an @offset changed).
    void linesReread(int first, int last);
    void changed();

private:
    void readBlocks(int position, int added);
    // Reads again the lines given, which the change alone touched.
    void readLines(const QList<int> &lines);
    // Takes over the reading of the opened bytes, waiting for it if need be.
    void takeLoadedReading();
    void announceLines(int first, int last);
    // The notes from outside the reading, each list in line and byte order.
    enum NoteSource { TimingNotes, PictureNotes, NoteSourceCount };
    void setNotes(NoteSource source, QList<script::Problem> notes);
    QList<script::Problem> outsideNotes() const;

    QTextDocument *m_document;
    std::function<bool()> m_formatsOnly;
    script::ScriptReading m_reading;
    QFuture<script::ScriptReading> m_loading; // of bytes being opened
    bool m_filling = false;                   // between beginLoad and endLoad
    QList<int> m_nextLines;
    std::array<QList<script::Problem>, NoteSourceCount> m_notes;
};

} // namespace narumo
