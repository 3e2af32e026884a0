/*
 * Synthesises plucked-string instruments and writes strummed chord parts. Each instrument derives
 * the cycle length of a root pitch from a sample rate, renders the strings with strumTone or
 * pluckTone, and packs the tone into one unlooped sample, taking frames, bit depth, volume and
 * name from the ToneLook. strumChords writes hits through chordHits, then marks the off-beat ones
 * with a sample offset.
 */
#include "composer/strum.h"

#include "dmath.h"
#include "synth.h"
#include "tones.h"

namespace songgen {

namespace {

// Six strings from the root: root, fifth, octave, the chord's colour, fifth and octave above.
std::vector<int> shapeOf(ChordKind kind) {
    // Offsets in semitones above the root. Kinds differ only in the third and fourth strings, e.g.
    // Minor7 puts 10 and 15 where Major has 12 and 16.
    switch (kind) {
    case ChordKind::Major: return {0, 7, 12, 16, 19, 24};
    case ChordKind::Minor: return {0, 7, 12, 15, 19, 24};
    case ChordKind::Minor7: return {0, 7, 10, 15, 19, 24};
    case ChordKind::Major7: return {0, 7, 11, 16, 19, 24};
    case ChordKind::Sus4: return {0, 7, 12, 17, 19, 24};
    case ChordKind::Dominant7: return {0, 7, 10, 16, 19, 24};
    }
    // Reached only for a value outside the listed kinds, which gets the major shape.
    return {0, 7, 12, 16, 19, 24};
}

// Plucked strings are sampled at one rate, whatever the song's drums use.
constexpr double stringRate = 16726.0;

} // namespace

xmw::Instrument strummedChord(const Target& t, const ToneLook& look, ChordKind kind, double decay,
                              Rng& rng) {
    const int root = 38; // the guitar's low D string
    // Frames per cycle at stringRate; the rate passed below is rebuilt from this period, so the
    // two agree on the root's pitch.
    const double period = exactPeriod(stringRate / pitchHz(root));
    const int frames = look.frames > 0 ? look.frames : 7000;
    const Tone tone =
        strumTone(period, shapeOf(kind), 180, frames, 0.6, decay, period * pitchHz(root), rng);
    // A nonzero look.bits picks the depth (16 gives 16-bit, any other value 8-bit); 0 falls back
    // to the target's.
    const bool sixteen = look.bits ? look.bits == 16 : t.sixteenBit;
    return instrumentOf(
        toneSample(tone, t.amiga, sixteen, look.volume, look.name, xmw::Loop::None, look.peak),
        look.name);
}

xmw::Instrument mandolin(const Target& t, const ToneLook& look, double decay, Rng& rng) {
    const int root = 67;
    const double period = exactPeriod(stringRate / pitchHz(root));
    const double rate = period * pitchHz(root);
    const int frames = look.frames > 0 ? look.frames : 6000;
    Tone a = pluckTone(static_cast<int>(dm::round(period)), frames, 0.7, decay, rate, rng);
    // A second string with a period 0.3% longer, so a few cents flat, is mixed into the first with
    // factor 0.8; a.period is then set to the unrounded period, since pluckTone was given only the
    // rounded one.
    const Tone b = strumTone(period * 1.003, {0}, 0, frames, 0.7, decay, rate, rng);
    mixInto(a.wave, b.wave, 0.8);
    a.period = period;
    const bool sixteen = look.bits ? look.bits == 16 : t.sixteenBit;
    return instrumentOf(
        toneSample(a, t.amiga, sixteen, look.volume, look.name, xmw::Loop::None, look.peak),
        look.name);
}

xmw::Instrument mutedGuitar(const Target& t, const ToneLook& look, double decay, Rng& rng) {
    const int root = 57;
    // Unlike the other strings, this one is sampled at the target's drum rate.
    const double rate = t.drumRate;
    const double period = exactPeriod(rate / pitchHz(root));
    const int frames = look.frames > 0 ? look.frames : 1500;
    const Tone tone =
        strumTone(period, {0, 7}, 40, frames, 0.8, decay, period * pitchHz(root), rng);
    const bool sixteen = look.bits ? look.bits == 16 : t.sixteenBit;
    return instrumentOf(
        toneSample(tone, t.amiga, sixteen, look.volume, look.name, xmw::Loop::None, look.peak),
        look.name);
}

void strumChords(Writer& w, int channel, const ChordSamples& set, const Harmony& h, const Grid& g,
                 int low, const std::string& rhythm, int volume) {
    chordHits(w, channel, set, h, g, low, rhythm, volume);
    // Up-strums are the hits half a beat in: with 4 rows per beat, rows 2, 6, 10 and so on. With 1
    // row per beat half is 1, but r % 1 is never 1, so no hit is offset. A hit that already
    // carries an effect keeps it.
    const int half = std::max(1, g.rowsPerBeat / 2);
    for (int r = 0; r < w.rows(); ++r)
        if (w.hasNote(r, channel) && r % g.rowsPerBeat == half && !w.hasEffect(r, channel))
            w.effect(r, channel, fx::Offset, 0x08);
}

} // namespace songgen
