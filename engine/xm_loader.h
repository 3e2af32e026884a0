#pragma once
#include "module.h"
#include "stream.h"

namespace tarvolin {

// Fills a zero-filled module (its sampleDataHook already set) from an XM stream, front to back.
// False on a wrong signature, a module the engine cannot play safely (no channels or more than 32,
// a BPM below 1, a pattern of more than 256 rows, an instrument of more than 16 samples), or when
// memory runs out. On false, everything read so far stays reachable for destroyModule.
bool loadXm(Module* module, Stream* stream);

} // namespace tarvolin
