// "Long Division": progressive electronica in B minor on ten channels, sixty-four orders long.
// Layers arrive one by one (pad, arpeggio, kick, bass, hats, snare, lead), a breakdown strips
// them back to bells and glitches (retriggers), a second theme climbs, and the outro takes the
// layers away again until only the pad is left to start over.
#include "common.h"
#include "groove.h"
#include "songs.h"

#include <map>

namespace songgen {

namespace {

enum Channel { Kick, Snare, Hat, Glitch, Bass, PadA, PadB, Arp, Lead, Texture };

enum Layer : unsigned {
    LPad = 1,
    LArp = 2,
    LKick = 4,
    LBass = 8,
    LHats = 16,
    LSnare = 32,
    LLead = 64,
    LGlitch = 128,
    LBells = 256,
    LRolls = 512,
};

} // namespace

Song song23() {
    Song s = songFor(23, {"Long Division", "B minor", "progressive electronica",
                          "layered build, theme A, breakdown, theme B, climax, layered outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 16726);
    const Grid g{8, 4};
    const int bars = 2;
    const Scale key = scaleOf(pitchClass("B"), Mode::Minor);
    Rng rng(2301);

    Rng dr(2302);
    KickSpec k;
    k.startHz = 140;
    k.endHz = 46;
    k.decay = 0.3;
    k.drive = 1.7;
    SnareSpec sn;
    sn.noiseDecay = 0.2;
    sn.snap = 0.75;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 62, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 44, "snare"), 120));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.03, 0.6, dr), 24, "hat"), 180));
    const int click = addInstrument(s, panned(drum(t, rimWave(t.drumRate, dr), 30, "click"), 60));
    const int bass = addInstrument(s, synthBass(t, {128, 48, "bass", 8, 0.15}, 3, 0.3, 0.6, rng));
    PadLook padLook;
    padLook.period = 48;
    padLook.voices = 3;
    padLook.spread = 10;
    padLook.cutoff = 5;
    padLook.attack = 1.0;
    padLook.release = 1.2;
    padLook.volume = 30;
    padLook.bits = 8;
    padLook.name = "pad minor";
    ChordSamples pads;
    pads.minor = addElasticPad(s, t, padLook, ChordKind::Minor, 2303, 9000, 1.0);
    padLook.name = "pad major";
    pads.major = addElasticPad(s, t, padLook, ChordKind::Major, 2304, 9000, 1.0);
    // An arpeggio sound that opens up over its length: later offsets are brighter.
    auto evolving = [](std::uint32_t frames) {
        Rng r(2305);
        ToneSpec spec;
        spec.period = 32;
        spec.shape = Shape::Saw;
        spec.cutoff = 16;
        spec.attackCutoff = 1.5;
        spec.attackFrames = static_cast<int>(frames) - 32;
        Tone tone = makeTone(spec, r);
        xmw::Sample smp = toneSample(tone, false, false, 30, "evolving arp");
        smp.panning = 84;
        return smp;
    };
    xmw::Instrument arpIns = instrumentOf(evolving(8000), "evolving arp");
    arpIns.volume = envelope(strike(0.35), t.tps);
    const int arp = addElastic(s, arpIns, 0, evolving, 8000, 0.8);
    const int lead =
        addInstrument(s, panned(sawLead(t, {32, 36, "lead", 8, 0.04}, 2, 6, 9, rng), 150));
    const int bells = addInstrument(s, panned(bell(t, {32, 30, "bells", 8, 0.2}, 2.4, rng), 190));
    const int texture = addElasticSweep(s, t, "air", 18, true, 2306, 6000, 0.6);
    const int crashIns = addElasticCymbal(s, t, "crash", 26, 150, 0.7, 0.2, 2307, 6000, 0.6);
    const int tom =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 120, 0.2, dr), 40, "tom"), 140));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.crash = {crashIns, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 48};
    kit.kickChannel = Kick;
    kit.snareChannel = Snare;
    kit.hatChannel = Hat;
    kit.crashChannel = Texture;

    const std::string themeA = "Bm G D A";
    const std::string themeA2 = "Em G Bm F#";
    const std::string themeB = "G A F#m Bm";
    const std::string themeB2 = "Em A D F#";
    MelodySpec m;
    // Progressive: the themes reach down as well as up.
    m.low = 55;
    m.high = 81;
    m.density = 0.35;
    m.motifBars = 1;
    m.legato = 1.0;
    m.leapChance = 0.12;
    Rng tuneRng(2310);
    m.form = "A A' A B A A' C c";
    const Line tuneA = melody(harmonyOf(themeA + " " + themeA2, g.bar()), key, g, m, tuneRng);
    m.form = "D D' D E D D' F f";
    m.density = 0.45;
    const Line tuneB = melody(harmonyOf(themeB + " " + themeB2, g.bar()), key, g, m, tuneRng);
    MelodySpec again = m;
    again.form = "A A' A B A A' C c";
    again.density = 0.35;
    Rng againRng(2311);
    const Line tuneAgain =
        answered(tuneA, melody(harmonyOf(themeA + " " + themeA2, g.bar()), key, g, again, againRng),
                 2 * g.bar());

    // Each pattern is two bars: a half of one of the four-bar chord cycles, with some layers.
    std::map<std::string, int> patternOf;
    auto make = [&](const std::string& name, const std::string& chords, int half, unsigned layers,
                    const Line* tune, int tuneQuarter) {
        if (patternOf.count(name)) return;
        patternOf[name] = static_cast<int>(s.module.patterns.size());
        Writer w{s.module.addPattern(bars * g.bar())};
        const Harmony h = harmonyOf(barsOf(chords, half * 2, 2), g.bar());
        if (layers & LPad) chordHits(w, PadA, pads, h, g, 47, "", 30);
        if (layers & LPad) chordHits(w, PadB, pads, h, g, 59, "", 18);
        if (layers & LArp) {
            const Line line = arpLine(h, 4, ArpShape::UpDown, 59, 78, 4, 28);
            place(w, Arp, arp, line, Release::Ring);
            // Further into the sample as the phrase goes on: the arpeggio brightens.
            for (std::size_t i = 0; i < line.size(); ++i)
                w.effect(line[i].row, Arp, fx::Offset,
                         static_cast<std::uint8_t>(2 + (i * 18) / line.size()));
        }
        if (layers & LKick)
            drumBars(w, Kick, g, 0, bars, kit.kick,
                     (layers & LSnare) ? "9...9...9...9..." : "9.......9.......");
        if (layers & LBass)
            place(w, Bass, bass,
                  bassLine(h, g, (layers & LSnare) ? BassStyle::Offbeat8 : BassStyle::Whole, 28,
                           key, rng, 48),
                  Release::KeyOff);
        if (layers & LHats)
            drumBars(w, Hat, g, 0, bars, kit.hat,
                     (layers & LSnare) ? "3.5.3.5.3.5.3.5." : "..5...5...5...5.");
        if (layers & LSnare) drumBars(w, Snare, g, 0, bars, kit.snare, "....9.......9...");
        if (layers & LRolls) {
            // A hat roll into the next phrase: retriggers getting faster and louder.
            w.note(g.bar() + 16, Hat, 48, hat, 20);
            w.effect(g.bar() + 16, Hat, fx::Retrigger, 0x94);
            w.effect(g.bar() + 24, Hat, fx::Retrigger, 0x92);
        }
        if (layers & LGlitch) {
            for (int r = 6; r < w.rows(); r += 16) {
                w.note(r, Glitch, 48 + (r / 16) % 3 * 5, click, 30);
                w.extended(r, Glitch, fx::Retrig, 1 + (r / 16) % 2);
            }
        }
        if ((layers & LLead) && tune)
            place(w, Lead, lead,
                  slice(*tune, tuneQuarter * bars * g.bar(), (tuneQuarter + 1) * bars * g.bar()),
                  Release::KeyOff);
        if ((layers & LBells) && tune)
            place(w, Lead, bells,
                  slice(*tune, tuneQuarter * bars * g.bar(), (tuneQuarter + 1) * bars * g.bar()),
                  Release::Ring);
    };

    std::vector<std::string> form;
    auto add = [&](const std::string& name, const std::string& chords, int half, unsigned layers,
                   const Line* tune = nullptr, int quarter = 0) {
        make(name, chords, half, layers, tune, quarter);
        form.push_back(name);
    };
    // Build: a layer every two patterns.
    add("pad0", themeA, 0, LPad);
    add("pad1", themeA, 1, LPad);
    add("arp0", themeA, 0, LPad | LArp);
    add("arp1", themeA, 1, LPad | LArp);
    add("kick0", themeA, 0, LPad | LArp | LKick);
    add("kick1", themeA, 1, LPad | LArp | LKick);
    add("bass0", themeA, 0, LPad | LArp | LKick | LBass);
    add("bass1", themeA, 1, LPad | LArp | LKick | LBass | LRolls);
    add("hats0", themeA, 0, LPad | LArp | LKick | LBass | LHats);
    add("hats1", themeA2, 1, LPad | LArp | LKick | LBass | LHats);
    add("full0", themeA, 0, LPad | LKick | LBass | LHats | LSnare);
    add("full1", themeA, 1, LPad | LKick | LBass | LHats | LSnare | LRolls);
    const unsigned full = LPad | LKick | LBass | LHats | LSnare | LLead;
    // Theme A with the lead, twice; then with the arpeggio and glitches.
    for (int round = 0; round < 2; ++round) {
        add("A0", themeA, 0, full, &tuneA, 0);
        add("A1", themeA, 1, full, &tuneA, 1);
        add("A2", themeA2, 0, full | LArp, &tuneA, 2);
        add(round ? "A3r" : "A3", themeA2, 1, full | LArp | (round ? LRolls : 0u), &tuneA, 3);
    }
    add("A0", themeA, 0, full, &tuneA, 0);
    add("A1", themeA, 1, full, &tuneA, 1);
    add("C2", themeA2, 0, full | LArp | LGlitch, &tuneA, 2);
    add("C3", themeA2, 1, full | LArp | LGlitch | LRolls, &tuneA, 3);
    // Breakdown: pad, bells, glitches.
    add("down0", themeB, 0, LPad | LGlitch | LBells, &tuneB, 0);
    add("down1", themeB, 1, LPad | LGlitch | LBells, &tuneB, 1);
    add("down2", themeB2, 0, LPad | LGlitch | LArp, &tuneB, 2);
    add("down3", themeB2, 1, LPad | LGlitch | LArp | LKick | LRolls, &tuneB, 3);
    // Theme B, the second time with the arpeggio and glitches.
    for (int round = 0; round < 2; ++round) {
        const unsigned extra = round ? (LArp | LGlitch) : 0u;
        const std::string r = std::to_string(round);
        add("B0" + r, themeB, 0, full | extra, &tuneB, 0);
        add("B1" + r, themeB, 1, full | extra, &tuneB, 1);
        add("B2" + r, themeB2, 0, full | extra, &tuneB, 2);
        add("B3" + r, themeB2, 1, full | extra | LRolls, &tuneB, 3);
    }
    // A quiet pause, then the build again into the climax.
    add("down0", themeB, 0, LPad | LGlitch | LBells, &tuneB, 0);
    add("down1", themeB, 1, LPad | LGlitch | LBells, &tuneB, 1);
    add("quiet2", themeB2, 0, LPad | LBells, &tuneB, 2);
    add("quiet3", themeB2, 1, LPad | LBells | LRolls, &tuneB, 3);
    add("kick0", themeA, 0, LPad | LArp | LKick);
    add("kick1", themeA, 1, LPad | LArp | LKick);
    add("bass0", themeA, 0, LPad | LArp | LKick | LBass);
    add("bass1", themeA, 1, LPad | LArp | LKick | LBass | LRolls);
    add("hats0", themeA, 0, LPad | LArp | LKick | LBass | LHats);
    add("hats1", themeA2, 1, LPad | LArp | LKick | LBass | LHats);
    // The climax plays the theme twice; the second time it keeps its first two bars and goes
    // on anew.
    add("A0", themeA, 0, full, &tuneA, 0);
    add("A1", themeA, 1, full, &tuneA, 1);
    add("C2", themeA2, 0, full | LArp | LGlitch, &tuneA, 2);
    add("C3", themeA2, 1, full | LArp | LGlitch | LRolls, &tuneA, 3);
    add("A0", themeA, 0, full, &tuneA, 0);
    add("A1b", themeA, 1, full, &tuneAgain, 1);
    add("C2b", themeA2, 0, full | LArp | LGlitch, &tuneAgain, 2);
    add("C3b", themeA2, 1, full | LArp | LGlitch | LRolls, &tuneAgain, 3);
    // Outro: the layers leave in reverse, down to the pad the song starts with.
    add("full0", themeA, 0, LPad | LKick | LBass | LHats | LSnare);
    add("full1", themeA, 1, LPad | LKick | LBass | LHats | LSnare | LRolls);
    add("hats0", themeA, 0, LPad | LArp | LKick | LBass | LHats);
    add("out1", themeA, 1, LPad | LArp | LKick | LBass);
    add("out2", themeA, 0, LPad | LArp | LKick);
    add("out3", themeA, 1, LPad | LArp);
    add("pad0", themeA, 0, LPad);
    add("out5", themeA, 1, LPad | LBells, &tuneA, 1);
    add("pad0", themeA, 0, LPad);
    add("pad1", themeA, 1, LPad);
    // A crash on the arrival of each theme, the air texture rising under the builds.
    for (const char* name : {"A0", "B00", "B01"}) {
        Writer w{s.module.patterns[static_cast<std::size_t>(patternOf[name])]};
        crash(w, kit, 0, 44);
    }
    for (const char* name : {"bass1", "down3"}) {
        Writer w{s.module.patterns[static_cast<std::size_t>(patternOf[name])]};
        w.note(0, Texture, 48, texture, 26);
    }
    addSparePatterns(s);
    for (const std::string& name : form)
        s.module.orders.push_back(static_cast<std::uint8_t>(patternOf.at(name)));
    s.mixGain = 1.071; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
