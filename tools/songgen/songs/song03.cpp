// "Neon Runner": fast electro-synthwave in C minor on twelve channels. A sixteenth-note octave
// bass, chords chopped short into a rhythm, an arpeggio, a gliding lead with its echo, and a
// breakdown at half speed (set speed) that snaps back for the drop after a held beat (pattern
// delay).
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Kick, Snare, Hat, Perc, Bass, Arp, Ch1, Ch2, Ch3, Lead, Echo, Fx };
} // namespace

Song song03() {
    Song s = songFor(3, {"Neon Runner", "C minor", "electro synthwave",
                         "intro, verse ×2, pre-chorus, chorus ×2, verse, half-speed breakdown, "
                         "drop, chorus, outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 11025);
    const Grid g{8, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("C"), Mode::Minor);
    Rng rng(301);

    Rng dr(302);
    KickSpec k;
    k.startHz = 170;
    k.endHz = 48;
    k.decay = 0.2;
    k.drive = 2.0;
    SnareSpec sn;
    sn.toneHz = 190;
    sn.noiseDecay = 0.2;
    sn.snap = 0.75;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 62, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 50, "snare"), 124));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.025, 0.5, dr), 24, "hat"), 176));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.12, 0.5, dr), 20, "open hat"), 176));
    const int tom =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 100, 0.2, dr), 44, "tom"), 140));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.12, dr), 34, "clap"), 110));
    const int bass = addInstrument(s, synthBass(t, {128, 46, "bass", 8, 0.05}, 6, 0.35, 0.8, rng));
    const int arp = addInstrument(s, panned(synthPluck(t, {24, 28, "arp", 8, 0.05}, 0.3, rng), 84));
    PadLook poly;
    poly.period = 24;
    poly.loopCycles = 72;
    poly.voices = 3;
    poly.spread = 24;
    poly.cutoff = 8;
    poly.attack = 0.01;
    poly.release = 0.25;
    poly.volume = 30;
    poly.bits = 8;
    poly.name = "poly";
    const int chordIns = addInstrument(s, pad(t, poly, rng));
    const int lead =
        addInstrument(s, panned(sawLead(t, {24, 36, "lead", 8, 0.03}, 1, 0, 14, rng), 144));
    const int crashIns = addElasticCymbal(s, t, "crash", 28, 150, 0.8, 0.2, 303, 3000, 1.0);
    const int riser = addElasticSweep(s, t, "riser", 26, true, 304, 2000, 0.6);
    const int faller = addElasticSweep(s, t, "down sweep", 22, false, 305, 1500, 0.4);
    const int blip =
        addInstrument(s, panned(chipTone(t, {16, 24, "blip", 8}, Shape::Square, strike(0.15)), 60));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {crashIns, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 48};
    kit.kickChannel = Kick;
    kit.snareChannel = Snare;
    kit.hatChannel = Hat;
    kit.crashChannel = Fx;

    const std::string verse = "Cm Ab Eb Bb";
    const std::string pre = "Fm Ab Bb G";
    const std::string chorus = "Ab Bb Cm Cm";
    MelodySpec m;
    // The verse sits low, the chorus climbs.
    m.low = 55;
    m.high = 74;
    m.density = 0.35;
    m.motifBars = 1;
    m.leapChance = 0.15;
    Rng tuneRng(310);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line verseTune = melody(harmonyOf(verse, g.bar()), key, g, m, tuneRng);
    // The verse's second half, and the chorus's, answer their first: the opening two bars
    // return, the last two are new.
    Rng answerRng(311);
    const Line verseAnswer =
        answered(verseTune, melody(harmonyOf(verse, g.bar()), key, g, m, answerRng), 2 * g.bar());
    m.form = "C C' C c";
    m.density = 0.45;
    m.endOnRoot = true;
    m.low = 62;
    m.high = 84;
    const Line hook = melody(harmonyOf(chorus, g.bar()), key, g, m, tuneRng);
    const Line hookAnswer =
        answered(hook, melody(harmonyOf(chorus, g.bar()), key, g, m, answerRng), 2 * g.bar());

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        // Sixteenths, octave on the off-sixteenths.
        Line line;
        for (int r = 0; r < w.rows(); r += 2) {
            const int root = h.at(r).bassIn(24);
            line.push_back({r, 1, (r / 2) % 2 ? root + 12 : root, (r / 2) % 4 == 0 ? 52 : 38});
        }
        place(w, Bass, bass, line, Release::Ring);
    };
    // Chords chopped into a rhythm: each stab cut a row and a half in.
    auto chops = [&](Writer& w, const Harmony& h, const std::string& rhythm) {
        ChordPart p = chordPart({Ch1, Ch2, Ch3}, chordIns, 60, 75, 34);
        p.rhythm = rhythm;
        chords(w, h, g, p);
        for (int ch : {Ch1, Ch2, Ch3})
            for (int r = 0; r < w.rows(); ++r)
                if (w.hasNote(r, ch)) w.extended(r + 1, ch, fx::NoteCut, 1);
    };
    auto leadPart = [&](Writer& w, const Line& line) {
        place(w, Lead, lead, line, Release::KeyOff);
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Note& n = line[i];
            const Note& p = line[i - 1];
            if (p.row + p.length >= n.row && n.length >= 6 && std::abs(n.pitch - p.pitch) <= 5) {
                w.at(n.row, Lead).instrument = 0;
                w.effect(n.row, Lead, fx::TonePorta, 0x18);
            }
        }
        vibratoOnLongNotes(w, Lead, line, 12, 4, 0x36);
        echo(w, Lead, Echo, 6, 0.35, 36);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Echo) && w.at(r, Echo).note != xmw::KeyOff)
                w.effect(r, Echo, fx::Panning, 60);
    };
    auto arpPart = [&](Writer& w, const Harmony& h) {
        place(w, Arp, arp, arpLine(h, 2, ArpShape::Up, 63, 84, 2, 26), Release::Ring);
    };

    { // 0: intro: arpeggio and bass, hats, the riser.
        Writer w = newPattern();
        const Harmony h = harmonyOf(verse, g.bar());
        arpPart(w, h);
        bassPart(w, h);
        drumBars(w, Hat, g, 2, 2, kit.hat, "..5...5...5...5.");
        w.note(2 * g.bar(), Fx, 48, riser, 30);
    }
    for (int v = 0; v < 2; ++v) { // 1, 2: verse
        Writer w = newPattern();
        const Harmony h = harmonyOf(verse, g.bar());
        groove(w, g, kit, Groove::Electro, 0, bars, 1 + v, v ? Fill::SnareRoll : Fill::None);
        if (v == 0) crash(w, kit, 0, 40);
        bassPart(w, h);
        chops(w, h, "9..6..9...6..6..");
        leadPart(w, v ? verseAnswer : verseTune);
        if (v) arpPart(w, h);
    }
    { // 3: pre-chorus.
        Writer w = newPattern();
        const Harmony h = harmonyOf(pre, g.bar());
        groove(w, g, kit, Groove::HalfTime, 0, bars, 1, Fill::Build);
        bassPart(w, h);
        chops(w, h, "9...............");
        arpPart(w, h);
        w.note(0, Fx, 48, riser, 28);
    }
    for (int v = 0; v < 2; ++v) { // 4, 5: chorus
        Writer w = newPattern();
        const Harmony h = harmonyOf(chorus, g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, bars, 2, v ? Fill::Toms : Fill::None);
        drumBars(w, Perc, g, 0, bars, {clap, 48}, "....9.......9...");
        if (v == 0) crash(w, kit, 0, 48);
        bassPart(w, h);
        chops(w, h, "9.6.9.6.9.6.9.6.");
        leadPart(w, v ? hookAnswer : hook);
        arpPart(w, h);
    }
    { // 6: breakdown at half speed: pads held, the lead alone, blips.
        Writer w = newPattern();
        const Harmony h = harmonyOf(verse, g.bar());
        w.effect(0, Fx, fx::Speed, 6);
        chords(w, h, g, chordPart({Ch1, Ch2, Ch3}, chordIns, 60, 75, 30));
        place(w, Lead, lead, transpose(verseTune, 0), Release::KeyOff);
        place(w, Arp, blip, arpLine(h, 8, ArpShape::Down, 67, 86, 2, 20), Release::Ring);
        w.note(0, Perc, 48, faller, 26);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Whole, 24, key, rng, 44), Release::KeyOff);
    }
    { // 7: drop: back to full speed after a held beat.
        Writer w = newPattern();
        const Harmony h = harmonyOf(chorus, g.bar());
        w.effect(0, Fx, fx::Speed, 3);
        w.extended(0, Perc, fx::PatternDelay, 2);
        w.note(0, Kick, 48, kick, 64);
        crash(w, kit, 2, 50);
        groove(w, g, kit, Groove::Electro, 0, bars, 2, Fill::SnareRoll);
        bassPart(w, h);
        chops(w, h, "9..6..9...6..6..");
        leadPart(w, transpose(hook, 0));
        arpPart(w, h);
    }
    { // 8: outro: the drums drop to kick and hats, the arpeggio carries on into the intro.
        Writer w = newPattern();
        const Harmony h = harmonyOf(verse, g.bar());
        groove(w, g, kit, Groove::Electro, 0, bars, 0, Fill::Stop);
        bassPart(w, h);
        arpPart(w, h);
        chops(w, h, "9...............");
    }
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6, 7, 5, 1, 3, 4, 5, 8, 0};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 56}, {2, 56}, {3, 60}, {6, 36}, {8, 44}};
    s.mixGain = 1.16; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
