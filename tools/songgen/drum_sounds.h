#pragma once
// Synthesised drums, as waves at a given frame rate.
#include "synth.h"

namespace songgen {

struct KickSpec {
    double startHz = 180, endHz = 50;
    double sweep = 0.035; // seconds for the pitch to fall by 1/e
    double decay = 0.45;  // seconds to −60 dB
    double click = 0.3;
    double drive = 1.5;
};
Wave kickWave(double rate, const KickSpec& k, Rng& rng);

struct SnareSpec {
    double toneHz = 185;
    double toneDecay = 0.12;
    double noiseDecay = 0.25;
    double noiseHz = 3500; // centre of the noise band
    double snap = 0.7;     // noise against tone
};
Wave snareWave(double rate, const SnareSpec& s, Rng& rng);

Wave clapWave(double rate, double decay, Rng& rng);
// Closed or open hi-hat: metallic square cluster and noise, high-passed.
Wave hatWave(double rate, double decay, double metal, Rng& rng);
// Crash or ride: `seconds` long, fading over all of it.
Wave cymbalWave(double rate, int frames, double brightness, double bell, Rng& rng);
Wave tomWave(double rate, double hz, double decay, Rng& rng);
Wave shakerWave(double rate, double decay, Rng& rng);
Wave rimWave(double rate, Rng& rng);
Wave cowbellWave(double rate, double decay);
// A rising or falling noise sweep for transitions.
Wave sweepWave(double rate, int frames, bool rising, Rng& rng);

} // namespace songgen
