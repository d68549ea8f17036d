// A user of the lyric dialogs: types Japanese text as an input method
// commits it, picks the display timing, and times a lyric unit by unit,
// answering every length dialog that opens, in turn, from a list of answers.
#pragma once

#include "dialog_user.h"
#include "lyric_dialog.h"
#include "lyric_length_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace lyric_test {

using lyric::CLyricDlg;
using lyric::CLyricLengthDlg;

inline constexpr int kBufferBytes = 2048;
inline const QString kTimingSetting = QStringLiteral("タイミング設定");

inline QLineEdit *lyricEdit(CLyricDlg &dialog) { return dialog.findChild<QLineEdit *>("lyricEdit"); }
inline QLineEdit *outputEdit(CLyricDlg &dialog) { return dialog.findChild<QLineEdit *>("outputEdit"); }
inline QComboBox *timingCombo(CLyricDlg &dialog) { return dialog.findChild<QComboBox *>(); }

// Picks a display timing from the closed drop-down list with the keys a
// user presses: Home, then Down until it shows.
inline void chooseTiming(CLyricDlg &dialog, const QString &value)
{
    QComboBox *combo = timingCombo(dialog);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && !combo->currentText().startsWith(value + " "); ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QVERIFY2(combo->currentText().startsWith(value + " "), qPrintable(combo->currentText()));
}

// Runs the conversion; returns once every length dialog has been answered.
inline void timeTheLyric(CLyricDlg &dialog)
{
    dialog_test::click(dialog_test::buttonCaptioned(&dialog, kTimingSetting));
}

inline QString lengthTitle(const QString &unit)
{
    return QStringLiteral("「%1」の長さを指定してください").arg(unit);
}

// ASCII comes from the keyboard; every other character is committed by
// the input method, as kana and kanji reach an edit.
inline void typeText(QWidget *edit, const QString &text)
{
    for (QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) {
            QTest::keyClick(edit, char(ch.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(edit, &commit);
        }
    }
}

// Selects everything in the edit and types over it.
inline void retypeText(QLineEdit *edit, const QString &text)
{
    dialog_test::retype(edit, QString());
    typeText(edit, text);
}

inline const QStringList kLengthCaptions{"1", "2", "2.", "4", "4.", "8", "8.", "16", "16.", "32"};
inline const QStringList kRestCaptions{"全休符",  "2分休符",  "4分休符",
                                       "8分休符", "16分休符", "32分休符"};

// What the user does in one length dialog: press a length (none when
// empty), check rests, then OK, or cancel. `look` runs first, to check the
// dialog as it opened.
struct LengthAnswer {
    QString length;
    QStringList rests = {};
    bool cancel = false;
    std::function<void(CLyricLengthDlg &)> look = {};
    bool byEnter = false;  // OK by the Return key instead of a click
    bool byEscape = false; // a cancel by the Escape key instead of a click
};

// What one length dialog showed when it opened.
struct LengthDialogSeen {
    QString title;
    QStringList pressed;
    QStringList enabled; // captions of the enabled buttons and boxes
    QPoint position;
};

class LengthDialogUser {
public:
    explicit LengthDialogUser(QList<LengthAnswer> answers) : m_answers(std::move(answers))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answerVisibleDialog(); });
        m_poll.start();
    }

    const QList<LengthDialogSeen> &seen() const { return m_seen; }
    QStringList titles() const
    {
        QStringList titles;
        for (const LengthDialogSeen &dialog : m_seen)
            titles << dialog.title;
        return titles;
    }

private:
    void answerVisibleDialog()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<CLyricLengthDlg *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (m_seen.size() >= m_answers.size()) {
                dialog->reject(); // more units than the test expected
                m_seen.append(
                    {QStringLiteral("(unexpected) ") + dialog->windowTitle(), {}, {}, {}});
                return;
            }
            answer(*dialog, m_answers[m_seen.size()]);
            if (dialog->isVisible())
                dialog->reject();
            return;
        }
    }

    void answer(CLyricLengthDlg &dialog, const LengthAnswer &answer)
    {
        LengthDialogSeen seen{dialog.windowTitle(), {}, {}, dialog.geometry().topLeft()};
        for (const QStringList &captions : {kLengthCaptions, kRestCaptions}) {
            for (const QString &caption : captions) {
                QAbstractButton *button = dialog_test::buttonCaptioned(&dialog, caption);
                if (button->isChecked())
                    seen.pressed << caption;
                if (button->isEnabled())
                    seen.enabled << caption;
            }
        }
        m_seen.append(seen);
        if (answer.look)
            answer.look(dialog);
        if (!answer.length.isEmpty())
            dialog_test::click(dialog_test::buttonCaptioned(&dialog, answer.length));
        for (const QString &rest : answer.rests)
            dialog_test::click(dialog_test::buttonCaptioned(&dialog, rest));
        if (answer.cancel)
            dialog_test::cancel(&dialog, !answer.byEscape);
        else if (answer.byEnter)
            QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
        else
            dialog_test::click(dialog_test::buttonCaptioned(&dialog, dialog_test::kOkCaption));
    }

    QList<LengthAnswer> m_answers;
    QList<LengthDialogSeen> m_seen;
    QTimer m_poll;
};

} // namespace lyric_test
