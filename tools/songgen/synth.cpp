/*
 * Builds sample material as waves of doubles and turns it into tuned XM samples. The tuning
 * functions compare a wave's period or frame rate with the C-4 base rate of 8363 frames per second
 * and split the difference into a relative note and a finetune. Additive synthesis sums the
 * harmonics of each oscillator, with amplitudes taken from the caller's spectrum on a 16-frame
 * grid. Time-domain helpers change waves in place: noise, envelopes, clipping, biquad and
 * state-variable filters, plucked strings, loop cross-fades. toSample then normalises a wave to
 * its peak and quantises it under a SampleSpec.
 */
#include "synth.h"

#include "dmath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace songgen {

namespace {
constexpr double baseRate = 8363.0; // playback rate of C-4 without relative note or finetune
}

double pitchHz(double pitch) {
    // Pitch 57 is A-4 (48 + 9), so each semitone away from it scales 440 Hz by 2^(1/12). For
    // example, pitch 48 gives 440·2^(−9/12) ≈ 261.63 Hz.
    return 440.0 * dm::pow2((pitch - 57.0) / 12.0);
}

namespace {

// Semitones to add to the played note so that a wave of the given period sounds its note.
double semitonesFor(double framesPerCycle) {
    // pitchHz(48)·framesPerCycle is the frame rate that plays one cycle at C-4. Its log2 ratio to
    // baseRate, times 12, is the shift in semitones. For example, 32 frames gives 8372.2 / 8363,
    // or about +0.019 semitones.
    return 12.0 * dm::log2(pitchHz(48) * framesPerCycle / baseRate);
}

Tuning split(double semitones, bool amiga) {
    Tuning t;
    // The nearest whole semitone becomes the relative note. The remainder, within ±0.5, is scaled
    // to 128ths for the finetune. For example, 2.3 semitones gives relative 2 and fine 38.4, which
    // rounds to 38, or to 32 for Amiga.
    const double rel = dm::round(semitones);
    double fine = (semitones - rel) * 128.0;
    fine = amiga ? dm::round(fine / 16.0) * 16.0 : dm::round(fine);
    if (fine > 127) fine = 127;
    // The relative note is checked before it is narrowed to int8. The finetune gets no such check
    // and is only capped at the top.
    if (rel < -96 || rel > 95) throw std::invalid_argument("relative note out of range");
    t.relativeNote = static_cast<std::int8_t>(rel);
    t.finetune = static_cast<std::int8_t>(fine);
    return t;
}

} // namespace

Tuning tuneForPeriod(double framesPerCycle, bool amiga) {
    return split(semitonesFor(framesPerCycle), amiga);
}

Tuning tuneForRate(double rate, bool amiga) {
    // The rate is taken as a ratio to baseRate in semitones. For example, 16726 frames per second
    // is one octave up, which gives relative note 12 and finetune 0.
    return split(12.0 * dm::log2(rate / baseRate), amiga);
}

double exactPeriod(double ideal) {
    // The shift is rounded to whole semitones and then semitonesFor is inverted, so tuneForPeriod
    // on the result gives finetune 0. For example, an ideal of 32 rounds to 0 semitones and gives
    // 8363 / 261.63 ≈ 31.965.
    const double semitones = dm::round(semitonesFor(ideal));
    return baseRate / pitchHz(48) * dm::pow2(semitones / 12.0);
}

