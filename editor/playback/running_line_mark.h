// The view's side of playback: the running line marked with a background
// of its own and kept in sight without moving the caret, which goes to the
// line that was running when playback ends. Once the user moves the caret
// or the view away from it, the view stays where the user put it (typing
// elsewhere would make it jump at every key and every beat) until asked to
// follow again, or until the caret comes back onto the running line.
#pragma once

#include <QObject>
#include <QRect>

class QPlainTextEdit;

namespace narumo {

class RunningLineMark : public QObject {
    Q_OBJECT
public:
    // Lines on either side of the running one that stay in sight when the
    // view has to scroll to it.
    static constexpr int kContextLines = 2;

    explicit RunningLineMark(QPlainTextEdit *view);

    // -1 takes the mark away; the next play follows again.
    void mark(int line);
    int markedLine() const { return m_line; }
    // Where the mark is painted in the view's viewport (the whole width of
    // the running line); empty when there is none.
    QRect markRect() const;
    // The mark goes, and the caret goes to the start of the line.
    void endAt(int line);

    // Whether the view keeps the running line in sight.
    bool isFollowing() const { return m_following; }
    // Following again brings the running line into sight at once.
    void setFollowing(bool following);

    static QColor background();

signals:
    void markedLineChanged(int line);
    void followingChanged(bool following);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepInSight(int line);
    void caretMoved();
    void paintMark();

    QPlainTextEdit *m_view;
    int m_line = -1;
    bool m_following = true;
    // The view scrolls for the mark, not for the user.
    bool m_scrolling = false;
};

} // namespace narumo
