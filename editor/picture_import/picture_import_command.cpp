/*
 * Links the File menu's convert command to the dialog and the line offer. The action's trigger
 * waits for the view's command gate to be idle, and run holds the gate through the modal dialog
 * and the offer. After an accepted dialog, offerLine builds the @mag line from the written path,
 * the document's current path and the chosen place.
 */
#include "picture_import_command.h"

#include "command_call_gate.h"
#include "mag_conversion_dialog.h"
#include "mag_line.h"
#include "message_box.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "picture_import_texts.h"

#include <QAction>
#include <QDir>

namespace narumo {

PictureImportCommand::PictureImportCommand(QWidget *window, CNarumoView *view, CNarumoDoc *document)
    : QObject(window)
    , m_window(window)
    , m_view(view)
    , m_document(document)
    , m_action(texts::createCommandAction(texts::kFileConvertToMag, this))
{
    // The command is queued through runWhenIdle rather than run directly, so it starts only when
    // the gate allows.
    connect(m_action, &QAction::triggered, this, [this] { m_view->CommandGate().runWhenIdle([this] { run(); }); });
}

void PictureImportCommand::run()
{
    // The scope lasts until run returns, covering both the dialog and offerLine.
    const CommandCallScope holdDocument(m_view->CommandGate());
    // An empty path, for a script never saved, sends the output beside the picture.
    MagConversionDialog dialog(m_document->GetPathName(), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    offerLine(dialog.writtenPath(), dialog.place());
}

void PictureImportCommand::offerLine(const QString &magPath, QPoint place)
{
    const QString shownPath = QDir::toNativeSeparators(magPath);
    const MagLineOffer offer = magLineFor(magPath, m_document->GetPathName(), place);
    // With no line, the name cannot go into a command; the file stays written, and the refusal is
    // shown instead.
    if (offer.line.isEmpty()) {
        frame::messageBox(m_window, messages::kNameNotWritable.arg(shownPath, offer.refusal + u'\n'), {},
                          frame::MessageButtons::Ok, frame::MessageIcon::Information);
        return;
    }
    // A name not reached from the script's folder gets the question that also tells the user where
    // the player looks.
    const QString &question = offer.foundFromScript ? messages::kOfferLine : messages::kOfferNameOnly;
    if (frame::messageBox(m_window, question.arg(shownPath, offer.line), {}, frame::MessageButtons::YesNo,
                          frame::MessageIcon::Question, frame::IDYES)
        != frame::IDYES)
        return;
    // The line is inserted only on Yes, and focus then returns to the view.
    m_view->InsertCommandText(offer.line);
    m_view->setFocus();
}

} // namespace narumo
