/*
 * Builds two unpitched instruments from random noise: a looping crackle with sparse pops, and a
 * rising sweep taken from sweepWave. Both are tuned to the target's drum rate and take their
 * volume and name from the look.
 */
#include "composer/texture.h"

#include <algorithm>

namespace songgen {

xmw::Instrument vinylCrackle(const Target& t, const ToneLook& look, Rng& r) {
    const int n = look.frames > 0 ? look.frames : 2000;
    Wave w = noise(n, r);
    filter(w, lowpass(0.1, 0.7));
    scale(w, 0.12);
    for (int i = 0; i < n; ++i) {
        // About one frame in 667 starts a pop. A pop is a five-frame spike of size 0.3 to 1 with a
        // random sign, tapering linearly to a fifth.
        if (r.chance(0.0015)) {
            const double size = r.range(0.3, 1.0);
            const double pop = r.chance(0.5) ? size : -size;
            for (int j = 0; j < 5 && i + j < n; ++j)
                w[static_cast<std::size_t>(i + j)] += pop * (1.0 - j / 5.0);
        }
    }
    // The fade is the smaller of 300 frames and a quarter of the length. At 2000 frames the loop
    // runs from frame 300 for 1700 frames, to the end.
    const int fade = std::min(300, n / 4);
    crossfadeLoop(w, fade, n - fade, fade);
    SampleSpec spec;
    spec.sixteenBit = false;
    spec.loop = xmw::Loop::Forward;
    spec.loopStart = static_cast<std::uint32_t>(fade);
    spec.loopLength = static_cast<std::uint32_t>(n - fade);
    spec.tuning = tuneForRate(t.drumRate, t.amiga);
    spec.volume = look.volume;
    spec.name = look.name;
    return instrumentOf(toSample(w, spec), look.name);
}

xmw::Instrument reverseCymbal(const Target& t, const ToneLook& look, Rng& r) {
    SampleSpec spec;
    // Unlike the crackle, this sample follows the target's drum bit depth and sets no loop.
    spec.sixteenBit = t.drums16;
    spec.tuning = tuneForRate(t.drumRate, t.amiga);
    spec.volume = look.volume;
    spec.name = look.name;
    return instrumentOf(
        toSample(sweepWave(t.drumRate, look.frames > 0 ? look.frames : 2000, true, r), spec),
        look.name);
}

} // namespace songgen
