#include "composer/sounds.h"

#include "composer/strum.h"
#include "composer/texture.h"

#include <algorithm>

namespace songgen {

namespace {

// A chip tone's volume shape by the part it plays: leads hold, basses thump, chords fall back.
EnvelopeSpec chipEnvelope(Role role) {
    switch (role) {
    case Role::Lead:
    case Role::Counter: return adsr(0.01, 0.4, 48, 0.0);
    case Role::Bass: return adsr(0.0, 0.25, 44);
    case Role::Chords:
    case Role::Pad: return adsr(0.0, 0.5, 40);
    case Role::Bells: return strike(1.2);
    case Role::Chops:
    case Role::Stabs: return adsr(0.0, 0.2, 32);
    case Role::Texture:
    case Role::Riser: return adsr(0.0, 0.5, 40);
    }
    return adsr(0.0, 0.5, 40);
}

PadLook padLookOf(const ToneLook& look, bool strings) {
    PadLook p;
    p.period = look.period;
    p.loopCycles = strings ? 24 : 32;
    p.voices = 3;
    p.spread = strings ? 10 : 12;
    p.cutoff = strings ? 6 : 7;
    p.attack = strings ? 0.3 : 0.2;
    p.release = 0.6;
    p.volume = look.volume;
    p.name = look.name;
    p.bits = look.bits;
    return p;
}

} // namespace

xmw::Instrument instrumentFor(const Target& t, const Sound& sound, Rng& rng) {
    const ToneLook& look = sound.look;
    xmw::Instrument ins;
    switch (sound.timbre) {
    case Timbre::Square: ins = chipTone(t, look, Shape::Square, chipEnvelope(sound.role)); break;
    case Timbre::Pulse: ins = chipTone(t, look, Shape::Pulse, chipEnvelope(sound.role)); break;
    case Timbre::Triangle:
        ins = chipTone(t, look, Shape::Triangle, chipEnvelope(sound.role));
        break;
    case Timbre::Saw: ins = sawLead(t, look, 3, 9, 6 * sound.decay, rng); break;
    case Timbre::Flute: ins = fluteLead(t, look, rng); break;
    case Timbre::MusicBox: ins = musicBox(t, look, sound.decay, rng); break;
    case Timbre::Bell: ins = bell(t, look, sound.decay, rng); break;
    case Timbre::EPiano: ins = electricPiano(t, look, sound.decay); break;
    case Timbre::Pluck: ins = synthPluck(t, look, sound.decay, rng); break;
    case Timbre::SynthBass: ins = synthBass(t, look, 5, 0.25, 0.8, rng); break;
    case Timbre::SubBass: ins = subBass(t, look); break;
    case Timbre::Finger: ins = fingerBass(t, look, sound.decay, rng); break;
    case Timbre::Pad: ins = pad(t, padLookOf(look, false), rng); break;
    case Timbre::Strings: ins = strings(t, padLookOf(look, true), rng); break;
    case Timbre::Strum: ins = strummedChord(t, look, sound.chord, sound.decay, rng); break;
    case Timbre::Mandolin: ins = mandolin(t, look, sound.decay, rng); break;
    case Timbre::Organ: ins = organ(t, look, rng); break;
    case Timbre::Brass:
        ins = brass(t, look, rng, std::clamp(static_cast<int>(sound.decay), 1, 2));
        break;
    case Timbre::PulseLead: ins = pulseLead(t, look, sound.decay, rng); break;
    case Timbre::Muted: ins = mutedGuitar(t, look, sound.decay, rng); break;
    case Timbre::Vinyl: ins = vinylCrackle(t, look, rng); break;
    case Timbre::Riser: ins = reverseCymbal(t, look, rng); break;
    }
    if (sound.vibratoDepth > 0) {
        ins.vibratoDepth = sound.vibratoDepth;
        ins.vibratoRate = sound.vibratoRate;
    }
    return panned(ins, sound.panning);
}

KitInstruments addDrums(Song& song, const Target& t, const DrumSounds& d, std::uint64_t seed) {
    Rng r(seed);
    KitInstruments k;
    k.kick = addInstrument(song, drum(t, kickWave(t.drumRate, d.kick, r), d.kickVolume, "kick"));
    k.snare = addInstrument(
        song, panned(drum(t, snareWave(t.drumRate, d.snare, r), d.snareVolume, "snare"), 116));
    if (d.shaker > 0) {
        k.hat = addInstrument(
            song, panned(drum(t, shakerWave(t.drumRate, d.shaker, r), d.hatVolume, "shaker"), 176));
    } else {
        k.hat = addInstrument(song, panned(drum(t, hatWave(t.drumRate, d.hatDecay, d.hatMetal, r),
                                                d.hatVolume, "hat"),
                                           156));
    }
    if (d.tambourineVolume > 0) {
        // Jingles over a shaken skin: a long shake with a little metal.
        Wave tambourine = shakerWave(t.drumRate, 0.15, r);
        mixInto(tambourine, cowbellWave(t.drumRate, 0.05), 0.15);
        k.tambourine =
            addInstrument(song, panned(drum(t, tambourine, d.tambourineVolume, "tambourine"), 196));
    }
    if (d.clapVolume > 0)
        k.clap = addInstrument(
            song, panned(drum(t, clapWave(t.drumRate, 0.12, r), d.clapVolume, "claps"), 100));
    if (d.crashFrames > 0) {
        auto make = [t, seed](std::uint32_t frames) {
            Rng cr(seed + 1);
            SampleSpec spec;
            spec.sixteenBit = t.drums16;
            spec.tuning = tuneForRate(t.drumRate, t.amiga);
            spec.volume = 40;
            spec.panning = 160;
            spec.name = "crash";
            return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), 0.6, 0.0, cr), spec);
        };
        k.crash =
            addElastic(song, instrumentOf(make(d.crashFrames), "crash"), 0, make, d.crashFrames);
    }
    return k;
}

} // namespace songgen
