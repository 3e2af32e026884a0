/*
 * Builds three single-sample chord pads from one sound's look and writes a slow pitch wobble into
 * a channel. Each pad's loop is rewritten to ping-pong between two turning points of its wave, and
 * addTapePads returns the instrument numbers by chord kind. tapeWobble writes only to cells with
 * neither note nor effect, so notes and effects already placed keep their cells.
 */
#include "composer/tape_pad.h"

namespace songgen {

namespace {

// A chord pad whose loop runs forth and back between two turning points of the wave.
xmw::Instrument pingPongChord(const Target& t, const PadLook& look, ChordKind kind, Rng& rng) {
    xmw::Instrument ins = chordPad(t, look, kind, rng);
    xmw::Sample& s = ins.samples[0];
    Wave w(s.frames.begin(), s.frames.end());
    const auto n = static_cast<int>(w.size());
    // The loop runs from a turning point near a third of the way in to one near the last frame;
    // the +1 keeps the end frame inside the loop.
    const int start = turningPoint(w, n / 3, n / 8);
    const int end = turningPoint(w, n - 2, n / 8);
    s.loop = xmw::Loop::PingPong;
    s.typeOverride = 3; // both loop bits, as some trackers write a ping-pong loop
    s.loopStart = static_cast<std::uint32_t>(start);
    s.loopLength = static_cast<std::uint32_t>(end - start + 1);
    return ins;
}

} // namespace

ChordSamples addTapePads(Song& song, const Target& t, const Sound& sound, Rng& rng) {
    PadLook look;
    look.period = sound.look.period;
    look.loopCycles = 2;
    look.voices = 1;
    look.cutoff = 5;
    look.attack = sound.look.attack >= 0 ? sound.look.attack : 0.5;
    look.release = 1.0;
    look.sustain = 52;
    look.volume = sound.look.volume;
    look.bits = sound.look.bits;
    ChordSamples set;
    const std::pair<ChordKind, const char*> kinds[] = {{ChordKind::Minor7, "minor seventh"},
                                                       {ChordKind::Major7, "major seventh"},
                                                       {ChordKind::Major, "major"}};
    for (const auto& [kind, suffix] : kinds) {
        look.name = sound.look.name + " " + suffix;
        const int ins =
            addInstrument(song, panned(pingPongChord(t, look, kind, rng), sound.panning));
        // Minor chords reuse the minor-seventh sample, so set.minor and set.minor7 are one
        // instrument.
        if (kind == ChordKind::Minor7) set.minor7 = set.minor = ins;
        if (kind == ChordKind::Major7) set.major7 = ins;
        if (kind == ChordKind::Major) set.major = ins;
    }
    return set;
}

void tapeWobble(Writer& w, int channel, const Grid& g) {
    const int half = std::max(2, g.bar() / 2);
    for (int r = 0; r < w.rows(); ++r) {
        if (w.hasNote(r, channel) || w.hasEffect(r, channel)) continue;
        const int at = r % half;
        // A 16-row bar gives a half of 8: rows 2–3 slide up and rows 6–7 slide down.
        if (at == half / 4 || at == half / 4 + 1) w.effect(r, channel, fx::ExtraFine, 0x13);
        if (at == 3 * half / 4 || at == 3 * half / 4 + 1) w.effect(r, channel, fx::ExtraFine, 0x23);
    }
}

} // namespace songgen
