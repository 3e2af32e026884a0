#include "composer/reed.h"

#include "instrument.h"
#include "tones.h"

namespace songgen {

xmw::Instrument reed(const Target& t, const ToneLook& look, Rng& rng) {
    // Odd partials a little stronger than their even neighbours, the attack darker than the
    // held tone, as breath opens the reed.
    ToneSpec spec;
    spec.period = look.period;
    spec.shape = Shape::Custom;
    spec.partials = {1.0, 0.5, 0.55, 0.3, 0.32, 0.18, 0.16, 0.08, 0.07, 0.04};
    spec.cutoff = 7;
    spec.attackCutoff = 2;
    spec.attackFrames = framesAt(look.period, 55, 0.05);
    Tone tone = makeTone(spec, rng);
    const bool sixteenBit = look.bits == 0 ? t.sixteenBit : look.bits == 16;
    xmw::Instrument ins =
        instrumentOf(toneSample(tone, t.amiga, sixteenBit, look.volume, look.name), look.name);
    ins.volume = envelope(adsr(0.03, 0.3, 50), t.tps);
    ins.fadeout = fadeoutFor(0.12, t.tps);
    ins.vibratoDepth = 4;
    ins.vibratoRate = 9;
    ins.vibratoSweep = 25;
    return ins;
}

} // namespace songgen
