#include "presets.h"

#include "dmath.h"

#include <algorithm>
#include <cmath>

namespace songgen {

Target targetFor(int bpm, bool amiga, bool sixteenBit, double drumRate, bool drums16) {
    Target t;
    t.amiga = amiga;
    t.tps = ticksPerSecond(bpm);
    t.sixteenBit = sixteenBit;
    t.drumRate = drumRate;
    t.drums16 = drums16;
    return t;
}

namespace {

// Leads are written 4.5 dB below full scale, pads 2 dB: whatever volume a note asks, the tune sits
// inside the mix, over its bass and drums, instead of filling the ear's most sensitive band alone.
constexpr double leadPeak = 0.6;
constexpr double padPeak = 0.8;
// Keys and plucks that comp (pianos, electric piano, organ, arpeggio plucks) sit 2.5 dB down,
// beside the pads.
constexpr double compingPeak = 0.75;

// Cycles a loop needs to hold a detune of `spread` cents between neighbouring voices.
int cyclesFor(double spread, int voices) {
    if (voices <= 1 || spread <= 0) return 1;
    const double step = 2.0 * spread / (voices - 1);
    return std::clamp(static_cast<int>(1731.0 / step + 0.5), 24, 600);
}

// Basses sit about 3.5 dB above the level a song asks of them: the bottom of the mix carries the
// weight that tracker songs are heard with.
std::uint8_t heavier(std::uint8_t volume) {
    return static_cast<std::uint8_t>(std::min(64, volume * 3 / 2));
}

// A lone oscillator gets a quieter partner about ten cents sharp (or as close as the look's loop
// frames allow, up to 36 cents), both completing whole cycles over the loop: the held note beats
// slowly, as two oscillators of an analogue synth do, instead of repeating one frozen cycle.
void partnered(ToneSpec& s, const ToneLook& look) {
    const int period = look.period;
    const int cycles = std::min(look.loop / period, 173);
    s.period = period;
    if (cycles < 48) return;
    s.period = period * cycles;
    s.loopCycles = 1;
    s.tones = {{cycles, 1.0}, {cycles + 1, 0.45}};
    s.pitchMultiple = cycles;
    s.voices = 1;
    s.spreadCents = 0;
}

bool wide(const Target& t, int bits) {
    return bits == 0 ? t.sixteenBit : bits == 16;
}

// Frames before the loop: what an exact length leaves, or the attack time at a pitch.
int attackOf(const ToneLook& look, int loop, int pitch, double seconds) {
    if (look.frames > 0) return look.frames - loop;
    return framesAt(look.period, pitch, look.attack >= 0 ? look.attack : seconds);
}

xmw::Sample drumSample(const Target& t, const Wave& w, std::uint8_t volume,
                       const std::string& name) {
    SampleSpec spec;
    spec.sixteenBit = t.drums16;
    spec.tuning = tuneForRate(t.drumRate, t.amiga);
    spec.volume = volume;
    spec.name = name;
    return toSample(w, spec);
}

// Volume envelope that holds until key-off, then the fadeout takes over.
void held(xmw::Instrument& ins, const Target& t, double attack, double release) {
    ins.volume = envelope(adsr(attack, 0.0, 64), t.tps);
    ins.fadeout = fadeoutFor(release, t.tps);
}

} // namespace

xmw::Instrument drum(const Target& t, const Wave& w, std::uint8_t volume, const std::string& name) {
    return instrumentOf(drumSample(t, w, volume, name), name);
}

xmw::Instrument drumKit(const Target& t, const std::vector<Wave>& waves,
                        const std::vector<int>& firstNotes, std::uint8_t volume,
                        const std::string& name) {
    std::vector<xmw::Sample> samples;
    for (std::size_t k = 0; k < waves.size(); ++k) {
        xmw::Sample s = drumSample(t, waves[k], volume, name);
        // Each drum sounds at drumRate on its own first note.
        s.relativeNote = static_cast<std::int8_t>(s.relativeNote - (firstNotes[k] - 49));
        samples.push_back(std::move(s));
    }
    return splitInstrument(std::move(samples), firstNotes, name);
}

xmw::Instrument subBass(const Target& t, const ToneLook& look) {
    Rng rng(7);
    ToneSpec s;
    s.period = look.period;
    s.shape = Shape::Custom;
    s.partials = {1.0, 0.22, 0.08, 0.03};
    Tone tone = makeTone(s, rng);
    xmw::Instrument ins = instrumentOf(
        toneSample(tone, t.amiga, wide(t, look.bits), heavier(look.volume), look.name), look.name);
    ins.volume = envelope(adsr(0.004, 0.5, 58), t.tps);
    ins.fadeout = fadeoutFor(0.12, t.tps);
    return ins;
}

xmw::Instrument synthBass(const Target& t, const ToneLook& look, double cutoff, double resonance,
                          double pluck, Rng& rng) {
    // The saw over a sub oscillator an octave below, as an analogue bass carries it: the loop
    // holds two cycles of the saw and one of the sub, so the note has weight under the filter.
    ToneSpec s;
    s.period = look.period * 2;
    s.tones = {{2, 1.0}};
    s.pitchMultiple = 2;
    s.shape = Shape::Saw;
    s.cutoff = cutoff;
    s.resonance = resonance;
    s.attackCutoff = cutoff * (1.0 + 1.5 * pluck);
    s.attackFrames = attackOf(look, s.period, 24, 0.12);
    Tone tone = makeTone(s, rng);
    for (std::size_t k = 0; k < tone.wave.size(); ++k) {
        const double x = dm::twoPi * static_cast<double>(k) / s.period;
        tone.wave[k] += 0.35 * dm::sin(2.0 * x) + 0.55 * dm::sin(x);
    }
    xmw::Instrument ins = instrumentOf(
        toneSample(tone, t.amiga, wide(t, look.bits), heavier(look.volume), look.name), look.name);
    // Held notes keep most of their strike: the bass carries the bottom of the mix.
    ins.volume = envelope(adsr(0.003, 0.35, 54), t.tps);
    ins.fadeout = fadeoutFor(0.1, t.tps);
    return ins;
}

xmw::Instrument acidBass(const Target& t, const ToneLook& look, double sweepSeconds, Rng& rng) {
    ToneSpec s;
    s.period = look.period;
    s.shape = Shape::Saw;
    s.cutoff = 2.0;
    s.attackCutoff = 24.0;
    s.resonance = 0.5;
    s.attackFrames = attackOf(look, look.period, 28, sweepSeconds);
    Tone tone = makeTone(s, rng);
    softClip(tone.wave, 1.5);
    xmw::Instrument ins = instrumentOf(
        toneSample(tone, t.amiga, wide(t, look.bits), heavier(look.volume), look.name), look.name);
    ins.volume = envelope(adsr(0.002, 0.2, 54), t.tps);
    ins.fadeout = fadeoutFor(0.06, t.tps);
    return ins;
}

xmw::Instrument fingerBass(const Target& t, const ToneLook& look, double decay, Rng& rng) {
    std::vector<Partial> partials;
    for (int h = 1; h <= 14; ++h)
        // A round fundamental under the string's bite: the note is felt as well as heard.
        partials.push_back({static_cast<double>(h), h == 1 ? 2.2 : 1.0 / dm::pow(h, 1.1),
                            h == 1 ? 100.0 : 0.6 / dm::pow(h, 0.9)});
    const double rate = look.period * pitchHz(24);
    Tone tone =
        struckTone(look.period, partials, rate, attackOf(look, look.period, 24, 0.25), 0.15, rng);
    xmw::Instrument ins = instrumentOf(
        toneSample(tone, t.amiga, wide(t, look.bits), heavier(look.volume), look.name), look.name);
    ins.volume = envelope(strike(decay, 26), t.tps);
    ins.fadeout = fadeoutFor(0.08, t.tps);
    return ins;
}

xmw::Instrument chipTone(const Target& t, const ToneLook& look, Shape shape,
                         const EnvelopeSpec& env) {
    Rng rng(3);
    ToneSpec s;
    s.period = look.period;
    s.shape = shape;
    s.pulseWidth = 0.25;
    s.ceiling = 0.5;
    Tone tone = makeTone(s, rng);
    // A hard-edged wave: square off the band-limited one.
    if (shape == Shape::Square || shape == Shape::Pulse) {
        for (double& x : tone.wave)
            x = x >= 0 ? 1.0 : -1.0;
    }
    if ((shape == Shape::Square || shape == Shape::Pulse) && look.cycles > 1) {
        // Pulse-width modulation, as a sound chip sweeps it: each cycle of the loop is a little
        // wider or narrower than the one before, over one slow sweep per loop.
        const int loop = look.period * look.cycles;
        const double centre = shape == Shape::Square ? 0.5 : 0.25;
        tone.wave.assign(static_cast<std::size_t>(loop), 0.0);
        for (int k = 0; k < loop; ++k) {
            const int cycle = k / look.period;
            const double width =
                centre + 0.15 * dm::sin(dm::twoPi * static_cast<double>(cycle) / look.cycles);
            const int high = static_cast<int>(dm::round(width * look.period));
            tone.wave[static_cast<std::size_t>(k)] = k % look.period < high ? 1.0 : -1.0;
        }
        tone.loopStart = 0;
        tone.loopLength = loop;
    }
    xmw::Instrument ins =
        instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits == 0 ? 8 : look.bits), look.volume,
                                look.name, xmw::Loop::Forward, look.peak),
                     look.name);
    ins.volume = envelope(env, t.tps);
    ins.fadeout = fadeoutFor(0.1, t.tps);
    return ins;
}

