#include "tick_effects.h"

namespace tarvolin {

void processTickEffects(Module*) {}

} // namespace tarvolin
