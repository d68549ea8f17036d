// The synthesizer module's one entry point.
#include "fluid_synth_engine.h"

extern "C" __attribute__((visibility("default"))) narumo::SynthEngine *narumoCreateSynthEngine()
{
    return new narumo::FluidSynthEngine;
}
