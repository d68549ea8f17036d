#include "recovery_offer.h"

#include "message_box.h"
#include "narumo_doc.h"
#include "narumo_view.h"
#include "recovery_chooser.h"
#include "recovery_description.h"
#include "recovery_store.h"

#include <QDir>

#include <memory>

namespace narumo {
namespace {

const QString kNoCopyWritten = QStringLiteral("復元した変更の控えを書き込めませんでした。\n%1");
const QString kCopiesIgnored = QStringLiteral("次の復元用ｺﾋﾟｰは、このﾕｰｻﾞｰだけが書き込めるﾌｧｲﾙではないので無視しました。\n%1");

void reportIgnoredCopies(QWidget *owner, const QStringList &copies)
{
    if (copies.isEmpty())
        return;
    QStringList shown;
    for (const QString &copy : copies)
        shown.append(QDir::toNativeSeparators(copy));
    frame::messageBox(owner, kCopiesIgnored.arg(shown.join(u'\n')), {}, frame::MessageButtons::Ok,
                      frame::MessageIcon::Warning);
}

// Yes restores, No deletes the copy, Cancel keeps it; Enter restores only
// a copy that raises no warning.
bool askAboutTheOnlyCopy(QWidget *owner, RecoveryStore &store, const OrphanCopy &orphan)
{
    const CopyDescription description = describeCopy(orphan.copy);
    const int answer = frame::messageBox(
        owner, QString::fromUtf16(messages::kRestoreQuestion) + QStringLiteral("\n\n") + description.text(), {},
        frame::MessageButtons::YesNoCancel,
        description.warning.isEmpty() ? frame::MessageIcon::Question : frame::MessageIcon::Warning,
        description.warning.isEmpty() ? frame::IDYES : frame::IDCANCEL);
    if (answer == frame::IDNO)
        store.discard(orphan);
    return answer == frame::IDYES;
}

} // namespace

bool offerRecoveredScripts(RecoveryStore &store, CNarumoDoc *document)
{
    QWidget *owner = document->GetView()->window();
    const QList<OrphanCopy> orphans = store.orphans();
    reportIgnoredCopies(owner, store.ignoredCopies());
    const OrphanCopy *chosen = nullptr;
    std::unique_ptr<RecoveryChooser> chooser;
    if (orphans.size() == 1) {
        if (askAboutTheOnlyCopy(owner, store, orphans[0]))
            chosen = &orphans[0];
    } else if (orphans.size() > 1) {
        chooser = std::make_unique<RecoveryChooser>(store, orphans, owner);
        if (chooser->exec() == QDialog::Accepted)
            chosen = chooser->chosen();
    }
    if (!chosen)
        return false;
    // Taken over once the document holds the text: putting the text in
    // counts as a fresh start, which removes this editor's copy. The text
    // is shown even when this editor cannot keep a copy of it; the old copy
    // then stays until the next start.
    document->RestoreText(chosen->copy.scriptPath, chosen->copy.bytes, chosen->copy.stamp);
    if (!store.adopt(*chosen))
        frame::messageBox(owner, kNoCopyWritten.arg(store.lastFailure()), {}, frame::MessageButtons::Ok,
                          frame::MessageIcon::Warning);
    return true;
}

} // namespace narumo
