/*
 * Synthesises each drum voice as a Wave at a given frame rate, using dm functions for the
 * per-frame maths. Most voices follow one path: a tone or noise body shaped frame by frame, noise
 * layers filtered and enveloped, mixed in with mixInto, often soft-clipped, and then faded with
 * fadeOutTail so the sample ends at silence. Lengths are seconds times rate, truncated by
 * framesFor. The only randomness comes from the caller's Rng.
 */
#include "drum_sounds.h"

#include "dmath.h"

#include <algorithm>

namespace songgen {

namespace {
// Truncates toward zero: 0.45 s at 8363 Hz gives 3763 frames.
int framesFor(double rate, double seconds) {
    return static_cast<int>(rate * seconds);
}
} // namespace

Wave kickWave(double rate, const KickSpec& k, Rng& rng) {
    const int n = framesFor(rate, k.decay);
    Wave w(static_cast<std::size_t>(n));
    double phase = 0;
    for (int t = 0; t < n; ++t) {
        const double s = t / rate;
        // The pitch glides exponentially from startHz to endHz. With the defaults, after 0.035 s
        // it is 50 + 130/e, about 98 Hz.
        const double hz = k.endHz + (k.startHz - k.endHz) * dm::exp(-s / k.sweep);
        // Phase is accumulated rather than computed as frequency times time, so the glide has no
        // jumps.
        phase += dm::twoPi * hz / rate;
        // The body holds longer than a plain exponential and closes to silence at the end of
        // the sample: the same length carries more of the drum's weight.
        const double x = s / k.decay;
        // The last factor ramps in over the first millisecond. Halfway through, the body is
        // exp(-1.8)·0.875, about 0.145.
        const double amp =
            dm::exp(-3.6 * x) * (1.0 - x * x * x) * std::min(1.0, t / (0.001 * rate));
        w[static_cast<std::size_t>(t)] = amp * dm::sin(phase);
    }
    // The beater's click: a few milliseconds of bright noise.
    Wave click = noise(framesFor(rate, 0.006), rng);
    // Filter frequencies are passed as fractions of the frame rate.
    filter(click, highpass(1500 / rate, 0.7));
    decayEnvelope(click, rate, 0.006);
    mixInto(w, click, k.click);
    softClip(w, k.drive);
    fadeOutTail(w, framesFor(rate, 0.01));
    return w;
}

Wave snareWave(double rate, const SnareSpec& sp, Rng& rng) {
    // The sample is as long as the slower of tone and noise, which is 0.25 s with the defaults.
    const int n = framesFor(rate, std::max(sp.toneDecay, sp.noiseDecay));
    Wave tone(static_cast<std::size_t>(n));
    double phase = 0, phase2 = 0;
    for (int t = 0; t < n; ++t) {
        const double s = t / rate;
        // The tone starts 40% sharp and settles within a few tens of milliseconds. A second
        // partial at 1.78 times the pitch follows the same bend.
        const double bend = 1.0 + 0.4 * dm::exp(-s / 0.01);
        phase += dm::twoPi * sp.toneHz * bend / rate;
        phase2 += dm::twoPi * sp.toneHz * 1.78 * bend / rate;
        // The factor 6.9 brings the tone to about -60 dB (e^-6.9 ≈ 0.001) at toneDecay.
        tone[static_cast<std::size_t>(t)] =
            (dm::sin(phase) + 0.5 * dm::sin(phase2)) * dm::exp(-6.9 * s / sp.toneDecay);
    }
    Wave buzz = noise(n, rng);
    // The wires' buzz sits above the presence band's middle: a snare cracks, it does not honk.
    filter(buzz, highpass(std::min(sp.noiseHz * 0.8, rate * 0.3) / rate, 0.7));
    filter(buzz, lowpass(std::min(sp.noiseHz * 2.5, rate * 0.45) / rate, 0.7));
    decayEnvelope(buzz, rate, sp.noiseDecay, framesFor(rate, 0.001));
    Wave w = tone;
    // snap trades tone for noise. The default 0.7 keeps 30% of the tone and mixes the buzz in at
    // 1.12.
    scale(w, 1.0 - sp.snap);
    mixInto(w, buzz, sp.snap * 1.6);
    softClip(w, 1.3);
    fadeOutTail(w, framesFor(rate, 0.01));
    return w;
}

Wave clapWave(double rate, double decay, Rng& rng) {
    // The extra 40 ms covers the three bursts before the decay starts.
    const int n = framesFor(rate, decay + 0.04);
    Wave w = noise(n, rng);
    filter(w, bandpass(1200 / rate, 1.2));
    for (int t = 0; t < n; ++t) {
        const double s = t / rate;
        double env;
        if (s < 0.03) {
            // Within the first 30 ms the envelope restarts every 10 ms, and each burst falls by
            // 1/e in 2.5 ms. At 0.014 s, burst is 0.004.
            const double burst = s - 0.01 * dm::floor(s / 0.01); // three quick hands
            env = dm::exp(-burst / 0.0025);
        } else {
            env = dm::exp(-6.9 * (s - 0.03) / decay);
        }
        w[static_cast<std::size_t>(t)] *= env;
    }
    fadeOutTail(w, framesFor(rate, 0.01));
    return w;
}

Wave hatWave(double rate, double decay, double metal, Rng& rng) {
    const int n = framesFor(rate, decay);
    // Six square waves at inharmonic multiples of 290 Hz, from 580 to about 2381 Hz, each with a
    // random starting phase.
    static const double ratios[6] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    Wave w(static_cast<std::size_t>(n), 0.0);
    for (double r : ratios) {
        const double hz = 290.0 * r;
        double phase = rng.uniform();
        for (int t = 0; t < n; ++t) {
            phase += hz / rate;
            // Keeps the phase in [0, 1); the square's sign flips at half a cycle.
            phase -= dm::floor(phase);
            w[static_cast<std::size_t>(t)] += metal * (phase < 0.5 ? 0.25 : -0.25);
        }
    }
    Wave hiss = noise(n, rng);
    // metal balances the squares against the hiss. At 0.6 the squares have amplitude 0.15 and the
    // hiss is mixed at 0.7.
    mixInto(w, hiss, 1.0 - 0.5 * metal);
    // Two cascaded high-passes, each capped to a fraction of the rate for low rates.
    filter(w, highpass(std::min(7000.0, rate * 0.3) / rate, 0.8));
    filter(w, highpass(std::min(6000.0, rate * 0.28) / rate, 0.6));
    decayEnvelope(w, rate, decay, framesFor(rate, 0.0008));
    fadeOutTail(w, framesFor(rate, 0.005));
    return w;
}

Wave cymbalWave(double rate, int frames, double brightness, double bell, Rng& rng) {
    Wave w = hatWave(rate, frames / rate + 0.001, 0.6, rng);
    w.resize(static_cast<std::size_t>(frames), 0.0);
    // Re-shape to a long decay over the whole length, with a bright wash early on.
    Wave hiss = noise(frames, rng);
    // brightness moves the hiss high-pass from 3000 Hz (at 0) to 7000 Hz (at 1).
    filter(hiss, highpass((3000 + 4000 * brightness) / rate, 0.5));
    for (int t = 0; t < frames; ++t) {
        const double s = static_cast<double>(t) / frames;
        // The envelope spans the whole sample rather than a time in seconds. exp(-4.5s)(1-s)
        // reaches zero at the last frame, after a 2 ms fade-in.
        const double env = dm::exp(-4.5 * s) * (1.0 - s) * std::min(1.0, t / (0.002 * rate));
        w[static_cast<std::size_t>(t)] = hiss[static_cast<std::size_t>(t)] * env;
    }
    if (bell > 0) {
        Wave ping(static_cast<std::size_t>(frames), 0.0);
        const double partials[4] = {1.0, 2.32, 3.67, 5.1};
        for (double p : partials) {
            const double hz = 620.0 * p;
            // Partials above 0.45 of the rate are left out. At a rate of 4000, only 620 Hz and
            // about 1438 Hz remain.
            if (hz > rate * 0.45) continue;
            for (int t = 0; t < frames; ++t)
                ping[static_cast<std::size_t>(t)] +=
                    dm::sin(dm::twoPi * hz * t / rate) * dm::exp(-t / (0.35 * rate)) / p;
        }
        mixInto(w, ping, bell * 0.5);
    }
    // The tail fade is the shorter of 50 ms and a quarter of the sample.
    fadeOutTail(w, std::min(frames / 4, framesFor(rate, 0.05)));
    return w;
}

Wave tomWave(double rate, double hz, double decay, Rng& rng) {
    const int n = framesFor(rate, decay);
    Wave w(static_cast<std::size_t>(n));
    double phase = 0;
    for (int t = 0; t < n; ++t) {
        const double s = t / rate;
        // The pitch starts 60% high and settles with a 40 ms time constant.
        phase += dm::twoPi * hz * (1.0 + 0.6 * dm::exp(-s / 0.04)) / rate;
        w[static_cast<std::size_t>(t)] = dm::sin(phase) * dm::exp(-6.9 * s / decay);
    }
    Wave skin = noise(framesFor(rate, 0.03), rng);
    // The skin noise is band-passed at four times the drum's pitch.
    filter(skin, bandpass(hz * 4 / rate, 1.0));
    decayEnvelope(skin, rate, 0.03);
    mixInto(w, skin, 0.35);
    softClip(w, 1.2);
    fadeOutTail(w, framesFor(rate, 0.01));
    return w;
}

Wave shakerWave(double rate, double decay, Rng& rng) {
    const int n = framesFor(rate, decay + 0.012);
    Wave w = noise(n, rng);
    filter(w, bandpass(std::min(6500.0, rate * 0.35) / rate, 1.5));
    for (int t = 0; t < n; ++t) {
        const double s = t / rate;
        // A 12 ms linear attack, then a fall to about -60 dB over decay seconds.
        const double env = s < 0.012 ? s / 0.012 : dm::exp(-6.9 * (s - 0.012) / decay);
        w[static_cast<std::size_t>(t)] *= env;
    }
    fadeOutTail(w, framesFor(rate, 0.004));
    return w;
}

Wave rimWave(double rate, Rng& rng) {
    const int n = framesFor(rate, 0.06);
    Wave w(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) {
        const double s = t / rate;
        w[static_cast<std::size_t>(t)] =
            (dm::sin(dm::twoPi * 1700 * s) + 0.6 * dm::sin(dm::twoPi * 460 * s)) *
            dm::exp(-s / 0.008);
    }
    // No tail fade is applied here; by 60 ms the body has fallen to about e^-7.5.
    Wave tick = noise(framesFor(rate, 0.004), rng);
    mixInto(w, tick, 0.4);
    return w;
}

Wave cowbellWave(double rate, double decay) {
    const int n = framesFor(rate, decay);
    Wave w(static_cast<std::size_t>(n), 0.0);
    // Two square waves at 540 and 800 Hz, summed and then band-passed around 900 Hz.
    for (double hz : {540.0, 800.0}) {
        double phase = 0;
        for (int t = 0; t < n; ++t) {
            phase += hz / rate;
            phase -= dm::floor(phase);
            w[static_cast<std::size_t>(t)] += phase < 0.5 ? 0.5 : -0.5;
        }
    }
    filter(w, bandpass(900 / rate, 1.5));
    decayEnvelope(w, rate, decay, framesFor(rate, 0.001));
    return w;
}

Wave sweepWave(double rate, int frames, bool rising, Rng& rng) {
    Wave w = noise(frames, rng);
    Svf f;
    for (int t = 0; t < frames; ++t) {
        double s = static_cast<double>(t) / frames;
        if (!rising) s = 1.0 - s;
        // The cutoff rises five octaves, from 300 Hz at s = 0 to 9600 Hz at s = 1. A falling sweep
        // has already reversed s.
        const double fc = (300.0 * dm::pow2(s * 5.0)) / rate;
        // A rising sweep swells quadratically. A falling one starts at full level and fades
        // linearly over its last 20%.
        const double env = rising ? s * s : (s > 0.2 ? 1.0 : s / 0.2);
        // One filter object runs over every frame, so its state carries across as the cutoff
        // moves.
        w[static_cast<std::size_t>(t)] = f.run(w[static_cast<std::size_t>(t)], fc, 0.5) * env;
    }
    fadeOutTail(w, frames / 20);
    return w;
}

} // namespace songgen
