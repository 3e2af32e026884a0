#include "composer/glitch.h"

#include <algorithm>

namespace songgen {

void glitches(Writer& w, int channel, const Hit& hit, const Grid& g, int variant) {
    if (channel < 0 || hit.instrument == 0) return;
    const int sixteenth = std::max(1, g.rowsPerBeat / 4);
    const int half = g.bar() / 2;
    for (int k = 0; k * half < w.rows(); ++k) {
        const int turn = (k + variant) % 3;
        // The third sixteenth of the half bar, or the one after it.
        const int r = k * half + (3 + turn % 2) * sixteenth - sixteenth;
        if (!w.note(r, channel, hit.pitch + turn * 5, hit.instrument, 26 + 4 * turn)) continue;
        w.extended(r, channel, fx::Retrig, 1 + (k + variant) % 2);
    }
}

void hatRoll(Writer& w, int channel, const Hit& hat, const Grid& g) {
    if (channel < 0 || hat.instrument == 0) return;
    const int start = w.rows() - g.bar() / 2;
    const int second = w.rows() - g.bar() / 4;
    for (int r = start; r < w.rows(); ++r)
        w.at(r, channel) = xmw::Cell{};
    w.note(start, channel, hat.pitch, hat.instrument, 20);
    w.effect(start, channel, fx::Retrigger, 0x94);  // every four ticks, a little louder each time
    w.effect(second, channel, fx::Retrigger, 0x92); // then every two
}

} // namespace songgen