xmw::Instrument sawLead(const Target& t, const ToneLook& look, int voices, double spread,
                        double cutoff, Rng& rng) {
    ToneSpec s;
    s.period = look.period;
    s.loopCycles = cyclesFor(spread, voices);
    s.voices = voices;
    s.spreadCents = spread;
    if (voices <= 1) partnered(s, look);
    s.shape = Shape::Saw;
    // The filter opens on the attack and settles dark, near the fourth harmonic: the lead sings
    // in its own register instead of buzzing in the ear's most sensitive band.
    s.cutoff = std::max(3.0, cutoff * 0.4);
    s.attackCutoff = cutoff * 1.6;
    s.attackFrames = attackOf(look, s.period * s.loopCycles, 60, 0.05);
    Tone tone = makeTone(s, rng);
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, leadPeak),
                                       look.name);
    ins.volume = envelope(adsr(0.01, 0.4, 50), t.tps);
    ins.fadeout = fadeoutFor(0.25, t.tps);
    ins.vibratoType = 0;
    ins.vibratoSweep = static_cast<std::uint8_t>(std::min(255.0, t.tps * 0.4));
    ins.vibratoDepth = 5;
    ins.vibratoRate = 10;
    return ins;
}

xmw::Instrument pulseLead(const Target& t, const ToneLook& look, double width, Rng& rng) {
    ToneSpec s;
    partnered(s, look);
    s.shape = Shape::Pulse;
    s.pulseWidth = width;
    s.cutoff = 4.5;
    s.attackCutoff = 14;
    s.attackFrames = attackOf(look, s.period, 60, 0.04);
    Tone tone = makeTone(s, rng);
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, leadPeak),
                                       look.name);
    ins.volume = envelope(adsr(0.008, 0.3, 48), t.tps);
    ins.fadeout = fadeoutFor(0.2, t.tps);
    ins.vibratoType = 0;
    ins.vibratoSweep = static_cast<std::uint8_t>(std::min(255.0, t.tps * 0.3));
    ins.vibratoDepth = 4;
    ins.vibratoRate = 12;
    return ins;
}

