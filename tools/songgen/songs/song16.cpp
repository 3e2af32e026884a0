// "Afterglow": warm synth-pop in E major on fourteen channels. Two intro patterns play once;
// the song then loops from its third order. Gated chord stabs over a pulsing bass, a bell
// arpeggio with its echo, and a lead that glides between notes (tone portamento with volume
// slide).
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel {
    Kick,
    Snare,
    Hat,
    Perc,
    Bass,
    Pad1,
    Pad2,
    Pad3,
    Arp,
    ArpEcho,
    Lead,
    Lead2,
    Keys,
    Fx
};
} // namespace

Song song16() {
    Song s = songFor(
        16,
        {"Afterglow", "E major", "synth-pop",
         "intro ×2 (once), verse, pre-chorus, chorus, verse, bridge, build, chorus, turnaround"});
    const Target t = targetFor(s.facts.bpm, false, false, 11025);
    const Grid g{8, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("E"), Mode::Major);
    Rng rng(1601);

    Rng dr(1602);
    KickSpec k;
    k.startHz = 150;
    k.endHz = 48;
    k.decay = 0.16;
    k.drive = 1.6;
    SnareSpec sn;
    sn.noiseDecay = 0.14;
    sn.snap = 0.7;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 62, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 48, "snare"), 124));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.03, 0.4, dr), 26, "hat"), 172));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.1, 0.4, dr), 22, "open hat"), 172));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.14, dr), 34, "clap"), 110));
    const int bass = addInstrument(s, synthBass(t, {128, 48, "bass", 8, 0.08}, 4, 0.2, 0.6, rng));
    PadLook padLook;
    padLook.period = 24;
    padLook.loopCycles = 48;
    padLook.voices = 3;
    padLook.spread = 24;
    padLook.cutoff = 6;
    padLook.attack = 0.15;
    padLook.release = 0.6;
    padLook.volume = 30;
    padLook.bits = 8;
    padLook.name = "poly";
    const int poly = addInstrument(s, pad(t, padLook, rng));
    const int bellIns =
        addInstrument(s, panned(electricPiano(t, {24, 34, "bell", 8, 0.04}, 1.5), 84));
    const int lead =
        addInstrument(s, panned(sawLead(t, {24, 36, "lead", 8, 0.03, 0, 0}, 1, 0, 12, rng), 144));
    const int keys =
        addInstrument(s, panned(electricPiano(t, {32, 30, "e-piano", 8, 0.02}, 2.5), 100));
    const int tom =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 110, 0.12, dr), 44, "tom"), 150));
    const int crashIns = addElasticCymbal(s, t, "crash", 28, 150, 0.7, 0.2, 1603, 1500, 1.0);
    const int sweep = addElasticSweep(s, t, "sweep", 26, true, 1604, 1500, 0.6);
    const int shaker =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.03, dr), 20, "shaker"), 200));
    addInstrument(s, xmw::Instrument{}); // an empty slot

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {crashIns, 48};
    kit.perc = {shaker, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 48};
    kit.kickChannel = Kick;
    kit.snareChannel = Snare;
    kit.hatChannel = Hat;
    kit.percChannel = Perc;
    kit.crashChannel = Fx;

    const std::string verse = "E B C#m A";
    const std::string pre = "F#m G#m A B";
    const std::string chorus = "A B G#m C#m";
    const std::string bridge = "C#m A E B";
    MelodySpec m;
    // Synth-pop: a hook that repeats its notes and pops up the octave, as a sequencer line.
    m.repeatChance = 0.35;
    m.octavePops = 0.7;
    m.low = 64;
    m.high = 83;
    m.density = 0.35;
    m.syncopation = 0.4;
    m.motifBars = 1;
    m.leapChance = 0.12;
    Rng tuneRng(1610);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line verseTune = melody(harmonyOf(verse, g.bar()), key, g, m, tuneRng);
    m.form = "C C' C c";
    m.density = 0.45;
    m.endOnRoot = true;
    m.legato = 1.0;
    const Line hook = melody(harmonyOf(chorus, g.bar()), key, g, m, tuneRng);
    m.form = "D D' D d";
    const Line bridgeTune = melody(harmonyOf(bridge, g.bar()), key, g, m, tuneRng);
    // The pre-chorus climbs: one motif sequenced up the scale toward the chorus.
    MelodySpec rise = m;
    rise.form = "E E E e";
    rise.density = 0.35;
    rise.legato = 0.85;
    rise.low = 62;
    rise.endOnRoot = false;
    Rng riseRng(1611);
    const Line preTune = melody(harmonyOf(pre, g.bar()), key, g, rise, riseRng);
    // The second verse keeps the first's opening bar and goes on anew.
    MelodySpec again = m;
    again.form = "A A' A B";
    again.density = 0.35;
    again.legato = 0.85;
    again.low = 64;
    again.endOnRoot = false;
    const Line verseAgain =
        answered(verseTune, melody(harmonyOf(verse, g.bar()), key, g, again, riseRng), g.bar());

    auto newPattern = [&](int length) { return Writer{s.module.addPattern(length * g.bar())}; };
    auto padPart = [&](Writer& w, const Harmony& h, const std::string& rhythm, int volume) {
        ChordPart p = chordPart({Pad1, Pad2, Pad3}, poly, 59, 74, volume);
        p.rhythm = rhythm;
        chords(w, h, g, p);
    };
    auto arpPart = [&](Writer& w, const Harmony& h) {
        place(w, Arp, bellIns, arpLine(h, 4, ArpShape::Up, 64, 83, 4, 28), Release::Ring);
        echo(w, Arp, ArpEcho, 6, 0.4, 28);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, ArpEcho)) w.effect(r, ArpEcho, fx::Panning, 200);
    };
    // The lead glides into notes that follow closely, fading as it slides.
    auto leadPart = [&](Writer& w, const Line& line) {
        place(w, Lead, lead, line, Release::KeyOff);
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Note& n = line[i];
            const Note& p = line[i - 1];
            if (p.row + p.length < n.row || std::abs(n.pitch - p.pitch) > 4 || n.length < 6)
                continue;
            w.at(n.row, Lead).instrument = 0;
            w.at(n.row, Lead).volume = 0;
            w.effect(n.row, Lead, fx::TonePorta, 0x10);
            w.effect(n.row + 1, Lead, fx::TonePortaSlide, 0x01);
        }
        vibratoOnLongNotes(w, Lead, line, 12, 6, 0x24);
    };
    auto bassPart = [&](Writer& w, const Harmony& h, BassStyle style) {
        place(w, Bass, bass, bassLine(h, g, style, 28, key, rng, 48), Release::Ring);
    };

    { // 0: intro: pads and the bell arpeggio (two bars).
        Writer w = newPattern(2);
        const Harmony h = harmonyOf(barsOf(verse, 0, 2), g.bar());
        padPart(w, h, "", 30);
        arpPart(w, h);
        w.note(g.bar(), Fx, 48, sweep, 26);
    }
    { // 1: intro with kick and bass (two bars).
        Writer w = newPattern(2);
        const Harmony h = harmonyOf(barsOf(verse, 2, 2), g.bar());
        drumBars(w, Kick, g, 0, 2, kit.kick, "9...9...9...9...");
        drumBars(w, Hat, g, 0, 2, kit.hat, "..5...5...5...5.");
        bassPart(w, h, BassStyle::Pulse8);
        padPart(w, h, "", 26);
        arpPart(w, h);
        roll(w, Snare, kit.snare, g.bar(), 2 * g.bar(), 4, 20, 52);
    }
    auto versePattern = [&](bool second) {
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(verse, g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, bars, second ? 2 : 1, Fill::SnareRoll);
        bassPart(w, h, BassStyle::Pulse8);
        padPart(w, h, "9.....6.....6...", 28);
        const Line& tune = second ? verseAgain : verseTune;
        leadPart(w, tune);
        if (second)
            place(w, Keys, keys, harmonise(tune, h, key, -2), Release::Ring);
        else
            arpPart(w, h);
    };
    versePattern(false); // 2
    {                    // 3: pre-chorus.
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(pre, g.bar());
        groove(w, g, kit, Groove::HalfTime, 0, bars, 1, Fill::Build);
        bassPart(w, h, BassStyle::Half);
        padPart(w, h, "", 30);
        arpPart(w, h);
        leadPart(w, preTune);
    }
    { // 4: chorus.
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(chorus, g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, bars, 2, Fill::Toms);
        crash(w, kit, 0, 44);
        drumBars(w, Snare, g, 0, bars, {clap, 48}, "....9.......9...");
        bassPart(w, h, BassStyle::Octave8);
        padPart(w, h, "9...6...9...6...", 30);
        leadPart(w, hook);
        place(w, Lead2, lead, transpose(hook, -12), Release::KeyOff);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Lead2) && w.at(r, Lead2).note != xmw::KeyOff)
                w.at(r, Lead2).volume = vc::set(18);
        arpPart(w, h);
    }
    { // 5: bridge.
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(bridge, g.bar());
        groove(w, g, kit, Groove::HalfTime, 0, bars, 1, Fill::None);
        bassPart(w, h, BassStyle::RootFifth);
        padPart(w, h, "", 28);
        leadPart(w, bridgeTune);
        place(w, Keys, keys, arpLine(h, 8, ArpShape::Up, 56, 71, 8, 26), Release::Ring);
    }
    { // 6: build: toms and the sweep into the last chorus (two bars).
        Writer w = newPattern(2);
        const Harmony h = harmonyOf(barsOf(pre, 2, 2), g.bar());
        padPart(w, h, "9.......9.......", 30);
        bassPart(w, h, BassStyle::Pulse8);
        roll(w, Snare, kit.snare, 0, g.bar(), 4, 20, 40);
        roll(w, Snare, kit.snare, g.bar(), 2 * g.bar(), 2, 40, 60);
        drumBars(w, Kick, g, 0, 2, kit.kick, "9...9...9...9...");
        w.note(0, Fx, 48, sweep, 30);
        for (int i = 0; i < 8; ++i)
            w.note(g.bar() + i * 4, Perc, 62 - 2 * i, tom, 36 + 2 * i);
    }
    { // 7: turnaround: the chorus's end, the drums stopping, back to the verse (two bars).
        Writer w = newPattern(2);
        const Harmony h = harmonyOf("B E", g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, 2, 1, Fill::Stop);
        bassPart(w, h, BassStyle::Half);
        padPart(w, h, "", 28);
        leadPart(w, slice(hook, 3 * g.bar(), 4 * g.bar()));
        arpPart(w, h);
    }
    { // 8: the verse's second time, keys answering the lead.
        versePattern(true);
    }
    s.module.orders = {0, 1, 2, 3, 4, 8, 5, 6, 4, 7};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 48}, {1, 52}, {2, 56}, {3, 60}, {5, 44}, {6, 52}, {7, 50}, {8, 56}};
    s.mixGain = 0.785; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
