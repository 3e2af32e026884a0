/*
 * Turns a style's sound descriptions into instruments, and a song's drum description into kit
 * instruments added to the song. instrumentFor picks a builder by timbre. Chip shapes get an
 * envelope chosen by role, and pad-like timbres get a PadLook derived from the tone look. Role
 * vibrato, the sound's own vibrato and its panning are then applied in that order. addDrums
 * returns the added instruments' indices in KitInstruments; kits that pack several sounds into one
 * instrument point several roles at the same index and tell them apart by pitch.
 */
#include "composer/sounds.h"

#include "composer/chord_keys.h"
#include "composer/gated_snare.h"
#include "composer/noise_drums.h"
#include "composer/noise_kit.h"
#include "composer/nylon.h"
#include "composer/opening.h"
#include "composer/reed.h"
#include "composer/strum.h"
#include "composer/texture.h"

#include <algorithm>

namespace songgen {

namespace {

// A chip tone's volume shape by the part it plays: leads hold, basses thump, chords fall back.
EnvelopeSpec chipEnvelope(Role role) {
    // Each listed Role returns inside the switch; the return after it covers any other value.
    switch (role) {
    case Role::Lead:
    case Role::Counter: return adsr(0.01, 0.4, 48, 0.0);
    case Role::Bass: return adsr(0.0, 0.25, 44);
    case Role::Chords:
    case Role::Pad: return adsr(0.0, 0.5, 40);
    case Role::Bells: return strike(1.2);
    case Role::Chops: return adsr(0.0, 0.3, 48);
    case Role::LeadArp: return strike(0.4);
    case Role::Arp: return strike(0.3);
    case Role::Talker: return adsr(0.0, 0.0, 64);
    case Role::Solo: return adsr(0.01, 0.4, 48, 0.0);
    case Role::GuitarChops:
    case Role::Stabs: return adsr(0.0, 0.2, 32);
    case Role::Texture:
    case Role::Swell:
    case Role::Band: return adsr(0.0, 0.5, 40);
    }
    return adsr(0.0, 0.5, 40);
}

// Strings loop 24 cycles instead of 32, with a smaller spread, a lower cutoff and a slower attack
// than pads; a look.attack of 0 or more overrides either attack.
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
    case Timbre::Saw:
        // With more than one voice sawLead gets 9, otherwise 0, and six times the sound's decay.
        ins = sawLead(t, look, sound.voices, sound.voices > 1 ? 9 : 0, 6 * sound.decay, rng);
        break;
    case Timbre::Flute: ins = fluteLead(t, look, rng); break;
    case Timbre::MusicBox: ins = musicBox(t, look, sound.decay, rng); break;
    case Timbre::Bell: ins = bell(t, look, sound.decay, rng); break;
    case Timbre::EPiano: ins = electricPiano(t, look, sound.decay); break;
    case Timbre::Pluck: ins = synthPluck(t, look, sound.decay, rng); break;
    case Timbre::SynthBass: ins = synthBass(t, look, 5, 0.25, 0.8, rng); break;
    case Timbre::SubBass: ins = subBass(t, look); break;
    case Timbre::Finger: ins = fingerBass(t, look, sound.decay, rng); break;
    case Timbre::Pad: {
        PadLook p = padLookOf(look, false);
        if (look.frames > 0) {
            // A pad in a long sample (elastic): its loop as long as the sample allows.
            p.frames = look.frames;
            // Example: 6010 frames at a period of 40 give 150 loop cycles, because integer
            // division drops the leftover 10 frames.
            p.loopCycles = look.frames / look.period;
        }
        ins = pad(t, p, rng);
        break;
    }
    case Timbre::Strings: ins = strings(t, padLookOf(look, true), rng); break;
    case Timbre::Stab: ins = chordStab(t, padLookOf(look, false), ChordKind::Minor, rng); break;
    case Timbre::ChoirChords:
        ins = chordPad(t, padLookOf(look, false), ChordKind::Minor, rng);
        break;
    case Timbre::Piano: ins = piano(t, look, sound.pitch, sound.decay, rng); break;
    case Timbre::Reed: ins = reed(t, look, rng); break;
    case Timbre::Nylon: ins = nylonGuitar(t, look, rng); break;
    case Timbre::Organ: ins = organ(t, look, rng); break;
    case Timbre::SoftPad: {
        PadLook p = padLookOf(look, false);
        // A single triangle voice looping one cycle has no second voice to beat against, and the
        // long attack and release make it swell in and out.
        p.loopCycles = 1;
        p.voices = 1;
        p.cutoff = 4;
        p.shape = Shape::Triangle;
        p.attack = 0.8;
        p.release = 1.2;
        ins = pad(t, p, rng);
        break;
    }
    case Timbre::ChordPad: // built as three chord samples (chord_pads.h); alone, its minor chord
        ins = chordPad(t, padLookOf(look, false), ChordKind::Minor, rng);
        break;
    case Timbre::Strum: ins = strummedChord(t, look, sound.chord, sound.decay, rng); break;
    case Timbre::Mandolin: ins = mandolin(t, look, sound.decay, rng); break;
    case Timbre::Brass:
        // The decay is cut to an int and clamped, so brass's last argument is always 1 or 2; for
        // example 0.5 gives 1 and 3.7 gives 2.
        ins = brass(t, look, rng, std::clamp(static_cast<int>(sound.decay), 1, 2));
        break;
    case Timbre::PulseLead: ins = pulseLead(t, look, sound.decay, rng); break;
    case Timbre::Muted: ins = mutedGuitar(t, look, sound.decay, rng); break;
    case Timbre::Vinyl: ins = vinylCrackle(t, look, rng); break;
    case Timbre::Riser: ins = reverseCymbal(t, look, rng); break;
    case Timbre::TapePad: // built as three chord samples (tape_pad.h); alone, its minor seventh
        ins = chordPad(t, padLookOf(look, false), ChordKind::Minor7, rng);
        break;
    case Timbre::Opening: ins = openingSaw(t, look, rng); break;
    case Timbre::ChordKeys: ins = chordKeysInstrument(t, sound, rng); break;
    }
    if (sound.role == Role::Talker) {
        // A talker warbles: a square auto-vibrato flips it between two pitches.
        ins.vibratoType = 1;
        ins.vibratoDepth = 10;
        ins.vibratoRate = 32;
    }
    // This runs after the talker's settings, so a sound's own vibrato depth and rate replace them.
    if (sound.vibratoDepth > 0) {
        ins.vibratoDepth = sound.vibratoDepth;
        ins.vibratoRate = sound.vibratoRate;
    }
    // The sound's panning is applied after every other change to the instrument.
    return panned(ins, sound.panning);
}

