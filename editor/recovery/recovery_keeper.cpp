#include "recovery_keeper.h"

#include "command_call_gate.h"
#include "message_box.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "recovery_store.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTextDocument>

namespace narumo {

RecoveryKeeper::RecoveryKeeper(RecoveryStore &store, CNarumoDoc *document, CommandCallGate &gate,
                               QObject *parent)
    : QObject(parent), m_store(store), m_document(document)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMilliseconds);
    connect(&m_pause, &QTimer::timeout, this, &RecoveryKeeper::SaveInBackground);
    QTextDocument *text = document->GetView()->document();
    connect(text, &QTextDocument::contentsChanged, this, &RecoveryKeeper::TextChanged);
    connect(text, &QTextDocument::modificationChanged, this, &RecoveryKeeper::ModificationChanged);
    connect(&gate, &CommandCallGate::callStarting, this, &RecoveryKeeper::SaveNow);
    connect(document, &CNarumoDoc::saveBrokeOff, this, &RecoveryKeeper::SaveNow);
    // The copy then holds the text being saved, and goes once the save has
    // reached the disk and nothing is unsaved.
    connect(document, &CNarumoDoc::inPlaceWriteStarting, this, &RecoveryKeeper::SaveNow);
    // A background write that fails is told when it fails, not at the
    // next pause in the typing; the message goes through the GUI thread.
    m_store.setBackgroundFailureHandler([this](const QString &reason) {
        QMetaObject::invokeMethod(this, [this, reason] { ReportFailure(reason); }, Qt::QueuedConnection);
    });
}

RecoveryKeeper::~RecoveryKeeper()
{
    // Once this returns, no failure can be posted to this object.
    m_store.setBackgroundFailureHandler({});
}

void RecoveryKeeper::OnEndedByChoice()
{
    m_pause.stop();
    m_store.remove();
}

void RecoveryKeeper::TextChanged()
{
    if (m_document->IsModified())
        m_pause.start();
}

void RecoveryKeeper::ModificationChanged(bool modified)
{
    if (modified) {
        m_pause.start();
        return;
    }
    m_pause.stop();
    if (!m_store.remove())
        ReportFailure(m_store.lastFailure());
}

void RecoveryKeeper::SaveInBackground()
{
    if (!m_document->IsModified())
        return;
    if (!m_store.isAvailable()) {
        ReportFailure(m_store.lastFailure());
        return;
    }
    m_store.saveLater(m_document->GetView()->GetScriptBytes(), m_document->GetPathName(),
                      m_document->FileStampOnDisk());
}

void RecoveryKeeper::SaveNow()
{
    if (!m_document->IsModified())
        return;
    m_pause.stop();
    if (!m_store.saveNow(m_document->GetView()->GetScriptBytes(), m_document->GetPathName(),
                         m_document->FileStampOnDisk()))
        ReportFailure(m_store.lastFailure());
}

void RecoveryKeeper::ReportFailure(const QString &reason)
{
    if (m_failureReported)
        return;
    m_failureReported = true;
    frame::messageBox(m_document->GetView()->window(), messages::kRecoveryCopyNotWritten.arg(
                          QDir::toNativeSeparators(QFileInfo(m_store.copyFilePath()).absolutePath()), reason),
                      {}, frame::MessageButtons::Ok, frame::MessageIcon::Warning);
}

} // namespace narumo
