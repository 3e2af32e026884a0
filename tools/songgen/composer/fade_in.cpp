#include "composer/fade_in.h"

#include <algorithm>

namespace songgen {

void fadeIn(Writer& w, int channel, int part, int parts, int speed) {
    // From 12 of 64 up to about 60 over the section: a slide row raises the level by one a tick
    // after its first.
    const int start = 12, rise = 48;
    const int slides = std::max(1, rise / std::max(1, parts) / std::max(1, speed - 1));
    const int step = std::max(1, w.rows() / slides);
    if (part == 0) w.effect(0, channel, fx::GlobalVolume, start);
    for (int r = step / 2; r < w.rows(); r += step)
        if (!w.hasEffect(r, channel)) w.effect(r, channel, fx::GlobalSlide, 0x10);
}

} // namespace songgen
