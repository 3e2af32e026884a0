/*
 * Adds a noise sweep as an elastic instrument, rebuilt from the same seed for any frame count.
 * riser writes it across an entire pattern as two struck notes, each followed by portamento up.
 */
#include "composer/riser.h"

#include "drum_sounds.h"
#include "instrument.h"
#include "synth.h"

namespace songgen {

int addRiser(Song& song, const Target& t, std::uint32_t frames, std::uint64_t seed) {
    auto make = [t, seed](std::uint32_t n) {
        Rng r(seed);
        SampleSpec spec;
        spec.sixteenBit = t.drums16;
        spec.tuning = tuneForRate(t.drumRate, t.amiga);
        spec.volume = 30;
        spec.name = "riser";
        return toSample(sweepWave(t.drumRate, static_cast<int>(n), true, r), spec);
    };
    return addElastic(song, instrumentOf(make(frames), "riser"), 0, make, frames);
}

void riser(Writer& w, int channel, int instrument, const Grid& g) {
    if (channel < 0 || instrument == 0) return;
    // The channel is emptied first, so the riser replaces whatever was there.
    for (int r = 0; r < w.rows(); ++r)
        w.at(r, channel) = xmw::Cell{};
    const int half = w.rows() / 2;
    // The first half strikes note 36 at volume 30 and slides up by 2 on every other row. The
    // second half strikes note 40 at volume 40 and slides by 3 on every row; with 64 rows that
    // second strike lands on row 32.
    w.note(0, channel, 36, instrument, 30);
    for (int r = 1; r < half; r += 2)
        w.effect(r, channel, fx::PortaUp, 0x02);
    w.note(half, channel, 40, instrument, 40);
    for (int r = half + 1; r < w.rows(); ++r)
        w.effect(r, channel, fx::PortaUp, 0x03);
    (void)g;
}

} // namespace songgen
