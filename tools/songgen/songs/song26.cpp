// "Little Lullaby": a music-box lullaby in E-flat major, 6/8, the smallest image of the bank.
// Tiny single-cycle samples; the accompaniment is tracker arpeggio on a triangle wave, the drums
// a short kick and a looped noise shaped by its envelope; the last phrase slows down.
#include "parts.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Tune, Chords, Bass, Drums };
} // namespace

Song song26() {
    Song s = songFor(26, {"Little Lullaby", "E-flat major", "music-box lullaby, 6/8",
                          "intro, A, A', B, A, bridge, B, A', B, A, ending"});
    const Target t = targetFor(s.facts.bpm, false, false, 4181);
    const Grid g{3, 2}; // 6/8: two dotted-quarter beats of three rows (eighths)
    const Scale key = scaleOf(pitchClass("Eb"), Mode::Major);
    Rng rng(2601);

    // Music box: a single cycle with a brief inharmonic ping in front.
    const int box = addInstrument(s, musicBox(t, {16, 48, "music box", 8, 0.03}, 1.6, rng));
    // Triangle for the bass and the arpeggiated chords.
    EnvelopeSpec soft = adsr(0.02, 0.6, 36);
    soft.points.push_back({2.5, 20});
    const int tri = addInstrument(s, chipTone(t, {32, 40, "triangle", 8}, Shape::Triangle, soft));
    // Kick: a falling sine, as long as the bytes allow.
    auto kickSample = [](std::uint32_t frames) {
        Rng r(2602);
        KickSpec k;
        k.startHz = 110;
        k.endHz = 50;
        k.decay = frames / 4181.0;
        k.click = 0.0;
        k.drive = 1.1;
        Wave w = kickWave(4181, k, r);
        w.resize(frames, 0.0);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(4181, false);
        spec.volume = 50;
        spec.name = "kick";
        return toSample(w, spec);
    };
    const int kick = addElastic(s, instrumentOf(kickSample(300), "kick"), 0, kickSample, 300);
    // Shaker: 64 frames of looped noise; the envelope makes the hit.
    Rng nr(2603);
    Wave hiss = noise(64, nr);
    SampleSpec hs;
    hs.sixteenBit = false;
    hs.loop = xmw::Loop::Forward;
    hs.loopLength = 64;
    hs.tuning = tuneForRate(16726, false);
    hs.volume = 24;
    hs.panning = 176;
    hs.name = "shaker";
    xmw::Instrument shaker = instrumentOf(toSample(hiss, hs), "shaker");
    EnvelopeSpec tap;
    tap.points = {{0.0, 64}, {0.015, 40}, {0.06, 0}};
    shaker.volume = envelope(tap, t.tps);
    const int shake = addInstrument(s, shaker);
    s.module.instruments[static_cast<std::size_t>(box - 1)].samples[0].panning = 150;

    MelodySpec m;
    // The lullaby: no chromatic notes, leaps through the chord.
    m.chromatic = 0.0;
    m.chordLeaps = 0.4;
    m.low = 63;
    m.high = 82;
    m.density = 0.45;
    m.restChance = 0.1;
    m.syncopation = 0.1;
    m.legato = 1.0;
    m.motifBars = 1;
    m.leapChance = 0.1;
    m.sung = false; // a music box: struck, never bent
    Rng tuneRng(2610);
    m.form = "A A' A c";
    const Line phraseA = melody(harmonyOf("Eb Ab Eb Bb", g.bar()), key, g, m, tuneRng);
    m.form = "A A' B c";
    const Line phraseA2 = melody(harmonyOf("Eb Cm Ab,Bb Eb", g.bar()), key, g, m, tuneRng);
    m.form = "B B' B c";
    m.low = 67;
    const Line phraseB = melody(harmonyOf("Cm Gm Ab Bb", g.bar()), key, g, m, tuneRng);

    auto pattern = [&](const std::string& chords, const Line& tune, int tuneFrom, bool drums,
                       bool fill = false) {
        const Harmony h = harmonyOf(chords, g.bar());
        Writer w{s.module.addPattern(h.rows)};
        place(w, Tune, box, slice(tune, tuneFrom, tuneFrom + h.rows), Release::Ring);
        arpeggioChords(w, Chords, tri, h, 51);
        place(w, Bass, tri, bassLine(h, g, BassStyle::Waltz, 39, key, rng), Release::Ring);
        if (drums) {
            for (int bar = 0; bar < 2; ++bar) {
                w.note(bar * g.bar(), Drums, 48, kick);
                w.note(bar * g.bar() + 3, Drums, 48, shake);
                w.note(bar * g.bar() + 5, Drums, 48, shake, 20);
            }
            // At a phrase's end the shaker rolls into the next.
            if (fill) w.note(g.bar() + 4, Drums, 48, shake, 14);
        }
        return w;
    };

    pattern("Eb Eb", {}, 0, false);            // 0 intro
    pattern("Eb Ab", phraseA, 0, true);        // 1
    pattern("Eb Bb", phraseA, 12, true, true); // 2
    pattern("Cm Gm", phraseB, 0, true);        // 3
    pattern("Ab Bb", phraseB, 12, true, true); // 4
    pattern("Ab,Bb Eb", phraseA2, 12, true);   // 5
    {
        // 6: bridge, the triangle sings over the chords, its vibrato set from the volume column.
        Writer w = pattern("Fm Bb", {}, 0, false);
        const Line line = {{0, 5, 77}, {6, 3, 75}, {9, 3, 74}};
        place(w, Tune, tri, line, Release::KeyOff);
        w.volume(1, Tune, vc::vibratoSpeed(6));
        w.volume(2, Tune, vc::vibratoDepth(3));
        w.volume(3, Tune, vc::vibratoDepth(4));
        w.note(0, Drums, 48, kick);
        w.note(6, Drums, 48, kick);
    }
    {
        // 7: ending, slowing down; the tempo is set back where the song starts again.
        Writer w = pattern("Ab,Bb Eb", phraseA2, 12, true);
        w.effect(6, Drums, fx::Speed, 140);
        w.effect(8, Drums, fx::Speed, 128);
        w.effect(10, Drums, fx::Speed, 112);
        w.effect(11, Drums, fx::Speed, 100);
    }
    pattern("Eb Cm", phraseA2, 0, true); // 8
    {
        xmw::Pattern& intro = s.module.patterns[0];
        Writer w{intro};
        w.effect(0, Drums, fx::Speed, 150);
    }
    s.module.orders = {0, 0, 1, 2, 8, 5, 3, 4, 1, 5, 6, 6, 3, 4, 8, 2, 3, 4, 1, 7};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{6, 48}, {7, 44}};
    s.mixGain = 0.892; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
