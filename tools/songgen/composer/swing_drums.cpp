#include "composer/swing_drums.h"

#include <algorithm>
#include <string>
#include <vector>

namespace songgen {

void swingDrums(Writer& w, const Grid& g, const SwingKit& kit, int bars, int energy, Fill fill,
                bool first, Rng& rng) {
    // Twelve triplet steps a bar: beats on 0, 3, 6, 9; the skip note two steps after a beat.
    const std::vector<std::string> rides = {"9..7.69..7.6", "9..7.69..7.6", "9..7.69..767",
                                            "9..7.69.57.6", "9..7.69..7.."};
    const double gain = energy <= 1 ? 0.75 : 1.0;
    const int fillBar = fill == Fill::None ? bars : bars - 1;
    if (first && energy >= 2) w.note(0, kit.rideChannel, kit.ride.pitch, kit.ride.instrument, 56);
    for (int bar = 0; bar < bars; ++bar) {
        // The ride keeps its figure for two bars, then answers with another.
        const std::string& figure =
            bar % 2 == 0 ? rides[0] : rides[1 + static_cast<std::size_t>(rng.below(4))];
        if (energy > 0 || bar >= bars / 2)
            drumBars(w, kit.rideChannel, g, bar, 1, kit.ride, figure, 0.7 * gain);
        drumBars(w, kit.footChannel, g, bar, 1, kit.pedal, "...7.....7..", gain);
        drumBars(w, kit.footChannel, g, bar, 1, kit.kick,
                 energy >= 2 ? "3..3..3..3.." : "3.....3.....", gain);
    }
    // Brush ghost notes on random triplets, thicker as the energy rises; now and then a kick
    // "bomb" on a swung off-beat in the second half of the phrase.
    const double ghosts = energy <= 1 ? 0.08 : energy == 2 ? 0.14 : 0.22;
    const int step = std::max(1, g.rowsPerBeat / 3);
    for (int r = 0; r < fillBar * g.bar(); r += step)
        if (rng.chance(ghosts))
            w.note(r, kit.brushChannel, kit.brush.pitch, kit.brush.instrument, 12 + rng.below(14));
    if (energy >= 3) {
        for (int bar = bars / 2; bar < fillBar; ++bar) {
            if (!rng.chance(0.5)) continue;
            const int beat = 1 + rng.below(3);
            const int r = bar * g.bar() + beat * g.rowsPerBeat + 2 * step;
            w.note(r, kit.footChannel, kit.kick.pitch, kit.kick.instrument, 40);
            w.note(r, kit.brushChannel, kit.brush.pitch, kit.brush.instrument, 34);
        }
    }
    if (fill == Fill::None) return;
    const int from = fillBar * g.bar();
    if (fill == Fill::Stop) {
        // A stop: the band hits beat one together and leaves the bar to the tune.
        w.note(from, kit.brushChannel, kit.brush.pitch, kit.brush.instrument, 44);
        return;
    }
    // A triplet fill on the brush over the bar's last two beats (the whole bar into a build),
    // swelling, with the feathered kick still under it.
    const int start = fill == Fill::Build ? from : from + 2 * g.rowsPerBeat;
    for (int r = from; r < start; r += step)
        if (rng.chance(ghosts))
            w.note(r, kit.brushChannel, kit.brush.pitch, kit.brush.instrument, 16);
    const int hits = (from + g.bar() - start) / step;
    for (int k = 0; k < hits; ++k) {
        const int r = start + k * step;
        if (fill == Fill::SnareRoll || k % 3 != 1)
            w.note(r, kit.brushChannel, kit.brush.pitch, kit.brush.instrument,
                   18 + (30 * k) / std::max(1, hits - 1));
    }
}

} // namespace songgen