xmw::Instrument fluteLead(const Target& t, const ToneLook& look, Rng& rng) {
    ToneSpec s;
    s.period = look.period;
    s.shape = Shape::Custom;
    s.partials = {1.0, 0.3, 0.12, 0.05, 0.02};
    s.attackFrames = attackOf(look, look.period, 72, 0.08);
    Tone tone = makeTone(s, rng);
    // Breath at the start of the note.
    Wave chiff = noise(tone.loopStart, rng);
    filter(chiff, bandpass(3.0 / look.period, 1.0));
    decayEnvelope(chiff, look.period * pitchHz(72), 0.08);
    mixInto(tone.wave, chiff, 0.35);
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, leadPeak),
                                       look.name);
    ins.volume = envelope(adsr(0.04, 0.2, 54), t.tps);
    ins.fadeout = fadeoutFor(0.2, t.tps);
    ins.vibratoType = 0;
    ins.vibratoSweep = static_cast<std::uint8_t>(std::min(255.0, t.tps * 0.5));
    ins.vibratoDepth = 6;
    ins.vibratoRate = 9;
    return ins;
}

namespace {

// Pads sit behind the tune: their filter closes to about two thirds of the cutoff a song asks,
// so their upper partials leave the presence band (about 1 to 3 kHz) to the lead.
double darker(double cutoff) {
    return cutoff * 0.65;
}

// A sustained tone, lengthened to an exact size (when asked) by repeating its loop in front.
xmw::Instrument padFrom(const Target& t, const PadLook& look, Tone tone) {
    const int lead = look.frames - static_cast<int>(tone.wave.size());
    if (look.frames > 0 && lead > 0) {
        Wave w(static_cast<std::size_t>(lead));
        for (int k = 0; k < lead; ++k) {
            const int back = tone.loopLength - 1 - ((lead - 1 - k) % tone.loopLength);
            w[static_cast<std::size_t>(k)] =
                tone.wave[static_cast<std::size_t>(tone.loopStart + back)];
        }
        w.insert(w.end(), tone.wave.begin(), tone.wave.end());
        tone.wave = std::move(w);
        tone.loopStart += lead;
    }
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, padPeak),
                                       look.name);
    ins.volume = envelope(adsr(look.attack, look.attack, look.sustain), t.tps);
    ins.fadeout = fadeoutFor(look.release, t.tps);
    return ins;
}

} // namespace

