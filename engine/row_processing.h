#pragma once
#include "module.h"

namespace tarvolin {

// A row's first tick: notes, instruments, volume column and first-tick effects, channel by
// channel; a jump, break or pattern loop on the row names the next position for the tick driver.
void processRow(Module* module);

} // namespace tarvolin
