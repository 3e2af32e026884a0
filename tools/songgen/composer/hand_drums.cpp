/*
 * Writes a sparse high-drum answer. At energy 3 or more it writes a busier high pattern plus low
 * hits, and odd free rows get volume-column pan slides that switch side each bar.
 */
#include "composer/hand_drums.h"

namespace songgen {

void handDrums(Writer& w, const Grid& g, int channel, const Hit& high, const Hit& low, int bars,
               int energy) {
    const bool busy = energy >= 3;
    drumBars(w, channel, g, 0, bars, high, busy ? "..5.4..6..5.4.6." : "......5.......5.");
    if (busy) drumBars(w, channel, g, 0, bars, low, "...3......3....4");
    if (!busy) return;
    for (int r = 1; r < w.rows(); r += 2)
        if (!w.hasNote(r, channel))
            w.volume(r, channel, (r / g.bar()) % 2 ? vc::panRight(6) : vc::panLeft(6));
}

} // namespace songgen
