/*
 * Starting `bars` bars before the end (never before row 0), puts a slide down on each half-beat
 * row whose effect cell is free.
 */
#include "composer/fade_out.h"

#include <algorithm>

namespace songgen {

void fadeOut(Writer& w, int channel, const Grid& g, int bars) {
    if (channel < 0) return;
    const int step = std::max(1, g.rowsPerBeat / 2);
    for (int r = std::max(0, w.rows() - bars * g.bar()); r < w.rows(); r += step)
        if (!w.hasEffect(r, channel)) w.effect(r, channel, fx::GlobalSlide, 0x02);
}

} // namespace songgen
