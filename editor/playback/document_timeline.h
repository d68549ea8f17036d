// The script's timeline kept in step with the document in the view: each
// change times the lines again from the first it touched, and only as far
// as the change reaches, so that typing during playback moves what is
// still to come.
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

    const timeline::ScriptTimeline &timeline() const { return m_timeline; }
    // Another song (or the clock at another tempo): everything is timed again.
    void setSong(midi::SongTiming song);
    // While `busy` answers true, a change the document reports is one of
    // formats only (the colouring's), and no line is timed again.
    void skipChangesWhile(std::function<bool()> busy) { m_formatsOnly = std::move(busy); }

signals:
    // The timeline changed from this line on.
    void changed(int firstLine);

private:
    void follow(int position, int added);

    QTextDocument *m_document;
    timeline::ScriptTimeline m_timeline;
    std::function<bool()> m_formatsOnly;
};

} // namespace narumo
