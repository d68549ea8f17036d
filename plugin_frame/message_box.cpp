/*
 * Routes every message box through one handler slot: messageBox defaults the caption, then passes
 * the request to the installed handler if there is one, otherwise to a real QMessageBox, whose
 * clicked button is mapped back to IDOK, IDYES, IDNO or IDCANCEL.
 */
#include "message_box.h"

#include "application_name.h"

#include <QMessageBox>
#include <QPushButton>

namespace frame {
namespace {

MessageBoxHandler &currentHandler()
{
    // Empty until setMessageBoxHandler installs one; being a function-local static, it exists from
    // the first call on.
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQtButton(int answer)
{
    switch (answer) {
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    case IDCANCEL: return QMessageBox::Cancel;
    default: break;
    }
    // 0 and any other answer come here; box.button then finds no button and the box keeps its own
    // default.
    return QMessageBox::NoButton;
}

int showQtMessageBox(const MessageBoxRequest &request)
{
    QMessageBox box(toQtIcon(request.icon), request.caption, request.text,
                    toQtButtons(request.buttons), request.owner);
    if (QAbstractButton *button = box.button(toQtButton(request.defaultAnswer)))
        box.setDefaultButton(qobject_cast<QPushButton *>(button));
    // Any result not mapped here, such as the Ok of an Ok box, is turned into an answer below by
    // the kind of box.
    switch (box.exec()) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    default: break;
    }
    // Escape on a Yes/No box (no Cancel button) is its No.
    if (request.buttons == MessageButtons::YesNoCancel)
        return IDCANCEL;
    return request.buttons == MessageButtons::YesNo ? IDNO : IDOK;
}

} // namespace

int messageBox(QWidget *owner, const QString &text, const QString &caption,
               MessageButtons buttons, MessageIcon icon, int defaultAnswer)
{
    // The caption is defaulted before the handler sees the request, so a test handler gets the
    // same caption a real box would show.
    const MessageBoxRequest request{owner, text,
                                    caption.isEmpty() ? applicationName() : caption,
                                    buttons, icon, defaultAnswer};
    if (const auto &handler = currentHandler())
        return handler(request);
    return showQtMessageBox(request);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    // An empty handler makes the slot test false in messageBox, which brings back the real boxes.
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace frame
