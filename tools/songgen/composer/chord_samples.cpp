#include "composer/chord_samples.h"

#include "presets.h"

namespace songgen {

namespace {

PadLook chordLookOf(const Sound& sound) {
    PadLook p;
    p.period = sound.look.period;
    p.volume = sound.look.volume;
    p.bits = sound.look.bits;
    p.frames = sound.look.frames;
    if (sound.timbre == Timbre::Stab) {
        p.cutoff = 3;
    } else {
        p.voices = 3;
        p.spread = 10;
        p.cutoff = 6;
        p.attack = 0.4;
        p.release = 1.0;
    }
    return p;
}

} // namespace

ChordSamples addChordSamples(Song& song, const Target& t, const Sound& sound, Rng& rng) {
    PadLook look = chordLookOf(sound);
    ChordSamples set;
    auto make = [&](ChordKind kind, const char* suffix) {
        look.name = sound.look.name + suffix;
        const xmw::Instrument ins = sound.timbre == Timbre::Stab ? chordStab(t, look, kind, rng)
                                                                 : chordPad(t, look, kind, rng);
        return addInstrument(song, panned(ins, sound.panning));
    };
    set.minor7 = set.minor = make(ChordKind::Minor, " minor");
    set.major7 = set.major = make(ChordKind::Major, " major");
    return set;
}

} // namespace songgen
