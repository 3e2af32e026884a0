// "Pixel Parade": a bright game-style march of chip leads over a big 16-bit band, in D major on
// sixteen channels, rising to E major for the last chorus. Square and pulse leads with echoes
// and tracker arpeggios, a wide saw pad in a long sample, and laser zaps that dive with
// portamento; the bridge repeats its answering phrase with a pattern loop.
#include "common.h"
#include "groove.h"
#include "songs.h"

#include <map>

namespace songgen {

namespace {
enum Channel {
    Kick,
    Snare,
    Hat,
    Perc,
    Bass,
    BassHigh,
    Arp,
    ArpEcho,
    Pad1,
    Pad2,
    Pad3,
    Lead,
    LeadEcho,
    Bells,
    Second,
    Fx
};
} // namespace

Song song06() {
    Song s = songFor(6, {"Pixel Parade", "D major, last chorus in E major", "chip-pop march",
                         "intro, verse, pre-chorus, chorus, verse, pre-chorus, chorus, bridge, "
                         "breakdown, key change, chorus"});
    const Target t = targetFor(s.facts.bpm, false, true, 22050, false);
    const Target eight = targetFor(s.facts.bpm, false, false, 22050);
    const Grid g{8, 4};
    const int bars = 4;
    const Scale dMajor = scaleOf(pitchClass("D"), Mode::Major);
    const Scale eMajor = scaleOf(pitchClass("E"), Mode::Major);
    Rng rng(601);

    Rng dr(602);
    KickSpec k;
    k.startHz = 180;
    k.endHz = 50;
    k.decay = 0.3;
    k.drive = 1.8;
    k.click = 0.4;
    SnareSpec sn;
    sn.toneHz = 200;
    sn.noiseDecay = 0.25;
    sn.snap = 0.7;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 62, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 50, "snare"), 122));
    xmw::Instrument hats = drumKit(
        eight, {hatWave(22050, 0.03, 0.5, dr), hatWave(22050, 0.2, 0.5, dr)}, {49, 61}, 26, "hats");
    hats.samples[0].panning = 176;
    hats.samples[1].panning = 176;
    const int hatIns = addInstrument(s, hats);
    const int bass = addInstrument(
        s, chipTone(eight, {64, 44, "square bass", 8}, Shape::Square, adsr(0.0, 0.2, 40)));
    xmw::Instrument pulse = chipTone(eight, {32, 28, "pulse lead", 8, -1, 0, 0, 64, 0.6},
                                     Shape::Pulse, adsr(0.005, 0.3, 48, 0.0));
    pulse.vibratoDepth = 4;
    pulse.vibratoRate = 14;
    pulse.vibratoSweep = 12;
    pulse.samples[0].panning = 144;
    const int lead = addInstrument(s, pulse);
    const int square =
        addInstrument(s, panned(chipTone(eight, {32, 22, "square arp", 8, -1, 0, 0, 64, 0.8},
                                         Shape::Square, adsr(0.0, 0.3, 36)),
                                96));
    PadLook padLook;
    padLook.period = 48;
    padLook.voices = 5;
    padLook.spread = 14;
    padLook.cutoff = 9;
    padLook.attack = 0.2;
    padLook.release = 0.6;
    padLook.volume = 26;
    padLook.bits = 16;
    padLook.name = "wide saw";
    auto padOf = [t, padLook](std::uint32_t frames) {
        Rng r(603);
        PadLook look = padLook;
        look.loopCycles = static_cast<int>(frames) / look.period;
        look.frames = static_cast<int>(frames);
        return pad(t, look, r).samples[0];
    };
    const int wide = addElastic(s, pad(t, padLook, rng), 0, padOf, 6000, 1.0);
    const int bells =
        addInstrument(s, panned(bell(t, {32, 32, "bells", 8, 0.2, 0, 0, 64}, 1.6, rng), 200));
    const int crashIns = addElasticCymbal(s, t, "crash", 28, 150, 0.8, 0.2, 604, 10000, 0.8);
    // A laser zap: a square that dives with portamento down.
    const int zap = addInstrument(
        s, panned(chipTone(eight, {16, 26, "zap", 8}, Shape::Square, strike(0.3)), 60));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hatIns, 48};
    kit.open = {hatIns, 60};
    kit.crash = {crashIns, 48};
    kit.tomHigh = {snare, 55};
    kit.tomLow = {snare, 43};
    kit.kickChannel = Kick;
    kit.snareChannel = Snare;
    kit.hatChannel = Hat;
    kit.crashChannel = Fx;

    const std::string verse = "D A Bm G D A G A D A Bm G Em A D D";
    const std::string pre = "G A F#m Bm G A Em A";
    const std::string chorus = "G A D Bm G A D D G A F#m Bm Em A D D";
    const std::string bridge = "Bm G D A Bm G Em A Bm G D A G Em A A";
    const std::string chorusE = "A B E C#m A B E E A B G#m C#m F#m B E E";
    MelodySpec m;
    // The chip march: a fanfare through its chords, and repeated notes on the march's beat.
    m.chordLeaps = 0.8;
    m.repeatChance = 0.35;
    m.octavePops = 0.5;
    m.low = 60;
    m.high = 77; // the last chorus goes up a tone: G-6 at most
    m.density = 0.5;
    m.motifBars = 2;
    m.leapChance = 0.9;
    Rng tuneRng(610);
    m.form = "A A' A B A A' C c";
    m.endOnRoot = true;
    const Line verseTune = melody(harmonyOf(verse, g.bar()), dMajor, g, m, tuneRng);
    m.form = "D D' E e";
    const Line preTune = melody(harmonyOf(pre, g.bar()), dMajor, g, m, tuneRng);
    m.form = "F F' F G F F' H h";
    m.density = 0.6;
    const Line hook = melody(harmonyOf(chorus, g.bar()), dMajor, g, m, tuneRng);
    m.form = "I I' J J' I I' K k";
    m.density = 0.4;
    m.low = 64;
    m.high = 77;
    const Line bridgeTune = melody(harmonyOf(bridge, g.bar()), dMajor, g, m, tuneRng);

    std::map<std::string, int> patternOf;
    auto newPattern = [&](const std::string& name) {
        patternOf[name] = static_cast<int>(s.module.patterns.size());
        return Writer{s.module.addPattern(bars * g.bar())};
    };
    auto bassPart = [&](Writer& w, const Harmony& h, const Scale& key) {
        const Line line = bassLine(h, g, BassStyle::Octave8, 26, key, rng, 44);
        place(w, Bass, bass, line, Release::Cut, 2);
        place(w, BassHigh, bass, transpose(line, 12), Release::Cut, 2);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, BassHigh)) w.at(r, BassHigh).volume = vc::set(14);
    };
    auto arpPart = [&](Writer& w, const Harmony& h) {
        arpeggioChords(w, Arp, square, h, 62, 26);
        echo(w, Arp, ArpEcho, 3, 0.5, 26);
        for (int r = 0; r < w.rows(); ++r) {
            if (!w.hasNote(r, ArpEcho)) continue;
            w.effect(r, ArpEcho, fx::Panning, 200);
        }
    };
    auto leadPart = [&](Writer& w, const Line& line, int ins) {
        place(w, Lead, ins, line, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, line, 8, 4, 0x45);
        echo(w, Lead, LeadEcho, 6, 0.35, 28);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, LeadEcho) && w.at(r, LeadEcho).note != xmw::KeyOff)
                w.effect(r, LeadEcho, fx::Panning, 48);
    };
    auto padPart = [&](Writer& w, const Harmony& h, int volume) {
        chords(w, h, g, chordPart({Pad1, Pad2, Pad3}, wide, 57, 74, volume));
    };
    auto zaps = [&](Writer& w, int row) {
        w.note(row, Perc, 84, zap, 30);
        for (int r = row + 1; r < row + 4; ++r)
            w.effect(r, Perc, fx::PortaDown, 0x30);
    };
    // A four-bar piece of a sixteen-bar section.
    auto quarter = [&](const std::string& name, const std::string& chords, int part,
                       const Scale& key, const Line* tune, int ins, int energy, Fill fill,
                       bool pads) {
        Writer w = newPattern(name);
        const Harmony h = harmonyOf(barsOf(chords, part * 4, 4), g.bar());
        if (energy >= 0) groove(w, g, kit, Groove::Backbeat, 0, bars, energy, fill);
        bassPart(w, h, key);
        arpPart(w, h);
        if (pads) padPart(w, h, 24);
        if (tune)
            leadPart(w, slice(*tune, part * bars * g.bar(), (part + 1) * bars * g.bar()), ins);
        return w;
    };

    { // intro: the arpeggio and bells, then the band.
        Writer w = newPattern("intro1");
        const Harmony h = harmonyOf("D A G A", g.bar());
        arpPart(w, h);
        padPart(w, h, 20);
        place(w, Bells, bells, arpLine(h, 8, ArpShape::UpDown, 55, 74, 8, 30), Release::Ring);
        zaps(w, 3 * g.bar() + 24);
        quarter("intro2", "D A G A", 0, dMajor, nullptr, lead, 1, Fill::SnareRoll, true);
    }
    for (int part = 0; part < 4; ++part) {
        quarter("verse" + std::to_string(part), verse, part, dMajor, &verseTune, lead, 1,
                part == 3 ? Fill::SnareRoll : Fill::None, part >= 2);
    }
    for (int part = 0; part < 2; ++part) {
        Writer w = quarter("pre" + std::to_string(part), pre, part, dMajor, &preTune, square, 1,
                           part ? Fill::Build : Fill::None, true);
        if (part) zaps(w, 3 * g.bar() + 28);
    }
    auto chorusQuarter = [&](const std::string& name, const std::string& chords, int part,
                             const Scale& key, const Line& tune) {
        Writer w = quarter(name, chords, part, key, &tune, lead, 2,
                           part == 3 ? Fill::Toms : Fill::None, true);
        if (part == 0) crash(w, kit, 0, 48);
        const Harmony h = harmonyOf(barsOf(chords, part * 4, 4), g.bar());
        place(
            w, Second, bells,
            harmonise(slice(tune, part * bars * g.bar(), (part + 1) * bars * g.bar()), h, key, -2),
            Release::Ring);
    };
    for (int part = 0; part < 4; ++part)
        chorusQuarter("chorus" + std::to_string(part), chorus, part, dMajor, hook);
    for (int part = 0; part < 2; ++part) { // bridge: half-time, the square takes the tune
        Writer w = newPattern("bridge" + std::to_string(part));
        const Harmony h = harmonyOf(barsOf(bridge, part * 4, 4), g.bar());
        groove(w, g, kit, Groove::HalfTime, 0, bars, 1, part == 1 ? Fill::Build : Fill::None);
        bassPart(w, h, dMajor);
        padPart(w, h, 28);
        const Line line = slice(bridgeTune, part * bars * g.bar(), (part + 1) * bars * g.bar());
        leadPart(w, line, square);
        if (part == 1) {
            // The first bar plays twice. The loop starts on row 0: players that follow the
            // original tracker begin the next pattern on the loop's first row.
            w.extended(0, Fx, fx::PatternLoop, 0);
            w.extended(g.bar() - 1, Fx, fx::PatternLoop, 1);
        }
    }
    for (int part = 0; part < 2; ++part) { // breakdown: pads and bells, zaps, the climb to E
        Writer w = newPattern("breakdown" + std::to_string(part));
        const Harmony h = harmonyOf(part ? "G A B B" : "Bm G D A", g.bar());
        padPart(w, h, 30);
        place(w, Bells, bells, transpose(slice(hook, 0, bars * g.bar()), part ? 2 : 0),
              Release::Ring);
        if (part) {
            roll(w, Snare, kit.snare, 0, 2 * g.bar(), 4, 20, 40);
            roll(w, Snare, kit.snare, 2 * g.bar(), 4 * g.bar(), 2, 40, 62);
            zaps(w, 3 * g.bar() + 16);
            zaps(w, 3 * g.bar() + 24);
        } else {
            drumBars(w, Hat, g, 0, bars, kit.hat, "..5...5...5...5.");
        }
        place(w, Bass, bass, bassLine(h, g, BassStyle::Whole, 26, dMajor, rng, 40),
              Release::KeyOff);
    }
    const Line hookE = transpose(hook, 2);
    for (int part = 0; part < 4; ++part)
        chorusQuarter("chorusE" + std::to_string(part), chorusE, part, eMajor, hookE);
    addSparePatterns(s);

    const std::vector<std::string> form = {
        "intro1",   "intro2",   "verse0",   "verse1",  "verse2",  "verse3",     "pre0",
        "pre1",     "chorus0",  "chorus1",  "chorus2", "chorus3", "verse0",     "verse1",
        "verse2",   "verse3",   "pre0",     "pre1",    "chorus0", "chorus1",    "chorus2",
        "chorus3",  "bridge0",  "bridge1",  "bridge0", "bridge1", "breakdown0", "breakdown1",
        "chorusE0", "chorusE1", "chorusE2", "chorusE3"};
    for (const std::string& name : form)
        s.module.orders.push_back(static_cast<std::uint8_t>(patternOf.at(name)));
    s.mixGain = 0.469; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
