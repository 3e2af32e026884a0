#pragma once
// The whole band fading at the end: global volume slides over the last bars. The energy plan
// sets the level again on the first row of the pattern the song starts over with.
#include "parts.h"
#include "pattern.h"

namespace songgen {

// Global volume slides down every half beat over the pattern's last `bars` bars, on `channel`'s
// effect column.
void fadeOut(Writer& w, int channel, const Grid& g, int bars);

} // namespace songgen