xmw::Instrument pad(const Target& t, const PadLook& look, Rng& rng) {
    ToneSpec s;
    s.period = look.period;
    s.loopCycles = look.loopCycles;
    s.voices = look.voices;
    s.spreadCents = look.spread;
    s.shape = look.shape;
    s.partials = look.partials;
    s.cutoff = darker(look.cutoff);
    return padFrom(t, look, makeTone(s, rng));
}

std::vector<double> choirPartials() {
    // "Ah" formants for a voice around C-4: about 700, 1200 and 2600 Hz.
    std::vector<double> out;
    for (int h = 1; h <= 24; ++h) {
        auto bump = [&](double centre, double width) {
            const double d = (h - centre) / width;
            return dm::exp(-d * d);
        };
        out.push_back(
            (bump(2.7, 1.0) + 0.7 * bump(4.6, 1.4) + 0.25 * bump(10.0, 2.5) + 0.3 * (h == 1)) /
            std::sqrt(static_cast<double>(h)));
    }
    return out;
}

xmw::Instrument choir(const Target& t, const PadLook& look, Rng& rng) {
    ToneSpec s;
    s.period = look.period;
    s.loopCycles = look.loopCycles;
    s.voices = look.voices;
    s.spreadCents = look.spread;
    s.shape = Shape::Custom;
    s.partials = choirPartials();
    return padFrom(t, look, makeTone(s, rng));
}

namespace {

ToneSpec chordSpec(ChordKind kind) {
    ToneSpec s;
    switch (kind) {
    case ChordKind::Major:
        s.tones = {{4, 1.0}, {5, 0.85}, {6, 0.8}, {8, 0.5}};
        s.pitchMultiple = 4;
        break;
    case ChordKind::Minor:
        s.tones = {{10, 1.0}, {12, 0.85}, {15, 0.8}, {20, 0.5}};
        s.pitchMultiple = 10;
        break;
    case ChordKind::Minor7:
        s.tones = {{10, 1.0}, {12, 0.8}, {15, 0.75}, {18, 0.6}};
        s.pitchMultiple = 10;
        break;
    case ChordKind::Major7:
        s.tones = {{8, 1.0}, {10, 0.8}, {12, 0.75}, {15, 0.55}};
        s.pitchMultiple = 8;
        break;
    case ChordKind::Sus4:
        s.tones = {{6, 1.0}, {8, 0.85}, {9, 0.8}, {12, 0.5}};
        s.pitchMultiple = 6;
        break;
    case ChordKind::Dominant7:
        s.tones = {{4, 1.0}, {5, 0.85}, {6, 0.8}, {7, 0.6}};
        s.pitchMultiple = 4;
        break;
    }
    return s;
}

} // namespace

