// Every message box of a library or of the editor goes through here, so
// that tests can see what would have been shown and answer it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace frame {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageIcon { None, Error, Warning, Information, Question };

// Answers, with the numbers the command dialogs have always used.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageBoxRequest {
    QWidget *owner = nullptr;
    QString text;
    QString caption; // already defaulted to applicationName()
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // The answer that Enter gives: IDYES, IDNO or IDCANCEL among the
    // buttons shown; 0 for the box's own (the first button).
    int defaultAnswer = 0;
};

// Shows the box and returns IDOK, IDYES, IDNO or IDCANCEL (closing a
// Yes/No/Cancel box without a choice answers IDCANCEL). An empty caption becomes
// applicationName(). A question whose first answer would throw work away
// names a safer default answer.
int messageBox(QWidget *owner, const QString &text, const QString &caption = {},
               MessageButtons buttons = MessageButtons::Ok,
               MessageIcon icon = MessageIcon::None, int defaultAnswer = 0);

using MessageBoxHandler = std::function<int(const MessageBoxRequest &)>;

// Replaces how boxes are shown (an empty handler restores the real boxes);
// returns the handler that was in place.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

} // namespace frame
