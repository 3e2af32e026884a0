#pragma once
// Toms that fall in pitch through a fill.
#include "pattern.h"

namespace songgen {

// Every tom on the channel falls in pitch (portamento down).
void fallingToms(Writer& w, int channel, int tom, int speed);

} // namespace songgen
