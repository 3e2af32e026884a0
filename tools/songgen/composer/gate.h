#pragma once
// Moving held chords: a gate that chops them into sixteenths (tremor), as a trance breakdown
// does, and a swell that starts them quiet and slides them up through a build.
#include "parts.h"

namespace songgen {

void gate(Writer& w, int channel);
void swell(Writer& w, int channel);

} // namespace songgen
