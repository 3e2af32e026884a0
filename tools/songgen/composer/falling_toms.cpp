/*
 * Scans every row and adds portamento down, at `speed`, to each note struck with the tom
 * instrument.
 */
#include "composer/falling_toms.h"

namespace songgen {

void fallingToms(Writer& w, int channel, int tom, int speed) {
    for (int r = 0; r < w.rows(); ++r)
        if (w.hasNote(r, channel) && w.at(r, channel).instrument == tom)
            w.effect(r, channel, fx::PortaDown, static_cast<std::uint8_t>(speed));
}

} // namespace songgen
