#pragma once
// How a blues harp plays a line: blue notes bent up, glides scooped in the volume column.
#include "harmony.h"
#include "parts.h"

namespace songgen {

// Long notes (at least `minRows`) on the key's minor third bend up a little over their first
// rows (fine portamento up), where the cells are free.
void bends(Writer& w, int channel, const Line& line, const Scale& key, int minRows);

// A glide into a note (3xx on its row) carries on in the volume column on the next row (Fx) and
// as a slide that fades a little (5xy) on the row after.
void scoops(Writer& w, int channel, const Line& line);

} // namespace songgen
