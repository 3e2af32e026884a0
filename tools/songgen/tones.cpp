/*
 * Builds pitched Tones, each a wave with its loop and the period it sounds, and converts them to
 * tuned XM samples. makeTone gathers a detuned ensemble for each oscillator multiple and renders
 * them through additive, using a spectrum from the chosen shape weighted by a low-pass whose
 * cutoff eases during the attack. struckTone and fmTone compute each frame directly, while
 * pluckTone and strumTone use pluckedString. Looped tones place the attack before a loop of whole
 * periods, so loopStart equals the attack length. toneSample derives the tuning from the tone's
 * period.
 */
#include "tones.h"

#include "dmath.h"

#include <algorithm>
#include <cmath>

namespace songgen {

namespace {

double shapeAmp(const ToneSpec& s, int h) {
    switch (s.shape) {
    case Shape::Sine: return h == 1 ? 1.0 : 0.0;
    case Shape::Saw: return sawAmp(h);
    case Shape::Square: return squareAmp(h);
    case Shape::Triangle: return triangleAmp(h);
    // These are the Fourier amplitudes of a pulse wave. For example, at width 0.25 every fourth
    // harmonic is sin(πk) = 0.
    case Shape::Pulse: return 2.0 / (dm::pi * h) * dm::sin(dm::pi * h * s.pulseWidth);
    case Shape::Custom:
        // Custom amplitudes start at harmonic 1. Harmonics past the list are silent.
        return static_cast<std::size_t>(h) <= s.partials.size()
                   ? s.partials[static_cast<std::size_t>(h - 1)]
                   : 0.0;
    }
    return 0.0;
}

} // namespace

Tone makeTone(const ToneSpec& s, Rng& rng) {
    const int attack = s.attackFrames;
    const int loop = s.period * s.loopCycles;
    std::vector<Osc> oscs;
    for (const auto& [multiple, gain] : s.tones) {
        std::vector<Osc> set =
            ensemble(loop, s.loopCycles * multiple, s.voices, s.spreadCents, rng);
        for (Osc& o : set) {
            o.gain *= gain;
            oscs.push_back(o);
        }
    }
    const double fall = attack > 0 ? dm::exp(-3.0) : 0.0;
    auto cutoffAt = [&](int t) {
        if (t >= attack || s.attackCutoff <= 0) return s.cutoff;
        // k falls from 1 at frame 0 to exactly 0 at frame `attack`, so the cutoff eases from
        // attackCutoff into cutoff and holds there from the loop start on.
        const double k = (dm::exp(-3.0 * t / attack) - fall) / (1.0 - fall);
        return s.cutoff + (s.attackCutoff - s.cutoff) * k;
    };
    Tone tone;
    tone.wave = additive(
        attack + loop, oscs, 400, s.ceiling,
        [&](int t, int h, double) {
            // The harmonic number is passed as the frequency, so cutoff is measured in harmonics
            // of each oscillator.
            return shapeAmp(s, h) * lowpassWeight(h, cutoffAt(t), s.resonance);
        },
        attack);
    tone.loopStart = attack;
    tone.loopLength = loop;
    // The sounding period is the base period over the root's multiple. For example, period 256
    // with a chord {4, 5, 6} and pitchMultiple 4 sounds period 64.
    tone.period = static_cast<double>(s.period) / s.pitchMultiple;
    return tone;
}

Tone struckTone(int period, const std::vector<Partial>& partials, double rate, int attackFrames,
                double noiseBurst, Rng& rng, int cycles, double beating) {
    const int attack = attackFrames;
    cycles = std::max(1, cycles);
    const int loop = period * cycles;
    const int frames = attack + loop;
    Tone tone;
    tone.wave.assign(static_cast<std::size_t>(frames), 0.0);
    // The first partial is taken as the fundamental, so the list must not be empty. The
    // fundamental's relative rate is 0, so its amplitude stays at p.amp throughout.
    const double fundamentalDecay = partials.front().decay;
    for (const Partial& p : partials) {
        const double relative = 1.0 / p.decay - 1.0 / fundamentalDecay; // per second
        const double cpf = p.ratio / period;
        // Partials at or above 0.45 cycles per frame are left out.
        if (cpf >= 0.45) continue;
        const bool whole = dm::abs(p.ratio - dm::round(p.ratio)) < 1e-9;
        const double phase = rng.range(0, dm::twoPi);
        for (int t = 0; t < frames; ++t) {
            // Whole-ratio partials freeze at their level at the end of the attack. With a whole
            // number of cycles in the loop, this keeps the loop periodic.
            const int held = whole ? std::min(t, attack) : t;
            double amp = p.amp * dm::exp(-6.9 * relative * held / rate);
            // Harmonics 2 to 4 never die completely: the held loop keeps the instrument's
            // colour instead of thinning to a bare sine.
            if (whole && p.ratio >= 2 && p.ratio <= 4) amp = std::max(amp, p.amp * 0.15);
            // Non-whole partials would not repeat over the loop. They ramp linearly to zero across
            // the attack and are silent from the loop start on.
            if (!whole && t >= attack) amp = 0;
            if (!whole && t < attack) amp *= 1.0 - static_cast<double>(t) / attack;
            tone.wave[static_cast<std::size_t>(t)] += amp * dm::sin(dm::twoPi * cpf * t + phase);
        }
    }
    if (cycles > 1 && beating > 0) {
        // One cycle more than the fundamental over the loop: the two drift through each other
        // once per loop.
        const double cpf = static_cast<double>(cycles + 1) / loop;
        const double amp = partials.front().amp * beating;
        const double phase = rng.range(0, dm::twoPi);
        for (int t = 0; t < frames; ++t)
            tone.wave[static_cast<std::size_t>(t)] += amp * dm::sin(dm::twoPi * cpf * t + phase);
    }
    if (noiseBurst > 0) {
        // The burst lasts at most 15 ms and never outlasts the attack, so it stays out of the
        // loop.
        const int n = std::min(attack, static_cast<int>(rate * 0.015));
        Wave hit = noise(n, rng);
        filter(hit, highpass(0.1, 0.7));
        decayEnvelope(hit, rate, 0.015);
        mixInto(tone.wave, hit, noiseBurst);
    }
    tone.loopStart = attack;
    tone.loopLength = loop;
    tone.period = period;
    return tone;
}

Tone fmTone(int period, int ratio, double indexStart, double indexEnd, double tine,
            int attackFrames, int cycles, double tremolo) {
    const int attack = attackFrames;
    cycles = std::max(1, cycles);
    const int loop = period * cycles;
    const int frames = attack + loop;
    Tone tone;
    tone.wave.resize(static_cast<std::size_t>(frames));
    for (int t = 0; t < frames; ++t) {
        const double held = std::min(t, attack);
        const double k = attack > 0 ? held / attack : 1.0;
        // The index eases quadratically from indexStart to indexEnd and is held at indexEnd from
        // the end of the attack. With no attack it starts at indexEnd.
        const double index = indexEnd + (indexStart - indexEnd) * (1.0 - k) * (1.0 - k);
        const double x = dm::twoPi * t / period;
        // The carrier completes one cycle per period and the modulator a whole `ratio` cycles, so
        // every period repeats exactly.
        double v = dm::sin(x + index * dm::sin(ratio * x));
        if (t < attack) {
            const double tineAmp = tine * (1.0 - k) * (1.0 - k) * (1.0 - k);
            // The tine sits at 14 times the fundamental, fades cubically through the attack, and
            // is left out if it would reach 0.45 cycles per frame.
            if (14.0 / period < 0.45) v += tineAmp * dm::sin(14.0 * x);
        }
        if (cycles > 1 && tremolo > 0) {
            // One sweep of the tremolo over the loop, at full level where the loop starts.
            const double sweep = dm::twoPi * static_cast<double>(t - attack) / loop;
            // The factor is 1 where the loop starts and 1 − tremolo halfway through. For example,
            // tremolo 0.3 dips to 0.7.
            v *= 1.0 - tremolo * 0.5 * (1.0 - dm::cos(sweep));
        }
        tone.wave[static_cast<std::size_t>(t)] = v;
    }
    tone.loopStart = attack;
    tone.loopLength = loop;
    tone.period = period;
    return tone;
}

Tone pluckTone(int period, int frames, double brightness, double decay, double rate, Rng& rng) {
    Tone tone;
    tone.wave = pluckedString(frames, period, brightness, decay, rate, rng);
    // The high-pass corner sits at 0.2 of the fundamental's frequency.
    filter(tone.wave, highpass(0.2 / period, 0.7)); // no offset from the excitation
    // The tone leaves loopLength at 0, so toneSample writes it with no loop.
    fadeOutTail(tone.wave, frames / 8);
    tone.period = period;
    return tone;
}

Tone strumTone(double period, const std::vector<int>& intervals, int gap, int frames,
               double brightness, double decay, double rate, Rng& rng) {
    Tone tone;
    tone.wave.assign(static_cast<std::size_t>(frames), 0.0);
    for (std::size_t k = 0; k < intervals.size(); ++k) {
        const int start = static_cast<int>(k) * gap;
        if (start >= frames) break;
        // Each interval shortens the period by 2^(interval/12). For example, 12 halves it.
        const double p = period / dm::pow2(intervals[k] / 12.0);
        Wave string = pluckedString(frames - start, p, brightness, decay, rate, rng);
        // Each higher string starts gap frames later and is 0.05 quieter.
        mixInto(tone.wave, string, 1.0 - 0.05 * static_cast<double>(k), start);
    }
    filter(tone.wave, highpass(0.25 / period, 0.7));
    fadeOutTail(tone.wave, frames / 6);
    tone.period = period;
    return tone;
}

xmw::Sample toneSample(const Tone& tone, bool amiga, bool sixteenBit, std::uint8_t volume,
                       const std::string& name, xmw::Loop loop, double peak) {
    SampleSpec spec;
    spec.sixteenBit = sixteenBit;
    // A tone without a loop overrides the requested loop type with None.
    spec.loop = tone.loopLength > 0 ? loop : xmw::Loop::None;
    spec.loopStart = static_cast<std::uint32_t>(tone.loopStart);
    spec.loopLength = static_cast<std::uint32_t>(tone.loopLength);
    spec.tuning = tuneForPeriod(tone.period, amiga);
    spec.volume = volume;
    spec.name = name;
    spec.peak = peak;
    return toSample(tone.wave, spec);
}

int framesAt(int period, int pitch, double seconds) {
    // period·pitchHz(pitch) is the frame rate near that pitch. For example, period 64 at pitch 48
    // for 1 s gives 16744 frames.
    return static_cast<int>(period * pitchHz(pitch) * seconds);
}

} // namespace songgen
