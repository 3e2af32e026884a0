#include "composer/noise_drums.h"

namespace songgen {

xmw::Instrument noiseDrum(const Target& t, const std::string& name, int frames, double decay,
                          bool snare, std::uint8_t volume, int panning, Rng& rng) {
    SampleSpec spec;
    spec.sixteenBit = false;
    spec.loop = xmw::Loop::Forward;
    spec.loopLength = static_cast<std::uint32_t>(frames);
    spec.tuning = tuneForRate(16726, t.amiga);
    spec.volume = volume;
    spec.panning = static_cast<std::uint8_t>(panning);
    spec.name = name;
    xmw::Instrument ins = instrumentOf(toSample(noise(frames, rng), spec), name);
    // A snare snaps down to half its level at once and rings out; a hat only ticks.
    EnvelopeSpec env;
    if (snare)
        env.points = {{0.0, 64}, {decay / 6, 36}, {decay, 0}};
    else
        env.points = {{0.0, 56}, {decay, 0}};
    ins.volume = envelope(env, t.tps);
    return ins;
}

} // namespace songgen
