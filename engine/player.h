#pragma once
// What a library build's play and stop do, whichever module images it carries: the build brings
// its open callback, the player keeps the one current module from play to stop.
#include "module.h"
#include "stream.h"

namespace tarvolin {

// The module the last play loaded; null before play, after stop, and after a failed load.
extern Module* currentModule;

// Installs the memory-stream hooks with `open`, loads the module it chooses and starts output.
// True when output started; false when the load failed or no device could be opened (the module
// is then kept for stop to free).
// A call of either made while the other (or itself) is still running, from a window message the
// sound system let through or from another thread, does nothing now and returns false; a stop made
// that way during a play is carried out when that play is done.
bool playModule(StreamOpenFn open);

// Stops output and frees the current module. False when there was nothing to stop.
bool stopModule();

} // namespace tarvolin
