#include "composer/sounds.h"

#include "composer/nylon.h"
#include "composer/reed.h"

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
    case Role::Solo: return adsr(0.01, 0.4, 48, 0.0);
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
    case Timbre::Piano: ins = piano(t, look, sound.pitch, sound.decay, rng); break;
    case Timbre::Reed: ins = reed(t, look, rng); break;
    case Timbre::Nylon: ins = nylonGuitar(t, look, rng); break;
    case Timbre::Organ: ins = organ(t, look, rng); break;
    case Timbre::SoftPad: {
        PadLook p = padLookOf(look, false);
        p.loopCycles = 1;
        p.voices = 1;
        p.cutoff = 4;
        p.shape = Shape::Triangle;
        p.attack = 0.8;
        p.release = 1.2;
        ins = pad(t, p, rng);
        break;
    }
    }
    return panned(ins, sound.panning);
}

KitInstruments addDrums(Song& song, const Target& t, const DrumSounds& d, std::uint64_t seed) {
    Rng r(seed);
    KitInstruments k;
    if (d.oneInstrument) {
        xmw::Instrument kit =
            drumKit(t,
                    {kickWave(t.drumRate, d.kick, r), snareWave(t.drumRate, d.snare, r),
                     hatWave(t.drumRate, d.hatDecay, d.hatMetal, r)},
                    {49, 51, 55}, d.kitVolume, "kit");
        kit.samples[1].panning = 112;
        kit.samples[2].panning = 176;
        k.kick = k.snare = k.hat = addInstrument(song, kit);
        k.kickPitch = 48;
        k.snarePitch = 50;
        k.hatPitch = 54;
        return k;
    }
    k.kick = addInstrument(song, drum(t, kickWave(t.drumRate, d.kick, r), d.kickVolume, "kick"));
    k.snare = addInstrument(
        song,
        d.rimSnare
            ? panned(drum(t, rimWave(t.drumRate, r), d.snareVolume, "rim"), 90)
            : panned(drum(t, snareWave(t.drumRate, d.snare, r), d.snareVolume, "snare"), 116));
    k.hat = addInstrument(
        song,
        d.shaker
            ? panned(drum(t, shakerWave(t.drumRate, d.hatDecay, r), d.hatVolume, "shaker"), 180)
            : panned(drum(t, hatWave(t.drumRate, d.hatDecay, d.hatMetal, r), d.hatVolume, "hat"),
                     156));
    if (d.handDrumHz > 0)
        k.hand = addInstrument(song, drum(t, tomWave(t.drumRate, d.handDrumHz, d.handDrumDecay, r),
                                          d.handDrumVolume, "bongo"));
    if (d.crashFrames > 0) {
        auto make = [t, seed, d](std::uint32_t frames) {
            Rng cr(seed + 1);
            SampleSpec spec;
            spec.sixteenBit = t.drums16;
            spec.tuning = tuneForRate(t.drumRate, t.amiga);
            spec.volume = d.crashVolume;
            spec.panning = static_cast<std::uint8_t>(d.crashPanning);
            spec.name = "crash";
            return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), d.crashBrightness,
                                       d.crashBell, cr),
                            spec);
        };
        k.crash =
            addElastic(song, instrumentOf(make(d.crashFrames), "crash"), 0, make, d.crashFrames);
    }
    return k;
}

} // namespace songgen