xmw::Instrument chordPad(const Target& t, const PadLook& look, ChordKind kind, Rng& rng) {
    ToneSpec s = chordSpec(kind);
    s.period = look.period * s.pitchMultiple;
    s.loopCycles = look.loopCycles;
    s.voices = look.voices;
    s.spreadCents = look.spread;
    s.shape = look.shape;
    s.partials = look.partials;
    s.cutoff = darker(look.cutoff);
    return padFrom(t, look, makeTone(s, rng));
}

xmw::Instrument keysChord(const Target& t, const PadLook& look, ChordKind kind, double decay,
                          Rng& rng) {
    ToneSpec s = chordSpec(kind);
    s.period = look.period * s.pitchMultiple;
    s.loopCycles = look.loopCycles;
    s.shape = Shape::Custom;
    s.partials = {1.0, 0.28, 0.1, 0.05};
    xmw::Instrument ins = padFrom(t, look, makeTone(s, rng));
    ins.volume = envelope(strike(decay, 12), t.tps);
    return ins;
}

xmw::Instrument chordStab(const Target& t, const PadLook& look, ChordKind kind, Rng& rng) {
    ToneSpec s = chordSpec(kind);
    s.period = look.period * s.pitchMultiple;
    s.loopCycles = 1;
    s.shape = Shape::Saw;
    s.cutoff = look.cutoff;
    s.attackCutoff = look.cutoff * 5;
    s.attackFrames = look.frames > 0 ? look.frames - s.period : framesAt(look.period, 57, 0.15);
    xmw::Instrument ins = instrumentOf(
        toneSample(makeTone(s, rng), t.amiga, wide(t, look.bits), look.volume, look.name),
        look.name);
    ins.volume = envelope(strike(0.6, 0), t.tps);
    ins.fadeout = fadeoutFor(0.1, t.tps);
    return ins;
}

xmw::Instrument organ(const Target& t, const ToneLook& look, Rng& rng) {
    ToneSpec s;
    // Drawbars over a base an octave below the note: 16', 8', 5⅓', 4', 2⅔', 2'.
    s.period = look.period * 2;
    s.pitchMultiple = 2;
    if (look.cycles > 1) {
        // A celeste rank beside the first, one cycle sharper over the loop: the pipes or reeds
        // beat slowly against each other.
        s.period = look.period * 2 * look.cycles;
        s.tones = {{look.cycles, 1.0}, {look.cycles + 1, 0.6}};
        s.pitchMultiple = 2 * look.cycles;
    }
    s.shape = Shape::Custom;
    s.partials = {0.45, 1.0, 0.55, 0.5, 0.0, 0.3, 0.0, 0.25};
    Tone tone = makeTone(s, rng);
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, compingPeak),
                                       look.name);
    held(ins, t, 0.006, 0.08);
    return ins;
}

xmw::Instrument electricPiano(const Target& t, const ToneLook& look, double decay) {
    Tone tone = fmTone(look.period, 1, 2.4, 0.5, 0.45, attackOf(look, look.period, 60, 0.4),
                       look.cycles, 0.4);
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, compingPeak),
                                       look.name);
    ins.volume = envelope(strike(decay, 10), t.tps);
    ins.fadeout = fadeoutFor(0.3, t.tps);
    return ins;
}

xmw::Instrument synthPluck(const Target& t, const ToneLook& look, double decay, Rng& rng) {
    ToneSpec s;
    s.period = look.period;
    s.shape = Shape::Saw;
    s.cutoff = 2.5;
    s.attackCutoff = 16; // a soft pluck: the filter opens to the 16th harmonic, not to the top
    s.attackFrames = attackOf(look, s.period * s.loopCycles, 60, 0.18);
    Tone tone = makeTone(s, rng);
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, compingPeak),
                                       look.name);
    ins.volume = envelope(strike(decay), t.tps);
    ins.fadeout = fadeoutFor(0.15, t.tps);
    return ins;
}

namespace {

xmw::Instrument struck(const Target& t, const ToneLook& look, double decay,
                       const std::vector<Partial>& partials, double attackSeconds, double noise,
                       Rng& rng) {
    const double rate = look.period * pitchHz(64);
    Tone tone =
        struckTone(look.period, partials, rate, attackOf(look, look.period, 64, attackSeconds),
                   noise, rng, look.cycles, 0.35);
    xmw::Instrument ins = instrumentOf(
        toneSample(tone, t.amiga, wide(t, look.bits), look.volume, look.name), look.name);
    ins.volume = envelope(strike(decay), t.tps);
    ins.fadeout = fadeoutFor(0.4, t.tps);
    return ins;
}

} // namespace

