// "Late Night Café": a medium swing in F major on ten channels, a thirty-two-bar AABA head, a
// vibraphone solo and a tag that repeats its last two bars (pattern loop). The tenor falls off
// its phrase ends (fine portamento down); the trumpet doubling it is tuned a hair sharp (set
// finetune) so the two horns shimmer.
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Ride, Brush, Foot, Bass, Piano1, Piano2, Piano3, Tenor, Trumpet, Vibes };
} // namespace

Song song13() {
    Song s = songFor(13, {"Late Night Café", "F major", "medium swing jazz",
                          "intro, head AABA, vibraphone solo, last A, tag"});
    const Target t = targetFor(s.facts.bpm, false, true, 16726);
    const Grid g{6, 4}; // a beat is a triplet of two-row eighths: swing
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("F"), Mode::Major);
    Rng rng(1301);

    Rng dr(1302);
    const Target drums = targetFor(s.facts.bpm, false, false, 16726);
    const int ride = addElasticCymbal(s, drums, "ride", 30, 176, 0.35, 0.9, 1303, 2500, 1.0);
    SnareSpec sn;
    sn.toneHz = 220;
    sn.noiseDecay = 0.15;
    sn.noiseHz = 1800;
    sn.snap = 0.9;
    const int brush =
        addInstrument(s, panned(drum(drums, snareWave(drums.drumRate, sn, dr), 34, "brush"), 110));
    KickSpec k;
    k.startHz = 90;
    k.endHz = 48;
    k.decay = 0.15;
    k.click = 0.05;
    k.drive = 1.0;
    const int kick = addInstrument(s, drum(drums, kickWave(drums.drumRate, k, dr), 44, "kick"));
    const int pedal = addInstrument(
        s, panned(drum(drums, hatWave(drums.drumRate, 0.05, 0.6, dr), 26, "hat pedal"), 150));
    const int bass = addInstrument(s, fingerBass(t, {160, 58, "upright bass", 8, 0.15}, 1.0, rng));
    const int keys =
        addInstrument(s, panned(piano(t, {48, 34, "piano", 8, 0.06}, 57, 2.0, rng), 90));
    // Tenor: a breathy reed, odd partials a little stronger, with a slow vibrato.
    auto reed = [&](const std::string& name, int panning) {
        ToneSpec spec;
        spec.period = 64;
        spec.shape = Shape::Custom;
        spec.partials = {1.0, 0.5, 0.55, 0.3, 0.32, 0.18, 0.16, 0.08, 0.07, 0.04};
        spec.cutoff = 7;
        spec.attackCutoff = 2;
        spec.attackFrames = framesAt(64, 55, 0.05);
        Tone tone = makeTone(spec, rng);
        xmw::Instrument ins = instrumentOf(toneSample(tone, false, false, 40, name), name);
        ins.volume = envelope(adsr(0.03, 0.3, 50), t.tps);
        ins.fadeout = fadeoutFor(0.12, t.tps);
        ins.vibratoDepth = 4;
        ins.vibratoRate = 9;
        ins.vibratoSweep = 25;
        return panned(ins, panning);
    };
    const int tenor = addInstrument(s, reed("tenor", 150));
    const int trumpet = addInstrument(s, reed("trumpet", 110));
    xmw::Instrument vib = bell(t, {32, 38, "vibraphone", 8, 0.12}, 2.6, rng);
    const int vibes = addInstrument(s, panned(vib, 190));
    addInstrument(s, xmw::Instrument{}); // an empty slot

    const std::string partA = "Fmaj7 D7 Gm7 C7 Am7 D7 Gm7 C7";
    const std::string lastA = "Fmaj7 D7 Gm7 C7 Am7 D7 Gm7,C7 Fmaj7";
    const std::string partB = "Cm7 F7 Bbmaj7 Bbm6 Am7 D7 Gm7 C7";
    MelodySpec m;
    // Swing: chromatic approaches into the beat, wider leaps.
    m.chromatic = 0.8;
    m.repeatChance = 0.15;
    m.low = 44;
    m.high = 67;
    m.density = 0.45;
    m.syncopation = 0.5;
    m.restChance = 0.2;
    m.motifBars = 2;
    m.leapChance = 0.3;
    Rng tuneRng(1310);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line headA = melody(harmonyOf(partA, g.bar()), key, g, m, tuneRng);
    m.form = "C C' C c";
    const Line headB = melody(harmonyOf(partB, g.bar()), key, g, m, tuneRng);
    m.form = "A A' A c";
    m.endOnRoot = true;
    const Line headLast = melody(harmonyOf(lastA, g.bar()), key, g, m, tuneRng);
    m.form = "D D' E E' F F' G G'";
    m.density = 0.75;
    m.low = 60;
    m.high = 79;
    m.motifBars = 1;
    const Line solo = melody(harmonyOf(partA, g.bar()), key, g, m, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    auto rhythm = [&](Writer& w, int energy) {
        drumBars(w, Ride, g, 0, bars, {ride, 48}, energy ? "9..7.69..7.6" : "7..5.47..5.4");
        drumBars(w, Foot, g, 0, bars, {pedal, 48}, "...7.....7..");
        drumBars(w, Foot, g, 0, bars, {kick, 48}, "3..3..3..3..");
        // Brushes: ghost comping on random triplets.
        for (int r = 0; r < w.rows(); r += 2)
            if (rng.chance(energy ? 0.22 : 0.12)) w.note(r, Brush, 48, brush, 12 + rng.below(14));
    };
    auto comp = [&](Writer& w, const Harmony& h) {
        ChordPart p = chordPart({Piano1, Piano2, Piano3}, keys, 53, 67, 34);
        p.rhythm = rng.chance(0.5) ? "9....6......" : "9........6..";
        chords(w, h, g, p);
        // Accent the off-beat stab with a fine volume step up.
        for (int r = 5; r < w.rows(); r += g.bar())
            if (w.hasNote(r, Piano1)) w.extended(r, Piano1, fx::FineVolumeUp, 4);
    };
    // Horns: the tenor leads, the trumpet doubles an octave up, quieter and a hair sharp; long
    // phrase-end notes fall off.
    auto horns = [&](Writer& w, const Line& line, bool trumpetToo) {
        place(w, Tenor, tenor, line, Release::KeyOff);
        for (const Note& n : line) {
            if (n.length < 6) continue;
            const int end = n.row + n.length;
            for (int r = end - 3; r < end && r < w.rows(); ++r)
                if (r > n.row && !w.hasNote(r, Tenor)) w.extended(r, Tenor, fx::FineDown, 6);
            if (end - 4 > n.row && !w.hasNote(end - 4, Tenor))
                w.volume(end - 4, Tenor, vc::fineDown(6));
        }
        if (!trumpetToo) return;
        place(w, Trumpet, trumpet, transpose(line, 12), Release::KeyOff);
        for (int r = 0; r < w.rows(); ++r) {
            if (!w.hasNote(r, Trumpet) || w.at(r, Trumpet).note == xmw::KeyOff) continue;
            w.at(r, Trumpet).volume = vc::set(20);
            w.extended(r, Trumpet, fx::Finetune, 9);
        }
    };
    auto walk = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Walking, 29, key, rng, 52), Release::Ring);
    };

    { // 0: intro: piano and bass on a turnaround, shaker for colour.
        Writer w = newPattern();
        const Harmony h = harmonyOf("Gm7 C7 Fmaj7 C7", g.bar());
        comp(w, h);
        walk(w, h);
        drumBars(w, Ride, g, 2, 2, {ride, 48}, "7..5.47..5.4");
        drumBars(w, Vibes, g, 0, bars, {pedal, 60}, "..5..5..5..5");
    }
    auto head = [&](const std::string& chords, const Line& line, int half, bool trumpetToo) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(barsOf(chords, half * 4, 4), g.bar());
        rhythm(w, trumpetToo ? 1 : 0);
        comp(w, h);
        walk(w, h);
        horns(w, slice(line, half * bars * g.bar(), (half + 1) * bars * g.bar()), trumpetToo);
        return w;
    };
    head(partA, headA, 0, false);          // 1
    head(partA, headA, 1, false);          // 2
    head(partB, headB, 0, true);           // 3
    head(partB, headB, 1, true);           // 4
    head(lastA, headLast, 1, true);        // 5
    for (int part = 0; part < 2; ++part) { // 6, 7: vibraphone solo over A, twice
        Writer w = newPattern();
        const Harmony h = harmonyOf(barsOf(partA, part * 4, 4), g.bar());
        rhythm(w, 1);
        comp(w, h);
        walk(w, h);
        const Line line = slice(solo, part * bars * g.bar(), (part + 1) * bars * g.bar());
        place(w, Vibes, vibes, line, Release::Ring);
        for (int r = 0; r < w.rows(); ++r)
            if (!w.hasNote(r, Vibes)) w.effect(r, Vibes, fx::Tremolo, 0x53);
    }
    { // 8: tag: the last two bars three times over (pattern loop), then home on Fmaj7.
        Writer w = newPattern();
        const Harmony h = harmonyOf("Gm7 C7 Gm7,C7 Fmaj7", g.bar());
        rhythm(w, 1);
        comp(w, h);
        walk(w, h);
        horns(w, {{0, 10, 65}, {12, 8, 64}, {24, 6, 62}, {30, 12, 60}, {72, 24, 65}}, true);
        w.extended(0, Brush, fx::PatternLoop, 0);
        w.extended(2 * g.bar() - 1, Brush, fx::PatternLoop, 2);
        w.extended(3 * g.bar(), Piano1, fx::FineVolumeDown, 6);
    }
    // 9: the second A's second half, phrased anew, as players vary a head they repeat (a
    // pattern for its first half too would not fit the image).
    MelodySpec again = m;
    again.form = "A A' A B";
    again.density = 0.45;
    again.low = 44;
    again.high = 67;
    again.motifBars = 2;
    again.endOnRoot = false;
    Rng againRng(1311);
    const Line headA2 =
        answered(headA, melody(harmonyOf(partA, g.bar()), key, g, again, againRng), 4 * g.bar());
    head(partA, headA2, 1, true); // 9
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 1, 9, 3, 4, 1, 5, 6, 7, 6, 7, 1, 8};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {8, 50}};
    s.mixGain = 0.851; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
