#pragma once
// Glitches and rolls: a drum hit that stutters (retriggered every tick or two) at places that
// move from bar to bar, as a glitchy breakdown scatters them; and a roll of hats retriggering
// faster and louder into the next section.
#include "groove.h"

namespace songgen {

// Two stuttering hits a bar on `channel`, off the beat, their places, pitches and retrigger
// speed (E9x) turning with `variant`; cells already taken are left alone.
void glitches(Writer& w, int channel, const Hit& hit, const Grid& g, int variant);

// Over the pattern's last half bar: a hat retriggering every four ticks, then every two, louder
// as it goes (Rxy), leading into whatever comes next.
void hatRoll(Writer& w, int channel, const Hit& hat, const Grid& g);

} // namespace songgen
