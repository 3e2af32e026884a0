#pragma once
#include "module.h"

namespace tarvolin {

// Every tick of a row but the first: envelopes, fadeout, the volume column and the running part
// of each channel's effect (slides, portamentos, oscillators, arpeggio, retriggers, cut, delay).
void processTickEffects(Module* module);

} // namespace tarvolin
