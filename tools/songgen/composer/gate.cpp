/*
 * Gate puts tremor on every free effect cell. Swell sets each struck note to volume 16, then
 * slides it up on odd rows with no note or volume. A negative channel writes nothing.
 */
#include "composer/gate.h"

namespace songgen {

void gate(Writer& w, int channel) {
    if (channel < 0) return;
    for (int r = 0; r < w.rows(); ++r)
        if (!w.hasEffect(r, channel)) w.effect(r, channel, fx::Tremor, 0x22);
}

void swell(Writer& w, int channel) {
    if (channel < 0) return;
    for (int r = 0; r < w.rows(); ++r) {
        xmw::Cell& c = w.at(r, channel);
        if (c.note != 0 && c.note != xmw::KeyOff)
            c.volume = vc::set(16);
        else if (c.note == 0 && c.volume == 0 && r % 2 == 1)
            w.volume(r, channel, vc::slideUp(1));
    }
}

} // namespace songgen
