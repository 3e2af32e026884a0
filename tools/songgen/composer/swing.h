#pragma once
// Swung, choked hats: the hats between the beats land a tick or more late (note delay), the
// hats on the beat are cut short (note cut), as a house drummer's hand plays them.
#include "parts.h"

namespace songgen {

void swingHats(Writer& w, int channel, int hat, const Grid& g, int delayTicks, int cutTick);

} // namespace songgen
