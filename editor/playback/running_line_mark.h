// The view's side of playback: the running line marked with a background
// of its own and kept in sight without moving the caret, which goes to the
// line that was running when playback ends.
#pragma once

#include <QObject>
#include <QTextEdit>

class QPlainTextEdit;

namespace narumo {

class RunningLineMark : public QObject {
    Q_OBJECT
public:
    // Lines on either side of the running one that stay in sight when the
    // view has to scroll to it.
    static constexpr int kContextLines = 2;

    explicit RunningLineMark(QPlainTextEdit *view);

    // -1 takes the mark away.
    void mark(int line);
    int markedLine() const { return m_line; }
    // The mark goes, and the caret goes to the start of the line.
    void endAt(int line);

    static QColor background();

private:
    void keepInSight(int line);

    QPlainTextEdit *m_view;
    int m_line = -1;
};

} // namespace narumo
