/*
 * Pads or cuts the snare to 0.34 s and mixes in noise band-limited to 300–5000 Hz at 0.35 gain.
 * The noise rises over 10 ms, then sinks linearly to 0.7 of that gain by the cut.
 */
#include "composer/gated_snare.h"

namespace songgen {

Wave gatedSnareWave(double rate, const SnareSpec& snare, Rng& rng) {
    Wave w = snareWave(rate, snare, rng);
    const int n = static_cast<int>(rate * 0.34);
    w.resize(static_cast<std::size_t>(n), 0.0);
    Wave room = noise(n, rng);
    filter(room, lowpass(5000 / rate, 0.7));
    filter(room, highpass(300 / rate, 0.7));
    for (int k = 0; k < n; ++k) {
        // The room swells in and holds, then the gate shuts.
        const double s = k / rate;
        const double swell = s < 0.01 ? s / 0.01 : 1.0 - 0.3 * (s / 0.34);
        room[static_cast<std::size_t>(k)] *= 0.35 * swell;
    }
    mixInto(w, room);
    fadeOutTail(w, static_cast<int>(rate * 0.015));
    return w;
}

} // namespace songgen
