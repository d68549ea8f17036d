// At start-up: the scripts that an editor which did not end normally left
// unsaved are offered back, newest first.
#pragma once

class CNarumoDoc;

namespace narumo {

class RecoveryStore;

// One copy is asked about: Yes restores it into the document (as a
// modified script bound to its path), No deletes it, Cancel leaves it for
// the next start. Several are listed to choose one to restore, the others
// staying for the next start. Copies that are not the user's own are
// named in a warning first. True when a script was restored.
bool offerRecoveredScripts(RecoveryStore &store, CNarumoDoc *document);

namespace messages {
inline const char16_t kRestoreQuestion[] = u"前回、保存されていない変更があります。復元しますか?";
} // namespace messages

} // namespace narumo
