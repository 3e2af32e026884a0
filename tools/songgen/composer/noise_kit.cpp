/*
 * Builds a drum kit in a single instrument, made of a kick sample and a looped noise sample, and
 * writes that noise into patterns as cut hats and a rising sweep. addNoiseKit adds the kit as an
 * elastic instrument, whose builder remakes only the noise sample for a given frame count. Every
 * kit role gets the same instrument, and the roles are told apart by pitch. cutNoiseHats and
 * noiseRiser then act on pattern cells that use that instrument.
 */
#include "composer/noise_kit.h"

#include <algorithm>

namespace songgen {

namespace {

xmw::Instrument noiseKit(const Target& t, const DrumSounds& d, std::uint64_t seed,
                         std::uint32_t noiseFrames) {
    // The kick is drawn from the seeded Rng before the noise, so every rebuild from the same seed
    // has the same kick.
    Rng r(seed);
    const Wave kick = kickWave(t.drumRate, d.kick, r);
    const Wave hiss = noise(static_cast<int>(noiseFrames), r);
    xmw::Instrument kit = drumKit(t, {kick, hiss}, {49, 51}, d.kickVolume, "kit");
    xmw::Sample& n = kit.samples[1];
    n.loop = xmw::Loop::Forward;
    n.loopStart = 0;
    n.loopLength = noiseFrames;
    n.relativeNote = static_cast<std::int8_t>(n.relativeNote + 12);
    EnvelopeSpec e;
    e.points = {{0.0, 64}, {0.03, 30}, {0.16, 0}};
    kit.volume = envelope(e, t.tps);
    return kit;
}

} // namespace

KitInstruments addNoiseKit(Song& song, const Target& t, const DrumSounds& d, std::uint64_t seed) {
    // The noise loops over crashFrames frames, or over 64 when crashFrames is smaller.
    const std::uint32_t least = std::max<std::uint32_t>(d.crashFrames, 64);
    // Sample index 1 is the elastic one: its builder returns only the noise sample remade at n
    // frames, starting from `least`.
    const int kit = addElastic(
        song, noiseKit(t, d, seed, least), 1,
        [t, d, seed](std::uint32_t n) { return noiseKit(t, d, seed, n).samples[1]; }, least);
    KitInstruments k;
    // Every role shares one instrument; the pitch picks the sound, with 48 for the kick and 50 and
    // up for the noise.
    k.kick = k.snare = k.hat = k.open = k.crash = kit;
    k.kickPitch = 48;
    k.snarePitch = 50;
    k.hatPitch = 62;
    k.openPitch = 60;
    return k;
}

void cutNoiseHats(Writer& w, int channel, int instrument, int hatPitch) {
    for (int r = 0; channel >= 0 && r < w.rows(); ++r) {
        const xmw::Cell& c = w.at(r, channel);
        // Any note of this instrument from two semitones below hatPitch upward counts as a hat;
        // with hatPitch 62 that means notes 60 and up. Rows that already have an effect keep it.
        if (c.instrument == instrument && c.note >= hatPitch - 2 && c.note != xmw::KeyOff &&
            !w.hasEffect(r, channel))
            w.extended(r, channel, fx::NoteCut, 1);
    }
}

void noiseRiser(Writer& w, int channel, int instrument, int pitch, const Grid& g, int bars) {
    if (channel < 0 || instrument == 0) return;
    // The kit's envelope lets a noise die within a row or two: the riser strikes it again on
    // every row, a little higher and louder each time, and slides it up between the strikes.
    const int from = std::max(0, w.rows() - bars * g.bar());
    const int span = w.rows() - from;
    for (int r = from; r < w.rows(); ++r) {
        if (w.hasNote(r, channel)) continue;
        const int step = r - from;
        w.note(r, channel, pitch + 24 * step / span, instrument, 12 + 28 * step / span);
        w.effect(r, channel, fx::PortaUp, 0x08);
    }
}

} // namespace songgen
