// "Harbour Lights": jazz-funk in B-flat major on four Amiga-period channels. Electric-piano
// chords live in single samples (major seventh, minor seventh, dominant seventh); a vibraphone
// with its motor running (tremolo) and a soft brass share the tune over a finger bass.
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Drums, Bass, Keys, Lead };
} // namespace

Song song18() {
    Song s = songFor(18, {"Harbour Lights", "B-flat major", "jazz-funk",
                          "intro, A, B, bridge, breakdown, A', B, outro"});
    const Target t = targetFor(s.facts.bpm, true, false, 16726);
    const Grid g{4, 4};
    const int bars = 8;
    const Scale key = scaleOf(pitchClass("Bb"), Mode::Major);
    Rng rng(1801);

    Rng dr(1802);
    KickSpec k;
    k.startHz = 150;
    k.endHz = 52;
    k.decay = 0.22;
    k.click = 0.25;
    SnareSpec sn;
    sn.toneHz = 190;
    sn.noiseDecay = 0.2;
    sn.snap = 0.65;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 64, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 50, "snare"), 120));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.035, 0.4, dr), 30, "hat"), 168));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.22, 0.4, dr), 26, "open hat"), 168));
    const int rim = addInstrument(s, panned(drum(t, rimWave(t.drumRate, dr), 34, "rim"), 100));
    const int bass =
        addInstrument(s, panned(fingerBass(t, {200, 56, "finger bass", 8, 0.18}, 1.0, rng), 128));
    PadLook ep;
    ep.period = 64;
    ep.loopCycles = 1;
    ep.voices = 1;
    ep.volume = 40;
    ep.bits = 8;
    ep.name = "keys maj7";
    ChordSamples keys;
    keys.major7 = addInstrument(s, panned(keysChord(t, ep, ChordKind::Major7, 2.2, rng), 80));
    ep.name = "keys m7";
    keys.minor7 = addInstrument(s, panned(keysChord(t, ep, ChordKind::Minor7, 2.2, rng), 80));
    keys.minor = keys.minor7;
    ep.name = "keys 7";
    keys.major = addInstrument(s, panned(keysChord(t, ep, ChordKind::Dominant7, 2.2, rng), 80));
    xmw::Instrument vibes = bell(t, {32, 44, "vibraphone", 8, 0.15}, 2.8, rng);
    vibes.samples[0].panning = 176;
    const int vib = addInstrument(s, vibes);
    const int horn = addInstrument(s, panned(brass(t, {24, 42, "soft brass", 8, 0.1}, rng), 170));
    auto crashSample = [t](std::uint32_t frames) {
        Rng r(1803);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 34;
        spec.panning = 150;
        spec.name = "ride";
        return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), 0.3, 0.8, r), spec);
    };
    const int ride = addElastic(s, instrumentOf(crashSample(4000), "ride"), 0, crashSample, 4000);

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {ride, 48};
    kit.tomHigh = {snare, 55};
    kit.tomLow = {snare, 43};
    kit.kickChannel = kit.snareChannel = kit.hatChannel = kit.crashChannel = Drums;

    const std::string a = "Bbmaj7 Gm7 Cm7 F7 Dm7 Gm7 Cm7 F7";
    const std::string partB = "Ebmaj7 Dm7 Cm7 F7 Ebmaj7 Dm7 Gm7 C7,F7";
    const std::string bridge = "Gm7 C7 Fmaj7 Fmaj7 Ebmaj7 Ebmaj7 Cm7 F7";
    MelodySpec m;
    // Jazz-funk: chromatic approaches, and repeated notes pushed off the beat.
    m.chromatic = 1.0;
    m.repeatChance = 0.5;
    m.chordLeaps = 0.3;
    m.low = 62;
    m.high = 79;
    m.density = 0.65;
    m.syncopation = 0.7;
    m.motifBars = 2;
    m.leapChance = 0.2;
    Rng tuneRng(1810);
    m.form = "A A' A c";
    const Line tuneA = melody(harmonyOf(a, g.bar()), key, g, m, tuneRng);
    m.form = "B B' C c";
    const Line tuneB = melody(harmonyOf(partB, g.bar()), key, g, m, tuneRng);
    m.form = "D D' E E'";
    m.density = 0.75;
    m.high = 82;
    const Line solo = melody(harmonyOf(bridge, g.bar()), key, g, m, tuneRng);
    // A's return keeps its opening motif and answers it anew.
    m.form = "A A' A c";
    m.density = 0.5;
    m.high = 79;
    Rng answerRng(1811);
    const Line tuneAgain =
        answered(tuneA, melody(harmonyOf(a, g.bar()), key, g, m, answerRng), 2 * g.bar());

    // Vibraphone notes with the motor's tremolo while they ring.
    auto vibesPart = [&](Writer& w, const Line& line) {
        place(w, Lead, vib, line, Release::Ring);
        w.extended(0, Lead, fx::TremoloControl, 0);
        for (int r = 1; r < w.rows(); ++r)
            if (!w.hasNote(r, Lead)) w.effect(r, Lead, fx::Tremolo, 0x64);
    };
    auto brassPart = [&](Writer& w, const Line& line) {
        place(w, Lead, horn, line, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, line, 6, 2, 0x33);
    };
    auto keysPart = [&](Writer& w, const Harmony& h, const std::string& rhythm, int volume) {
        chordHits(w, Keys, keys, h, g, 53, rhythm, volume);
    };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Funk16, 29, key, rng, 52), Release::KeyOff);
    };
    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    auto funk = [&](Writer& w, int energy, Fill fill) {
        groove(w, g, kit, Groove::Breakbeat, 0, bars, energy, fill);
        for (int b = 0; b < bars; b += 2)
            w.note(b * g.bar() + 14, Drums, 48, open, 24);
    };

    // 0: intro, keys and bass alone, then the kit creeps in.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        keysPart(w, h, "9.......", 40);
        bassPart(w, h);
        drumBars(w, Drums, g, 4, 4, {rim, 48}, "....7.......7...");
        drumBars(w, Drums, g, 4, 4, kit.hat, "5.3.5.3.5.3.5.3.");
        // The keys fade in with fine volume steps.
        for (int b = 0; b < 4; ++b)
            w.extended(b * g.bar() + 4, Keys, fx::FineVolumeUp, 3);
    }
    // 1: A on the vibraphone.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        funk(w, 1, Fill::SnareRoll);
        crash(w, kit, 0, 40);
        bassPart(w, h);
        keysPart(w, h, "9.....6.........", 34);
        vibesPart(w, tuneA);
    }
    // 2: B on the brass.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(partB, g.bar());
        funk(w, 2, Fill::Toms);
        bassPart(w, h);
        keysPart(w, h, "9.....6...6.....", 30);
        brassPart(w, tuneB);
    }
    // 3: A again, the brass this time and answered anew, the vibraphone answering in the keys'
    // gaps.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        funk(w, 2, Fill::SnareRoll);
        crash(w, kit, 0, 40);
        bassPart(w, h);
        keysPart(w, h, "9.......", 30);
        brassPart(w, tuneAgain);
    }
    // 4: bridge, a vibraphone solo over open chords.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(bridge, g.bar());
        funk(w, 1, Fill::Build);
        bassPart(w, h);
        keysPart(w, h, "9...............", 32);
        vibesPart(w, solo);
    }
    // 5: breakdown, drums and bass, keys stabs cut short.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        funk(w, 0, Fill::Stop);
        bassPart(w, h);
        keysPart(w, h, "9.....9.....9...", 36);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Keys)) w.extended(r, Keys, fx::NoteCut, 4);
        // The vibraphone remembers A's new ending.
        place(w, Lead, vib, slice(tuneAgain, 4 * g.bar(), 8 * g.bar()), Release::Ring);
    }
    // 6: outro, fading down to the intro's quiet keys.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        funk(w, 1, Fill::None);
        bassPart(w, h);
        keysPart(w, h, "9.......", 34);
        // A's opening at half speed, winding down.
        vibesPart(w, fitToChords(augmented(tuneA, 0, 4 * g.bar(), 2), h, g.rowsPerBeat));
        for (int b = 4; b < bars; ++b)
            w.extended(b * g.bar() + 8, Keys, fx::FineVolumeDown, 4);
    }
    s.module.orders = {0, 1, 2, 4, 5, 3, 2, 6};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 46}, {1, 56}, {4, 48}, {5, 38}, {6, 44}};
    s.mixGain = 1.43; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
