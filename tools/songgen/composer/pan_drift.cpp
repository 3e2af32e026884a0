/*
 * Fills each empty row of a channel with a panning slide whose direction alternates by bar: 0x20
 * in bars 0, 2, 4 and so on, and 0x02 in the others.
 */
#include "composer/pan_drift.h"

namespace songgen {

void panDrift(Writer& w, int channel, const Grid& g) {
    if (channel < 0) return;
    for (int r = 0; r < w.rows(); ++r)
        if (!w.hasNote(r, channel) && !w.hasEffect(r, channel))
            w.effect(r, channel, fx::PanSlide, (r / g.bar()) % 2 ? 0x02 : 0x20);
}

} // namespace songgen
