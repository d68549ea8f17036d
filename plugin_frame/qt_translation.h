// Qt's own texts (the buttons of message boxes, the file and font dialogs)
// in Japanese, whatever language the desktop runs in: the whole interface
// of the program is Japanese, and English buttons inside it look foreign.
#pragma once

#include <memory>

class QTranslator;

namespace frame {

// Installs Qt's Japanese translation into the running application and
// returns it; the application uses it for as long as the returned object
// lives. Nothing (and nothing installed) when the translation files are not
// on this machine.
std::unique_ptr<QTranslator> installQtJapanese();

} // namespace frame