Wave additive(int frames, const std::vector<Osc>& oscs, int maxHarmonic, double ceiling,
              const Spectrum& amp, int align) {
    Wave out(static_cast<std::size_t>(frames), 0.0);
    constexpr int block = 16;
    for (const Osc& o : oscs) {
        // Harmonic frequencies rise with h, so the first one at or above the ceiling ends this
        // oscillator's harmonics.
        for (int h = 1; h <= maxHarmonic; ++h) {
            const double f = h * o.cyclesPerFrame;
            if (f >= ceiling) break;
            const double w = dm::twoPi * f;
            // (c, s) is a phasor turned by w each frame through the angle-addition recurrence, so
            // the inner loop needs no trig calls. Each harmonic starts at h times the oscillator's
            // phase.
            const double cw = dm::cos(w), sw = dm::sin(w);
            double c = dm::cos(h * o.phase), s = dm::sin(h * o.phase);
            double a0 = amp(0, h, f) * o.gain;
            const int phase = align % block;
            for (int t0 = 0; t0 < frames;) {
                // The first block is cut to align % 16 frames so that every later boundary falls
                // on align + 16k. For example, align 35 gives boundaries 0, 3, 19, 35, 51. The
                // spectrum is evaluated only at the boundaries, and the amplitude ramps linearly
                // between them.
                const int t1 = std::min(frames, t0 == 0 && phase > 0 ? phase : t0 + block);
                const double a1 = amp(t1, h, f) * o.gain;
                const double da = (a1 - a0) / (t1 - t0);
                double a = a0;
                for (int t = t0; t < t1; ++t) {
                    out[static_cast<std::size_t>(t)] += a * s;
                    const double nc = c * cw - s * sw;
                    s = s * cw + c * sw;
                    c = nc;
                    a += da;
                }
                a0 = a1;
                t0 = t1;
            }
        }
    }
    return out;
}

double sawAmp(int h) {
    return 1.0 / h;
}
double squareAmp(int h) {
    return (h % 2) ? 1.0 / h : 0.0;
}
double triangleAmp(int h) {
    if (h % 2 == 0) return 0.0;
    const double a = 1.0 / (static_cast<double>(h) * h);
    // The sign alternates over the odd harmonics: h = 1 is positive, 3 negative, 5 positive.
    return ((h / 2) % 2) ? -a : a;
}

double lowpassWeight(double f, double fc, double resonance) {
    // The weight is the magnitude of a two-pole low-pass response at r = f/fc. At r = 1 it equals
    // q, so resonance raises the peak at the cutoff. For example, r = 2 with no resonance gives
    // 1/√17 ≈ 0.24.
    const double q = 0.7071 + resonance * 6.0;
    const double r = f / fc;
    const double re = 1.0 - r * r, im = r / q;
    double mag2 = re * re + im * im;
    // The floor keeps the division finite if the magnitude vanishes.
    if (mag2 < 1e-12) mag2 = 1e-12;
    return 1.0 / std::sqrt(mag2);
}

std::vector<Osc> ensemble(int loopFrames, int cycles, int voices, double spreadCents, Rng& rng) {
    std::vector<Osc> out;
    std::vector<int> used;
    for (int v = 0; v < voices; ++v) {
        // The detunes are spread evenly from −spreadCents to +spreadCents. A single voice is not
        // detuned.
        const double d = voices > 1 ? spreadCents * (2.0 * v / (voices - 1) - 1.0) : 0.0;
        // The cycle count is rounded to a whole number, so each voice repeats exactly over
        // loopFrames. For example, 4 cycles with ±20 cents gives 4.046 and 3.954, which both round
        // to 4, so only one voice is kept.
        const int c = static_cast<int>(dm::round(cycles * dm::pow2(d / 1200.0)));
        // A loop too short to hold this detune gives the voice up rather than mistune it.
        if (std::find(used.begin(), used.end(), c) != used.end()) continue;
        used.push_back(c);
        out.push_back({static_cast<double>(c) / loopFrames, rng.range(0, dm::twoPi), 1.0});
    }
    for (Osc& o : out)
        o.gain = 1.0 / std::sqrt(static_cast<double>(out.size()));
    return out;
}

Wave noise(int frames, Rng& rng) {
    Wave w(static_cast<std::size_t>(frames));
    for (double& x : w)
        x = rng.bipolar();
    return w;
}

void scale(Wave& w, double gain) {
    for (double& x : w)
        x *= gain;
}

void mixInto(Wave& into, const Wave& w, double gain, int offset) {
    // The target grows with zeros until it can hold w at the offset.
    if (into.size() < w.size() + static_cast<std::size_t>(offset))
        into.resize(w.size() + static_cast<std::size_t>(offset), 0.0);
    for (std::size_t k = 0; k < w.size(); ++k)
        into[k + static_cast<std::size_t>(offset)] += gain * w[k];
}

