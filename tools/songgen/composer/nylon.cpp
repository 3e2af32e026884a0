/*
 * Builds a plucked-string instrument from a single strummed string at pitch 52, tuned against a
 * 16726 Hz rate, with no loop. A `look.bits` of 0 follows the target's bit depth. The envelope
 * stays at 64, so the note lasts as long as its sample and then fades over 0.2 seconds once
 * released.
 */
#include "composer/nylon.h"

#include "instrument.h"
#include "synth.h"
#include "tones.h"

namespace songgen {

xmw::Instrument nylonGuitar(const Target& t, const ToneLook& look, Rng& rng) {
    const int frames = look.frames > 0 ? look.frames : 2400;
    const double period = exactPeriod(16726.0 / pitchHz(52));
    const Tone tone = strumTone(period, {0}, 0, frames, 0.35, 1.6, period * pitchHz(52), rng);
    const bool sixteenBit = look.bits == 0 ? t.sixteenBit : look.bits == 16;
    xmw::Instrument ins = instrumentOf(
        toneSample(tone, t.amiga, sixteenBit, look.volume, look.name, xmw::Loop::None), look.name);
    ins.volume = envelope(adsr(0.0, 0.0, 64), t.tps);
    ins.fadeout = fadeoutFor(0.2, t.tps);
    return ins;
}

} // namespace songgen
