#pragma once
#include "module.h"

namespace tarvolin {

// Every tick but a row's first: the running effects advance, channel by channel.
void processTickEffects(Module* module);

} // namespace tarvolin