double peakOf(const Wave& w) {
    double p = 0;
    for (double x : w)
        p = std::max(p, dm::abs(x));
    return p;
}

void decayEnvelope(Wave& w, double rate, double seconds, int attackFrames) {
    // k is ln(0.001) per second of frames, so the gain reaches 0.001 (−60 dB) after seconds·rate
    // frames past the attack. During the attack the gain ramps linearly up from 0.
    const double k = -6.907755 / (seconds * rate);
    for (std::size_t t = 0; t < w.size(); ++t) {
        const double ti = static_cast<double>(t);
        if (static_cast<int>(t) < attackFrames)
            w[t] *= ti / attackFrames;
        else
            w[t] *= dm::exp(k * (ti - attackFrames));
    }
}

void fadeOutTail(Wave& w, int frames) {
    const int n = static_cast<int>(w.size());
    frames = std::min(frames, n);
    for (int k = 0; k < frames; ++k)
        w[static_cast<std::size_t>(n - frames + k)] *= 1.0 - static_cast<double>(k + 1) / frames;
}

void softClip(Wave& w, double drive) {
    // Dividing by tanh(drive) maps inputs of ±1 back to ±1.
    const double norm = dm::tanh(drive);
    for (double& x : w)
        x = dm::tanh(drive * x) / norm;
}