xmw::Instrument bell(const Target& t, const ToneLook& look, double decay, Rng& rng) {
    return struck(t, look, decay,
                  {{1, 1.0, 100},
                   {2, 0.45, 1.2},
                   {2.76, 0.4, 0.6},
                   {3, 0.15, 0.8},
                   {5.4, 0.25, 0.35},
                   {8.93, 0.12, 0.2}},
                  0.7, 0.0, rng);
}

xmw::Instrument musicBox(const Target& t, const ToneLook& look, double decay, Rng& rng) {
    return struck(t, look, decay,
                  {{1, 1.0, 100}, {2, 0.12, 0.5}, {3.9, 0.3, 0.15}, {9.5, 0.12, 0.06}}, 0.25, 0.05,
                  rng);
}

xmw::Instrument piano(const Target& t, const ToneLook& look, int pitch, double decay, Rng& rng) {
    std::vector<Partial> partials;
    for (int h = 1; h <= 12; ++h)
        partials.push_back({static_cast<double>(h), (h == 2 ? 0.7 : 1.0) / dm::pow(h, 1.2),
                            h == 1 ? 100.0 : 1.6 / dm::pow(h, 0.9)});
    const double rate = look.period * pitchHz(pitch);
    Tone tone = struckTone(look.period, partials, rate, attackOf(look, look.period, pitch, 0.35),
                           0.12, rng);
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, compingPeak),
                                       look.name);
    ins.volume = envelope(strike(decay, 6), t.tps);
    ins.fadeout = fadeoutFor(0.35, t.tps);
    return ins;
}

xmw::Instrument guitar(const Target& t, const ToneLook& look, double seconds, Rng& rng) {
    const double rate = look.period * pitchHz(52);
    const int frames = look.frames > 0 ? look.frames : static_cast<int>(rate * seconds);
    Tone tone = pluckTone(look.period, frames, 0.55, seconds * 1.4, rate, rng);
    xmw::Instrument ins = instrumentOf(
        toneSample(tone, t.amiga, wide(t, look.bits), look.volume, look.name), look.name);
    held(ins, t, 0.0, 0.12);
    return ins;
}

xmw::Instrument brass(const Target& t, const ToneLook& look, Rng& rng, int voices) {
    ToneSpec s;
    s.period = look.period;
    s.voices = voices;
    s.spreadCents = 4;
    s.loopCycles = cyclesFor(s.spreadCents, s.voices);
    s.shape = Shape::Saw;
    s.cutoff = 6; // mellow, as horns played softly: the bite comes from the attack
    s.attackCutoff = 2;
    s.attackFrames = attackOf(look, s.period * s.loopCycles, 60, 0.12);
    Tone tone = makeTone(s, rng);
    xmw::Instrument ins = instrumentOf(toneSample(tone, t.amiga, wide(t, look.bits), look.volume,
                                                  look.name, xmw::Loop::Forward, leadPeak),
                                       look.name);
    ins.volume = envelope(adsr(0.05, 0.3, 50), t.tps);
    ins.fadeout = fadeoutFor(0.2, t.tps);
    ins.vibratoType = 0;
    ins.vibratoSweep = static_cast<std::uint8_t>(std::min(255.0, t.tps * 0.6));
    ins.vibratoDepth = 3;
    ins.vibratoRate = 8;
    return ins;
}

xmw::Instrument strings(const Target& t, const PadLook& look, Rng& rng) {
    ToneSpec s;
    s.period = look.period;
    s.loopCycles = look.loopCycles;
    s.voices = look.voices;
    s.spreadCents = look.spread;
    s.shape = Shape::Saw;
    s.cutoff = look.cutoff;
    s.resonance = 0.15;
    xmw::Instrument ins = padFrom(t, look, makeTone(s, rng));
    ins.vibratoType = 0;
    ins.vibratoSweep = static_cast<std::uint8_t>(std::min(255.0, t.tps * 0.8));
    ins.vibratoDepth = 3;
    ins.vibratoRate = 7;
    return ins;
}

} // namespace songgen
