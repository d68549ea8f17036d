// Loading the synthesizer module (see synth_engine.h) when playback first
// needs it. It is looked for as the command libraries are: beside the
// program, then in the installed plug-in folder; never in the current or
// the script's folder. Once loaded it stays loaded: the engines and the
// motions it made run its code.
#pragma once

#include "synth_engine.h"

#include <QString>

#include <memory>

namespace narumo {

struct SynthModuleLoad {
    std::unique_ptr<SynthEngine> engine;
    // Why there is none, in Japanese.
    QString error;
};

// `path` empty: the module is looked for; else that file is loaded.
SynthModuleLoad loadSynthModule(const QString &path = {});

} // namespace narumo