double Biquad::run(double x) {
    // Direct form with a0 normalised to 1. The history must shift after y is computed, or the next
    // frame would see the wrong delays.
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

namespace {
Biquad make(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}
} // namespace

Biquad lowpass(double fc, double q) {
    // The cutoff is capped at 0.49 cycles per frame, just under half the frame rate.
    const double w = dm::twoPi * std::min(fc, 0.49), c = dm::cos(w), alpha = dm::sin(w) / (2 * q);
    return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad highpass(double fc, double q) {
    const double w = dm::twoPi * std::min(fc, 0.49), c = dm::cos(w), alpha = dm::sin(w) / (2 * q);
    return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad bandpass(double fc, double q) {
    const double w = dm::twoPi * std::min(fc, 0.49), c = dm::cos(w), alpha = dm::sin(w) / (2 * q);
    return make(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// The filter is passed by value, so each call starts from the state passed in and the caller's
// Biquad is left unchanged.
void filter(Wave& w, Biquad f) {
    for (double& x : w)
        x = f.run(x);
}

double Svf::run(double x, double fc, double damping) {
    // The cutoff is capped at 0.16 cycles per frame. The update order matters: low uses the
    // previous band, high uses the new low, and band uses the new high.
    const double f = 2.0 * dm::sin(dm::pi * std::min(fc, 0.16));
    low += f * band;
    high = x - low - damping * band;
    band += f * high;
    return low;
}

Wave pluckedString(int frames, double period, double brightness, double decaySeconds, double rate,
                   Rng& rng) {
    Wave s(static_cast<std::size_t>(frames), 0.0);
    // g is the loss per trip round the delay. After decaySeconds·rate frames, which is that many
    // over period trips, the amplitude is down to 0.001.
    const double g = dm::exp(dm::log(0.001) * period / (decaySeconds * rate));
    // brightness + 2·side = 1, so the loss filter passes a constant signal unchanged and only g
    // reduces the level.
    const double side = (1.0 - brightness) / 2.0;
    const auto whole = static_cast<int>(dm::floor(period));
    const double part = period - whole;
    // The string's past at a fractional delay, linearly interpolated.
    auto past = [&](int t, int extra) {
        // Indices outside the wave read as 0, so nothing feeds back before the first period has
        // passed.
        const int i = t - whole - extra;
        const double a = i >= 0 && i < frames ? s[static_cast<std::size_t>(i)] : 0.0;
        const double b = i - 1 >= 0 && i - 1 < frames ? s[static_cast<std::size_t>(i - 1)] : 0.0;
        return a + (b - a) * part;
    };
    // Excitation: one period of noise, smoothed more for a darker pluck.
    double smooth = 0;
    for (int t = 0; t < frames; ++t) {
        double x = 0;
        if (t < whole) {
            // The smoothing coefficient runs from 0.25 to 1. At brightness 1 the raw noise passes
            // through.
            smooth += (rng.bipolar() - smooth) * (0.25 + 0.75 * brightness);
            x = smooth;
        }
        // A symmetric three-tap loss filter keeps the delay at exactly `period`.
        x += g * (brightness * past(t, 0) + side * (past(t, -1) + past(t, 1)));
        s[static_cast<std::size_t>(t)] = x;
    }
    return s;
}

void crossfadeLoop(Wave& w, int loopStart, int loopFrames, int fadeFrames) {
    // The fade is clamped to loopStart so the source frames never fall before frame 0.
    fadeFrames = std::min({fadeFrames, loopStart, loopFrames});
    const int end = loopStart + loopFrames;
    for (int i = 0; i < fadeFrames; ++i) {
        // a runs over 1/(n+1)…n/(n+1) under equal-power sine and cosine gains. The last loop frame
        // takes most of its value from the frame just before loopStart, so the jump back to
        // loopStart continues smoothly. For example, 3 frames give a = 0.25, 0.5, 0.75.
        const double a = static_cast<double>(i + 1) / (fadeFrames + 1);
        const double into = dm::sin(a * dm::pi / 2), out = dm::cos(a * dm::pi / 2);
        const auto pos = static_cast<std::size_t>(end - fadeFrames + i);
        const auto src = static_cast<std::size_t>(loopStart - fadeFrames + i);
        w[pos] = w[pos] * out + w[src] * into;
    }
}

int turningPoint(const Wave& w, int around, int reach) {
    const auto n = static_cast<int>(w.size());
    for (int d = 0; d <= reach; ++d) {
        // The search tries the earlier frame before the later one at each distance, so ties go
        // earlier. A flat step counts as a turn. The first and last frames are skipped because
        // they lack neighbours.
        for (int i : {around - d, around + d}) {
            if (i < 1 || i >= n - 1) continue;
            const double a = w[static_cast<std::size_t>(i)] - w[static_cast<std::size_t>(i - 1)];
            const double b = w[static_cast<std::size_t>(i + 1)] - w[static_cast<std::size_t>(i)];
            if ((a >= 0 && b <= 0) || (a <= 0 && b >= 0)) return i;
        }
    }
    // If no turn is found within reach, `around` is returned unchanged.
    return around;
}

xmw::Sample toSample(const Wave& w, const SampleSpec& spec) {
    xmw::Sample s;
    s.sixteenBit = spec.sixteenBit;
    s.loop = spec.loop;
    s.loopStart = spec.loopStart;
    s.loopLength = spec.loopLength;
    s.volume = spec.volume;
    s.panning = spec.panning;
    s.finetune = spec.tuning.finetune;
    s.relativeNote = spec.tuning.relativeNote;
    s.name = spec.name;
    const double p = peakOf(w);
    const double full = spec.sixteenBit ? 32767.0 : 127.0;
    const double low = spec.sixteenBit ? -32768.0 : -128.0;
    // The gain maps the wave's peak to spec.peak of full scale. A silent or empty wave gets gain 0
    // and gives all zeros.
    const double gain = p > 0 ? spec.peak * full / p : 0.0;
    s.frames.reserve(w.size());
    for (double x : w) {
        double v = dm::round(x * gain);
        v = std::clamp(v, low, full);
        // 8-bit samples are also stored as int16, with values clamped to −128…127.
        s.frames.push_back(static_cast<std::int16_t>(v));
    }
    // The loop is checked against the frames after conversion and throws with the sample's name.
    if (spec.loop != xmw::Loop::None && spec.loopStart + spec.loopLength > s.frames.size())
        throw std::invalid_argument("loop reaches past the sample: " + spec.name);
    return s;
}

} // namespace songgen