KitInstruments addDrums(Song& song, const Target& t, const DrumSounds& d, std::uint64_t seed) {
    // A kick-and-noise kit returns here, so it never gets the tambourine, claps, toms, hand drum,
    // cowbell or crash added below.
    if (d.kickAndNoise) return addNoiseKit(song, t, d, seed);
    // One Rng serves every wave that follows, so each wave depends on which sounds were drawn
    // before it.
    Rng r(seed);
    KitInstruments k;
    // The three-sample kit also returns before the extras; its kick, snare and hat are one
    // instrument told apart by pitch.
    if (d.kitOfThree) {
        xmw::Instrument kit =
            drumKit(t,
                    {kickWave(t.drumRate, d.kick, r), snareWave(t.drumRate, d.snare, r),
                     hatWave(t.drumRate, d.hatDecay, d.hatMetal, r)},
                    {49, 51, 55}, d.kitVolume, "kit");
        // In XM, panning 128 is the centre, so the snare sits a little left and the hat to the
        // right.
        kit.samples[1].panning = 112;
        kit.samples[2].panning = 176;
        k.kick = k.snare = k.hat = addInstrument(song, kit);
        k.kickPitch = 48;
        k.snarePitch = 50;
        k.hatPitch = 54;
        return k;
    }
    // Four samples in one instrument: kick, snare, closed hat, and an open hat with three times
    // the hat's decay, played at pitch 57.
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
        if (d.kickFrames > 0) {
            // A kick that rings as long as the bytes left allow.
            auto make = [t, d, seed](std::uint32_t frames) {
                // The kick has its own seed offset, so every rebuild gives the same kick whatever
                // r has drawn. Its decay is tied to the frame count, and the wave is resized to
                // exactly `frames`.
                Rng kr(seed + 2);
                KickSpec spec = d.kick;
                spec.decay = frames / t.drumRate;
                Wave w = kickWave(t.drumRate, spec, kr);
                w.resize(frames, 0.0);
                return drum(t, w, d.kickVolume, "kick").samples[0];
            };
            k.kick =
                addElastic(song, instrumentOf(make(d.kickFrames), "kick"), 0, make, d.kickFrames);
        } else {
            k.kick =
                addInstrument(song, drum(t, kickWave(t.drumRate, d.kick, r), d.kickVolume, "kick"));
        }
        // With hasSnare false, no snare instrument is added; the noise hat is always added.
        if (d.chipNoise) {
            if (d.hasSnare)
                k.snare = addInstrument(song, noiseDrum(t, "noise snare", 256, d.snare.noiseDecay,
                                                        true, d.snareVolume, 120, r));
            k.hat = addInstrument(
                song, noiseDrum(t, "noise hat", 64, d.hatDecay, false, d.hatVolume, 168, r));
        } else {
            // The snare is chosen in order: rim first, then clap, then gated, then plain. The rim
            // is panned to 90 and the others to 116.
            k.snare = addInstrument(
                song, d.rimSnare
                          ? panned(drum(t, rimWave(t.drumRate, r), d.snareVolume, "rim"), 90)
                          : panned(drum(t,
                                        d.clap         ? clapWave(t.drumRate, d.snare.noiseDecay, r)
                                        : d.gatedSnare ? gatedSnareWave(t.drumRate, d.snare, r)
                                                       : snareWave(t.drumRate, d.snare, r),
                                        d.snareVolume, d.clap ? "clap" : "snare"),
                                   116));
            // shaker uses the hat's decay; otherwise a shakerDecay above 0 makes a shaker with
            // that decay; otherwise the hat is a metal hat.
            if (d.shaker)
                k.hat = addInstrument(song, panned(drum(t, shakerWave(t.drumRate, d.hatDecay, r),
                                                        d.hatVolume, "shaker"),
                                                   180));
            else if (d.shakerDecay > 0)
                k.hat = addInstrument(song, panned(drum(t, shakerWave(t.drumRate, d.shakerDecay, r),
                                                        d.hatVolume, "shaker"),
                                                   176));
            else
                k.hat = addInstrument(song,
                                      panned(drum(t, hatWave(t.drumRate, d.hatDecay, d.hatMetal, r),
                                                  d.hatVolume, "hat"),
                                             156));
        }
    }
    // Every kit that reaches this point can get each of the extras below, each added only when the
    // description asks for it.
    if (d.tambourineVolume > 0) {
        // Jingles over a shaken skin: a long shake with a little metal.
        Wave tambourine = shakerWave(t.drumRate, 0.15, r);
        // A little cowbell, mixed in at 0.15, supplies the jingles.
        mixInto(tambourine, cowbellWave(t.drumRate, 0.05), 0.15);
        k.tambourine =
            addInstrument(song, panned(drum(t, tambourine, d.tambourineVolume, "tambourine"), 196));
    }
    if (d.clapVolume > 0)
        k.clap = addInstrument(
            song, panned(drum(t, clapWave(t.drumRate, 0.12, r), d.clapVolume, "claps"), 100));
    if (d.toms)
        k.tom = addInstrument(
            song, panned(drum(t, tomWave(t.drumRate, d.tomHz, d.tomDecay, r), 50, "tom"), 150));
    if (d.handDrumHz > 0)
        k.hand = addInstrument(song, drum(t, tomWave(t.drumRate, d.handDrumHz, d.handDrumDecay, r),
                                          d.handDrumVolume, "bongo"));
    if (d.cowbell)
        k.perc =
            addInstrument(song, panned(drum(t, cowbellWave(t.drumRate, 0.12), 30, "cowbell"), 200));
    if (d.crashFrames > 0) {
        // The crash uses seed+1, so it is the same at any length and comes from a different stream
        // than the kick's seed+2.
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
