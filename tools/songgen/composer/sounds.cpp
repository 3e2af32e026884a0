#include "composer/sounds.h"

#include "composer/gated_snare.h"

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
    case Role::Arp: return strike(0.3);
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
    if (look.attack >= 0) p.attack = look.attack; // a pad that speaks at once: a soft lead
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
    case Timbre::ChordPad: // built as three chord samples (chord_pads.h); alone, its minor chord
        ins = chordPad(t, padLookOf(look, false), ChordKind::Minor, rng);
        break;
    }
    return panned(ins, sound.panning);
}

KitInstruments addDrums(Song& song, const Target& t, const DrumSounds& d, std::uint64_t seed) {
    Rng r(seed);
    KitInstruments k;
    if (d.oneInstrument) {
        const Wave kick = kickWave(t.drumRate, d.kick, r);
        const Wave snare = snareWave(t.drumRate, d.snare, r);
        const Wave hat = hatWave(t.drumRate, d.hatDecay, d.hatMetal, r);
        const Wave open = hatWave(t.drumRate, d.hatDecay * 3, d.hatMetal, r);
        xmw::Instrument kit = drumKit(t, {kick, snare, hat, open}, {49, 51, 54, 58}, 64, "kit");
        kit.samples[1].panning = 116;
        kit.samples[2].panning = 176;
        kit.samples[3].panning = 160;
        k.kick = k.snare = k.hat = k.open = addInstrument(song, kit);
        k.kickPitch = 48;
        k.snarePitch = 50;
        k.hatPitch = 53;
        k.openPitch = 57;
    } else {
        k.kick =
            addInstrument(song, drum(t, kickWave(t.drumRate, d.kick, r), d.kickVolume, "kick"));
        k.snare =
            addInstrument(song, panned(drum(t,
                                            d.gatedSnare ? gatedSnareWave(t.drumRate, d.snare, r)
                                                         : snareWave(t.drumRate, d.snare, r),
                                            d.snareVolume, "snare"),
                                       116));
        k.hat = addInstrument(song, panned(drum(t, hatWave(t.drumRate, d.hatDecay, d.hatMetal, r),
                                                d.hatVolume, "hat"),
                                           156));
        if (d.toms)
            k.tom = addInstrument(
                song, panned(drum(t, tomWave(t.drumRate, d.tomHz, d.tomDecay, r), 50, "tom"), 150));
    }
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
