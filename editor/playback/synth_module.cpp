#include "synth_module.h"

#include "library_file_check.h"
#include "library_locator.h"
#include "playback_texts.h"

#include <QLibrary>

namespace narumo {

SynthModuleLoad loadSynthModule(const QString &path)
{
    const QString fileName = libraryFileName(QString::fromLatin1(kSynthModuleName));
    const QString found = path.isEmpty() ? LibraryLocator().find(QString::fromLatin1(kSynthModuleName)) : path;
    // A damaged file is refused before the loader maps it: mapped, it
    // could take the editor down at the first touch.
    if (found.isEmpty() || !isLoadableLibraryFile(found))
        return {nullptr, messages::kNoSynthModule.arg(fileName)};
    // Not unloaded when the QLibrary goes: the module stays for the
    // process.
    QLibrary library(found);
    const auto create = reinterpret_cast<CreateSynthEngine>(library.resolve(kCreateSynthEngineSymbol));
    if (!create)
        return {nullptr, messages::kNoSynthModule.arg(fileName)};
    return {std::unique_ptr<SynthEngine>(create()), {}};
}

} // namespace narumo
