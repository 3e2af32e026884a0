#pragma once
// Ready-made instruments: drums, basses, leads, pads, keys, plucks and bells, each a synthesised
// sample with the envelopes, fadeout and vibrato that suit it.
#include "drum_sounds.h"
#include "instrument.h"
#include "tones.h"

#include <cstdint>
#include <string>
#include <vector>

namespace songgen {

struct Target {
    bool amiga = false;
    double tps = 50;         // ticks per second of the song
    bool sixteenBit = true;  // pitched samples
    double drumRate = 22050; // frames per second of drum samples
    bool drums16 = false;
};
Target targetFor(int bpm, bool amiga, bool sixteenBit, double drumRate = 22050,
                 bool drums16 = false);

// A one-shot drum sample on every note, played at drumRate on C-4.
xmw::Instrument drum(const Target& t, const Wave& w, std::uint8_t volume, const std::string& name);
// Several drums on one instrument: drum k from XM note firstNotes[k] up, each at drumRate on
// its first note.
xmw::Instrument drumKit(const Target& t, const std::vector<Wave>& waves,
                        const std::vector<int>& firstNotes, std::uint8_t volume,
                        const std::string& name);

struct ToneLook {
    int period = 64; // frames per cycle
    std::uint8_t volume = 48;
    std::string name;
    int bits = 0;       // 8 or 16; 0 takes the target's
    double attack = -1; // seconds of changing sound before the loop; negative: the preset's own
    int frames = 0;     // exact sample length, the attack taking what the loop leaves; 0: free
    int loop = 2048;    // most frames a lead's slowly beating loop may take; too few: one cycle
    // Cycles in the loop of a tone that moves while it is held: a vibraphone's or bell's slow
    // beat, an electric piano's tremolo, an organ's celeste rank, a chip pulse's moving width.
    // 1: the loop holds one unchanging cycle.
    int cycles = 1;
    double peak =
        1.0; // of full scale: where the sample sits in the mix whatever volume a note asks
};

// Basses.
xmw::Instrument subBass(const Target& t, const ToneLook& look);
xmw::Instrument synthBass(const Target& t, const ToneLook& look, double cutoff, double resonance,
                          double pluck, Rng& rng);
// A resonant saw whose filter closes over `sweepSeconds` before the loop: start a note later in
// the sample (effect 9) for a darker note; slides keep the filter moving.
xmw::Instrument acidBass(const Target& t, const ToneLook& look, double sweepSeconds, Rng& rng);
xmw::Instrument fingerBass(const Target& t, const ToneLook& look, double decay, Rng& rng);
xmw::Instrument chipTone(const Target& t, const ToneLook& look, Shape shape,
                         const EnvelopeSpec& env);

// Leads.
xmw::Instrument sawLead(const Target& t, const ToneLook& look, int voices, double spread,
                        double cutoff, Rng& rng);
xmw::Instrument pulseLead(const Target& t, const ToneLook& look, double width, Rng& rng);
xmw::Instrument fluteLead(const Target& t, const ToneLook& look, Rng& rng);

// Pads.
struct PadLook {
    int period = 96;
    int loopCycles = 96;
    int voices = 5;
    double spread = 12;
    double cutoff = 8;
    Shape shape = Shape::Saw;
    std::vector<double> partials; // for Shape::Custom
    double attack = 0.4, release = 0.8;
    int sustain = 56;
    std::uint8_t volume = 40;
    std::string name;
    int bits = 0;
    int frames = 0; // exact sample length; the wave before the loop repeats it
};
xmw::Instrument pad(const Target& t, const PadLook& look, Rng& rng);
// Harmonic weights of a sung "ah" around C-4, for Shape::Custom.
std::vector<double> choirPartials();
xmw::Instrument choir(const Target& t, const PadLook& look, Rng& rng);
// A just-intonation chord in one sample (major, minor or minor-seventh), played on its root.
enum class ChordKind { Major, Minor, Minor7, Major7, Sus4, Dominant7 };
xmw::Instrument chordPad(const Target& t, const PadLook& look, ChordKind kind, Rng& rng);
// Chord samples with the partials of an electric piano and a struck envelope.
xmw::Instrument keysChord(const Target& t, const PadLook& look, ChordKind kind, double decay,
                          Rng& rng);
// A chord stab: saw chord, its filter closing fast.
xmw::Instrument chordStab(const Target& t, const PadLook& look, ChordKind kind, Rng& rng);
xmw::Instrument organ(const Target& t, const ToneLook& look, Rng& rng);

// Keys, plucks and mallets.
xmw::Instrument electricPiano(const Target& t, const ToneLook& look, double decay);
xmw::Instrument synthPluck(const Target& t, const ToneLook& look, double decay, Rng& rng);
xmw::Instrument bell(const Target& t, const ToneLook& look, double decay, Rng& rng);
xmw::Instrument musicBox(const Target& t, const ToneLook& look, double decay, Rng& rng);
// A piano-like struck string: whole partials fading faster the higher they are, a hammer tick.
xmw::Instrument piano(const Target& t, const ToneLook& look, int pitch, double decay, Rng& rng);
xmw::Instrument guitar(const Target& t, const ToneLook& look, double seconds, Rng& rng);
xmw::Instrument brass(const Target& t, const ToneLook& look, Rng& rng, int voices = 2);
xmw::Instrument strings(const Target& t, const PadLook& look, Rng& rng);

} // namespace songgen
