#include "recovery_offer.h"

#include "command_texts.h"
#include "message_box.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "recovery_store.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace narumo {
namespace {

const QString kSavedAt = QStringLiteral("%1 (%2 ﾊﾞｲﾄ、%3 に記録)");
const QString kNoCopyWritten = QStringLiteral("復元した変更の控えを書き込めませんでした。\n%1");

QString describe(const RecoveryCopy &copy)
{
    const QString name = copy.scriptPath.isEmpty() ? QString::fromUtf16(texts::kUntitled)
                                                   : QDir::toNativeSeparators(copy.scriptPath);
    const QDateTime written = QDateTime::fromMSecsSinceEpoch(copy.writtenNs / 1'000'000);
    return kSavedAt.arg(name)
        .arg(QLocale(QLocale::Japanese).toString(copy.bytes.size()))
        .arg(written.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
}

} // namespace

bool offerRecoveredScripts(RecoveryStore &store, CNarumoDoc *document)
{
    QWidget *owner = document->GetView()->window();
    for (const OrphanCopy &orphan : store.orphans()) {
        const int answer = frame::messageBox(
            owner, QString::fromUtf16(messages::kRestoreQuestion) + QStringLiteral("\n\n") + describe(orphan.copy),
            {}, frame::MessageButtons::YesNoCancel, frame::MessageIcon::Question);
        if (answer == frame::IDCANCEL)
            return false;
        if (answer == frame::IDNO) {
            store.discard(orphan);
            continue;
        }
        // Taken over once the document holds the text: putting the text in
        // counts as a fresh start, which removes this editor's copy. The
        // text is shown even when this editor cannot keep a copy of it; the
        // old copy then stays until the next start.
        document->RestoreText(orphan.copy.scriptPath, orphan.copy.bytes, orphan.copy.stamp);
        if (!store.adopt(orphan))
            frame::messageBox(owner, kNoCopyWritten.arg(store.lastFailure()), {},
                              frame::MessageButtons::Ok, frame::MessageIcon::Warning);
        return true;
    }
    return false;
}

} // namespace narumo
