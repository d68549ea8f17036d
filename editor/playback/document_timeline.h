// The script's timeline kept in step with the document in the view: each
// change times the lines again from the first it touched, and only as far
// as the change reaches, so that typing during playback moves what is
// still to come. A change of many lines at once (opening a script) is
// timed when the timeline is next asked for, not while the script opens.
#pragma once

#include "script_timeline.h"

#include <QObject>

#include <functional>

class QTextDocument;

namespace narumo {

class DocumentTimeline : public QObject {
    Q_OBJECT
public:
    // Timed against `song` from the document's text as it stands.
    DocumentTimeline(QTextDocument *document, midi::SongTiming song);

    // A change of more lines than this leaves the timing to the next ask:
    // timing a 1 MiB script whole takes 0.1 to 0.2 s here.
    static constexpr int kLinesTimedAtOnce = 4096;

    const timeline::ScriptTimeline &timeline() const;
    // Another song (or the clock at another tempo): everything is timed again.
    void setSong(midi::SongTiming song);
    // The player's strict setting: everything is timed again.
    void setStrict(bool strict);
    // While `busy` answers true, a change the document reports is one of
    // formats only (the colouring's), and no line is timed again.
    void skipChangesWhile(std::function<bool()> busy) { m_formatsOnly = std::move(busy); }

signals:
    // The timeline changed from this line on.
    void changed(int firstLine);

private:
    void follow(int position, int added);
    void timeWhole() const;

    QTextDocument *m_document;
    // Timed when first asked for after a large change (timeline() is
    // const to its callers).
    mutable timeline::ScriptTimeline m_timeline;
    mutable bool m_stale = false;
    std::function<bool()> m_formatsOnly;
};

} // namespace narumo
