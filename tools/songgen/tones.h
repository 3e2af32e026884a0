#pragma once
// Pitched sample material: sustained tones whose loop holds whole cycles of every partial, struck
// tones whose upper partials die away before the loop, FM keys and plucked strings.
#include "synth.h"

#include <utility>
#include <vector>

namespace songgen {

// A wave with its loop and the period (frames per cycle) of the pitch it sounds.
struct Tone {
    Wave wave;
    int loopStart = 0;
    int loopLength = 0; // 0: no loop
    double period = 64;
};

enum class Shape { Sine, Saw, Square, Triangle, Pulse, Custom };

struct ToneSpec {
    int period = 64;    // frames per cycle of the base oscillator
    int loopCycles = 1; // base cycles in the loop
    // Oscillators as multiples of the base frequency with their gains; {1, 1} is a plain tone,
    // {4, 1}, {5, 1}, {6, 1} a just major chord over a base two octaves below its root.
    std::vector<std::pair<int, double>> tones{{1, 1.0}};
    int pitchMultiple = 1; // the multiple that sounds the note (the chord's root)
    int voices = 1;        // detuned copies of every oscillator
    double spreadCents = 0;
    Shape shape = Shape::Saw;
    double pulseWidth = 0.25;
    std::vector<double> partials; // harmonic amplitudes for Shape::Custom, from harmonic 1
    double cutoff = 1000;         // low-pass corner as a harmonic number of each oscillator
    double resonance = 0;
    int attackFrames = 0; // before the loop; the timbre settles by its end
    double attackCutoff = 0;
    double ceiling = 0.45; // highest partial, in cycles per frame
};
Tone makeTone(const ToneSpec& spec, Rng& rng);

struct Partial {
    double ratio; // to the fundamental; whole ratios may outlive the attack
    double amp;
    double decay; // seconds to −60 dB, relative to the fundamental
};
// A struck or plucked tone: every partial decays against the fundamental, which stays level
// (the instrument's volume envelope shapes the loudness). Non-whole partials must have died out
// by the end of the attack. `rate` is the frame rate at the register the tone is played in.
// With `cycles` above one the loop holds that many cycles and a second fundamental, `beating`
// times as strong, one cycle more over the loop: the held note swells and fades slowly, as a
// vibraphone's turning discs or a bell's split partials make it.
Tone struckTone(int period, const std::vector<Partial>& partials, double rate, int attackFrames,
                double noiseBurst, Rng& rng, int cycles = 1, double beating = 0.0);

// Two-operator FM: carrier at the period, modulator at `ratio` times, its index falling from
// `indexStart` to `indexEnd` over the attack, plus a bell-like tine that dies in the attack.
// With `cycles` above one the loop holds that many cycles under one sweep of a tremolo that
// takes `tremolo` of the level away at its lowest, as an electric piano's amplifier does.
Tone fmTone(int period, int ratio, double indexStart, double indexEnd, double tine,
            int attackFrames, int cycles = 1, double tremolo = 0.0);

// A plucked string with no loop.
Tone pluckTone(int period, int frames, double brightness, double decay, double rate, Rng& rng);

// A strummed chord: plucked strings at `intervals` above a root of `period` frames, each
// starting `gap` frames after the one below, over `frames` frames. The root sounds the note.
Tone strumTone(double period, const std::vector<int>& intervals, int gap, int frames,
               double brightness, double decay, double rate, Rng& rng);

// The sample for a tone, tuned to its period.
xmw::Sample toneSample(const Tone& tone, bool amiga, bool sixteenBit, std::uint8_t volume,
                       const std::string& name, xmw::Loop loop = xmw::Loop::Forward,
                       double peak = 1.0);

// Frames for a duration at the rate a tone plays at around a pitch.
int framesAt(int period, int pitch, double seconds);

} // namespace songgen
