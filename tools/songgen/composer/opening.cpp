/*
 * Builds a saw instrument whose attack section brightens as it plays and then ends in a loop of 64
 * cycles. openUp writes sample offsets so that later notes start further into that attack. openUp
 * only reads notes and adds effects, so it runs after the notes are written.
 */
#include "composer/opening.h"

#include "instrument.h"
#include "tones.h"

#include <vector>

namespace songgen {

xmw::Instrument openingSaw(const Target& t, const ToneLook& look, Rng& rng) {
    const int frames = look.frames > 0 ? look.frames : 8000;
    ToneSpec spec;
    spec.period = look.period;
    spec.shape = Shape::Saw;
    spec.cutoff = 16;
    spec.attackCutoff = 1.5;
    // Two saws a few cents apart, whole cycles over a loop of 64: the held note beats slowly.
    spec.voices = 2;
    spec.spreadCents = 8;
    spec.loopCycles = 64;
    // The attack takes every frame before the loop: with 8000 frames and a period of 100, the loop
    // uses 6400 frames and the attack the first 1600.
    spec.attackFrames = frames - 64 * look.period;
    const Tone tone = makeTone(spec, rng);
    const bool sixteen = look.bits ? look.bits == 16 : t.sixteenBit;
    xmw::Instrument ins = instrumentOf(
        toneSample(tone, t.amiga, sixteen, look.volume, look.name, xmw::Loop::Forward, look.peak),
        look.name);
    ins.volume = envelope(strike(0.35), t.tps);
    return ins;
}

void openUp(Writer& w, int channel) {
    if (channel < 0) return;
    std::vector<int> rows;
    for (int r = 0; r < w.rows(); ++r)
        if (w.hasNote(r, channel) && w.at(r, channel).note != xmw::KeyOff) rows.push_back(r);
    // Example with 10 notes: the offsets run 2, 3, 5 and so on up to 18 (2 + 9·18/10), always
    // staying below 20. Notes that already have an effect keep it.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!w.hasEffect(rows[i], channel))
            w.effect(rows[i], channel, fx::Offset,
                     static_cast<std::uint8_t>(2 + (i * 18) / rows.size()));
}

} // namespace songgen
