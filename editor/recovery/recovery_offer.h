// At start-up: the scripts that an editor which did not end normally left
// unsaved are offered back, newest first.
#pragma once

class CNarumoDoc;

namespace narumo {

class RecoveryStore;

// Asks about each copy in turn: Yes restores it into the document (as a
// modified script bound to its path) and ends the questions, No deletes
// it, Cancel leaves it and the rest for the next start. True when a script
// was restored.
bool offerRecoveredScripts(RecoveryStore &store, CNarumoDoc *document);

namespace messages {
inline const char16_t kRestoreQuestion[] = u"前回、保存されていない変更があります。復元しますか?";
} // namespace messages

} // namespace narumo
