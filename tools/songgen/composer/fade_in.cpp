#include "composer/fade_in.h"

#include <algorithm>

namespace songgen {

int fadeIn(Writer& w, int channel, int part, int parts, int speed) {
    // From 12 of 64 up to about 60 over the section: a slide row raises the level by one a tick
    // after its first.
    const int start = 12, rise = 48;
    const int perSlide = std::max(1, speed - 1);
    const int slides = std::max(1, rise / std::max(1, parts) / perSlide);
    const int step = std::max(1, w.rows() / slides);
    for (int r = step / 2; r < w.rows(); r += step)
        if (!w.hasEffect(r, channel)) w.effect(r, channel, fx::GlobalSlide, 0x10);
    return std::min(64, start + part * slides * perSlide);
}

} // namespace songgen
