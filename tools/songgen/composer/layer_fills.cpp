#include "composer/layer_fills.h"

namespace songgen {

void layerFills(Writer& w, const Grid& g, int drums, int hats, const Hit& kick, const Hit& open,
                const Hit& tomHigh, const Hit& tomLow, int part) {
    if (drums < 0 || kick.instrument == 0) return;
    bool kicks = false;
    for (int r = 0; r < w.rows(); ++r) {
        const xmw::Cell& cell = w.at(r, drums);
        if (cell.note == 0 || cell.note >= xmw::KeyOff) continue;
        if (cell.instrument != kick.instrument) return;
        kicks = true;
    }
    if (!kicks) return;
    const int sixteenth = g.bar() / 16;
    auto at = [&](int bar, int place) { return bar * g.bar() + place * sixteenth; };
    const int bars = w.rows() / g.bar();
    for (int bar = 0; bar < bars; ++bar) {
        const bool last = bar == bars - 1;
        if (!last) {
            // Every other pattern the kick skips ahead of the third beat.
            if (part % 2) w.note(at(bar, 7), drums, kick.pitch, kick.instrument, 18);
            continue;
        }
        switch (part % 3) {
        case 0: // ghost kicks before the fourth beat and into the next bar
            w.note(at(bar, 11), drums, kick.pitch, kick.instrument, 16);
            w.note(at(bar, 15), drums, kick.pitch, kick.instrument, 24);
            break;
        case 1: // a doubled fourth beat and an open hat over its off-beat
            w.note(at(bar, 13), drums, kick.pitch, kick.instrument, 22);
            if (hats >= 0 && open.instrument)
                w.note(at(bar, 14), hats, open.pitch, open.instrument, 20);
            break;
        default: // toms roll into the next pattern
            if (!tomHigh.instrument) break;
            w.note(at(bar, 13), drums, tomHigh.pitch, tomHigh.instrument, 24);
            w.note(at(bar, 14), drums, tomHigh.pitch, tomHigh.instrument, 30);
            w.note(at(bar, 15), drums, tomLow.pitch, tomLow.instrument, 36);
            break;
        }
    }
}

} // namespace songgen
