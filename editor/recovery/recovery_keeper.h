// Keeps this editor's recovery copy in step with the script: written a
// moment after the typing pauses, at once before a command library is
// loaded, before a save writes the file in place or when a save broke off
// half way, and removed as soon as nothing is unsaved (saved, reloaded, or
// thrown away by choice).
#pragma once

#include <QObject>
#include <QTimer>

class CNarumoDoc;

namespace narumo {

class CommandCallGate;
class RecoveryStore;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // How long the typing must pause before the copy is written.
    static constexpr int kPauseMilliseconds = 2000;

    RecoveryKeeper(RecoveryStore &store, CNarumoDoc *document, CommandCallGate &gate,
                   QObject *parent = nullptr);
    ~RecoveryKeeper() override;

    // The editor ends normally: whatever is unsaved now, the user chose
    // not to save.
    void OnEndedByChoice();

private:
    void TextChanged();
    void ModificationChanged(bool modified);
    void SaveInBackground();
    void SaveNow();
    // The first failure to keep a copy is worth a message, as soon as it
    // happens: from then on a crash would lose the typing.
    void ReportFailure(const QString &reason);

    RecoveryStore &m_store;
    CNarumoDoc *m_document;
    QTimer m_pause;
    bool m_failureReported = false;
};

namespace messages {
inline const QString kRecoveryCopyNotWritten = QStringLiteral("保存されていない変更の復元用ｺﾋﾟｰを書き込めません。\nﾌﾟﾛｸﾞﾗﾑが異常終了すると、変更は失われます。\n%1\n%2");
} // namespace messages

} // namespace narumo
