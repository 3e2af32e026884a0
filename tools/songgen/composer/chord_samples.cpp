#include "composer/chord_samples.h"

#include "instrument.h"
#include "presets.h"

#include <algorithm>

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
        // A choir's "ah", three voices wide.
        p.voices = 3;
        p.spread = 9;
        p.shape = Shape::Custom;
        p.partials = choirPartials();
        p.attack = 0.6;
        p.release = 1.2;
    }
    return p;
}

xmw::Instrument chordInstrument(const Target& t, const Sound& sound, PadLook look, ChordKind kind,
                                Rng& rng) {
    xmw::Instrument ins =
        sound.timbre == Timbre::Stab ? chordStab(t, look, kind, rng) : chordPad(t, look, kind, rng);
    if (sound.sway) {
        // A slow sway from side to side, looping.
        EnvelopeSpec sway;
        sway.points = {{0.0, 32}, {2.0, 44}, {4.0, 20}, {6.0, 32}};
        sway.loopStart = 0;
        sway.loopEnd = 3;
        ins.panning = envelope(sway, t.tps);
    }
    return panned(ins, sound.panning);
}

} // namespace

ChordSamples addChordSamples(Song& song, const Target& t, const Sound& sound, Rng& rng) {
    ChordSamples set;
    auto make = [&](ChordKind kind, const char* suffix, std::uint64_t seed) {
        PadLook look = chordLookOf(sound);
        look.name = sound.look.name + suffix;
        if (sound.elasticFrames == 0)
            return addInstrument(song, chordInstrument(t, sound, look, kind, rng));
        // As long as the bytes allow: the loop holds as many base cycles as fit.
        // Just-intonation chords repeat after 10 base cycles (minor) or 4 (major).
        const int multiple = kind == ChordKind::Minor ? 10 : 4;
        auto sized = [t, sound, look, kind, seed, multiple](std::uint32_t frames) {
            PadLook l = look;
            l.loopCycles = std::max(1, static_cast<int>(frames) / (l.period * multiple));
            l.frames = static_cast<int>(frames);
            Rng r(seed);
            return chordInstrument(t, sound, l, kind, r).samples[0];
        };
        PadLook first = look;
        first.loopCycles =
            std::max(1, static_cast<int>(sound.elasticFrames) / (look.period * multiple));
        first.frames = static_cast<int>(sound.elasticFrames);
        Rng r(seed);
        return addElastic(song, chordInstrument(t, sound, first, kind, r), 0, sized,
                          sound.elasticFrames, sound.elasticWeight);
    };
    // Elastic chords are rebuilt from their own seed at every length the sizing tries.
    const auto seed = static_cast<std::uint64_t>(sound.elasticFrames ? rng.below(1 << 30) : 0);
    set.minor7 = set.minor = make(ChordKind::Minor, " minor", seed);
    set.major7 = set.major = make(ChordKind::Major, " major", seed + 1);
    return set;
}

} // namespace songgen
