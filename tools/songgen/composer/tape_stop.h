#pragma once
// A tape stop: over a section's last bar the drums fall silent and every pitched part winds
// down in pitch, slower and slower, as a tape machine stopping.
#include "parts.h"

#include <vector>

namespace songgen {

// `silenced`: channels whose notes stop at the bar line (a break channel keeps its trigger on
// the bar line and winds down with the rest); `slowed`: channels that slide down (2xx).
void tapeStop(Writer& w, const Grid& g, const std::vector<int>& silenced,
              const std::vector<int>& slowed);

} // namespace songgen
