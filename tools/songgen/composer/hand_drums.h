#pragma once
// Hand drums (bongos, congas): a high and a low drum over the groove, busier as the energy
// rises, wandering across the stereo field when busy.
#include "parts.h"

namespace songgen {

// `bars` bars from row 0 on `channel`: a sparse answer in quiet sections (energy below 3), a
// busy pattern at 3 and above whose odd rows without a hit slide the panning left through one
// bar and right through the next (volume column).
void handDrums(Writer& w, const Grid& g, int channel, const Hit& high, const Hit& low, int bars,
               int energy);

} // namespace songgen
