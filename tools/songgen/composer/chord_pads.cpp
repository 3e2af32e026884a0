/*
 * Builds minor, major and suspended-fourth pad chords as three instruments, each from its own
 * seed. When the sound gives an elastic length, the chord is also handed over as a builder that
 * remakes it at any requested frame count, with its loop sized in whole chord cycles; otherwise it
 * is added at its fixed length.
 */
#include "composer/chord_pads.h"

#include <algorithm>

namespace songgen {

namespace {

PadLook chordPadLook(const Sound& sound) {
    PadLook p;
    p.period = sound.look.period;
    p.voices = 3;
    p.spread = 10;
    p.cutoff = 7;
    // A negative attack in the look takes 0.25.
    p.attack = sound.look.attack >= 0 ? sound.look.attack : 0.25;
    p.release = 0.9;
    p.volume = sound.look.volume;
    p.bits = sound.look.bits;
    p.name = sound.look.name;
    return p;
}

// The loop holds whole cycles of every tone of the chord: a multiple of the period that the
// chord's intervals divide.
int cycleMultiple(ChordKind kind) {
    switch (kind) {
    case ChordKind::Minor: return 10;
    case ChordKind::Major: return 4;
    default: return 6;
    }
}

xmw::Instrument chordOfLength(const Target& t, PadLook look, ChordKind kind, std::uint64_t seed,
                              std::uint32_t frames) {
    Rng r(seed);
    if (frames > 0) {
        // The loop holds as many whole chord cycles as fit, never fewer than one: period 100, 4000
        // frames, minor gives 4000 / 1000 = 4.
        look.loopCycles =
            std::max(1, static_cast<int>(frames) / (look.period * cycleMultiple(kind)));
        look.frames = static_cast<int>(frames);
    }
    // The centre panning here is replaced by the sound's own on the sample, both here and in the
    // rebuilt samples.
    return panned(chordPad(t, look, kind, r), 128);
}

} // namespace

ChordSamples addChordPads(Song& song, const Target& t, const Sound& sound, std::uint64_t seed) {
    ChordSamples set;
    const PadLook base = chordPadLook(sound);
    const std::pair<ChordKind, const char*> kinds[] = {
        {ChordKind::Minor, "minor"}, {ChordKind::Major, "major"}, {ChordKind::Sus4, "sus4"}};
    int k = 0;
    for (const auto& [kind, suffix] : kinds) {
        PadLook look = base;
        look.name = base.name + " " + suffix;
        // Kinds take seed, seed + 1, seed + 2; each rebuild reuses its kind's seed, so every
        // length tried gives the same chord.
        const std::uint64_t s = seed + static_cast<std::uint64_t>(k++);
        const std::uint32_t frames = sound.elasticFrames;
        xmw::Instrument ins = chordOfLength(t, look, kind, s, frames);
        ins.samples[0].panning = static_cast<std::uint8_t>(sound.panning);
        int index = 0;
        if (frames > 0) {
            const int pan = sound.panning;
            const ChordKind chord = kind; // a structured binding cannot be captured everywhere
            index = addElastic(
                song, ins, 0,
                [t, look, chord, s, pan](std::uint32_t n) {
                    xmw::Sample sample = chordOfLength(t, look, chord, s, n).samples[0];
                    sample.panning = static_cast<std::uint8_t>(pan);
                    return sample;
                },
                frames, sound.elasticWeight);
        } else {
            index = addInstrument(song, ins);
        }
        // Each index goes to its kind's slot only; the set's seventh-chord slots stay as default.
        if (kind == ChordKind::Minor) set.minor = index;
        if (kind == ChordKind::Major) set.major = index;
        if (kind == ChordKind::Sus4) set.sus4 = index;
    }
    return set;
}

} // namespace songgen
