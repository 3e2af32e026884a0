#pragma once
// Sample synthesis: waves as doubles in −1..1, additive oscillators whose partials all repeat over
// the loop (so sustained tones loop without a seam), filters, and the conversion of a wave into
// an XM sample with the relative note and finetune that put it in tune.
#include "rng.h"
#include "xm_writer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace songgen {

using Wave = std::vector<double>;

// Frequency of a pitch (0 = C-0, 48 = C-4 = 261.63 Hz), the equal-tempered scale on A-4 = 440.
double pitchHz(double pitch);

struct Tuning {
    std::int8_t relativeNote = 0;
    std::int8_t finetune = 0;
};
// Tuning for a wave whose fundamental takes `framesPerCycle` frames, so that every note sounds
// its own pitch. Amiga modules get finetunes in steps of 16, which every player reads alike.
Tuning tuneForPeriod(double framesPerCycle, bool amiga);
// Tuning that plays a wave at `rate` frames per second on C-4 (for drums and other unpitched
// sounds).
Tuning tuneForRate(double rate, bool amiga);
// The fractional period near `ideal` that is in tune with no finetune at all (for generators
// that take fractional periods).
double exactPeriod(double ideal);

// One oscillator of an additive voice: its fundamental, in cycles per frame, and start phase.
struct Osc {
    double cyclesPerFrame;
    double phase = 0; // radians
    double gain = 1;
};
// Amplitude of harmonic h (1 = fundamental) at frame t, for the harmonic's frequency f in cycles
// per frame; evaluated every few frames and interpolated.
using Spectrum = std::function<double(int t, int h, double f)>;
// Sum of every oscillator's harmonics up to `maxHarmonic` and below `ceiling` cycles per frame.
// The amplitudes are sampled on a 16-frame grid that passes through frame `align`, so that a
// spectrum that stops changing there gives an exactly periodic wave from there on.
Wave additive(int frames, const std::vector<Osc>& oscs, int maxHarmonic, double ceiling,
              const Spectrum& amp, int align = 0);

// Common spectra.
double sawAmp(int h);      // 1/h
double squareAmp(int h);   // odd harmonics 1/h
double triangleAmp(int h); // odd harmonics 1/h², alternating
// Low-pass weighting of a harmonic at frequency f (cycles per frame) for a cutoff fc and a
// resonance bump; a gentle 12 dB/octave slope.
double lowpassWeight(double f, double fc, double resonance = 0.0);

// Detuned copies of a fundamental whose cycle counts over a loop of `loopFrames` are whole
// numbers: up to `voices` oscillators spread over ±spreadCents (a voice whose detune the loop
// cannot hold, one cycle being about 1731/cycles cents, is left out).
std::vector<Osc> ensemble(int loopFrames, int cycles, int voices, double spreadCents, Rng& rng);

// Time-domain building blocks.
Wave noise(int frames, Rng& rng);
void scale(Wave& w, double gain);
void mixInto(Wave& into, const Wave& w, double gain = 1.0, int offset = 0);
double peakOf(const Wave& w);
// Exponential decay to −60 dB after `seconds` at `rate`, after an attack of `attackFrames`.
void decayEnvelope(Wave& w, double rate, double seconds, int attackFrames = 0);
void fadeOutTail(Wave& w, int frames);
void softClip(Wave& w, double drive);

// Filters with their state, for frame-by-frame use with moving cutoffs.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x);
};
// Cutoffs in cycles per frame (Hz ÷ rate).
Biquad lowpass(double fc, double q);
Biquad highpass(double fc, double q);
Biquad bandpass(double fc, double q);
void filter(Wave& w, Biquad f);

// State-variable filter (two-pole, resonant), cutoff settable per frame.
struct Svf {
    double low = 0, band = 0;
    double run(double x, double fc, double damping); // returns low-pass output
    double high = 0;
};

// Karplus–Strong string: a plucked tone of `frames` frames with the given period.
Wave pluckedString(int frames, double period, double brightness, double decaySeconds, double rate,
                   Rng& rng);

// Makes the last `loopFrames` of a wave loop without a click by cross-fading its end into the
// frames before the loop start.
void crossfadeLoop(Wave& w, int loopStart, int loopFrames, int fadeFrames);

// The frame nearest `around` (within `reach`) where the wave turns (a local peak or trough):
// a ping-pong loop reverses there without a kink.
int turningPoint(const Wave& w, int around, int reach);

// An XM sample from a wave: peak-normalised to full scale, rounded to 8 or 16 bits.
struct SampleSpec {
    bool sixteenBit = true;
    xmw::Loop loop = xmw::Loop::None;
    std::uint32_t loopStart = 0;
    std::uint32_t loopLength = 0;
    Tuning tuning;
    std::uint8_t volume = 64;
    std::uint8_t panning = 128;
    std::string name;
    double peak = 1.0; // of full scale
};
xmw::Sample toSample(const Wave& w, const SampleSpec& spec);

} // namespace songgen
