// "Sunset Drive": synthwave in A minor on four Amiga-period channels. A gated-reverb snare and
// big toms that fall in pitch, a sixteenth-note octave bass, lush chord pads in long chorused
// samples, and a saw lead that slides and fades into its long notes.
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {

enum Channel { Drums, Bass, Pad, Lead };

xmw::Sample padOfLength(const Target& t, PadLook look, ChordKind kind, int multiple,
                        std::uint64_t seed, std::uint32_t frames) {
    Rng r(seed);
    look.loopCycles = std::max(1, static_cast<int>(frames) / (look.period * multiple));
    look.frames = static_cast<int>(frames);
    return chordPad(t, look, kind, r).samples[0];
}

// A snare in a big room, the room cut off sharply: the gated sound of the genre.
Wave gatedSnare(double rate, Rng& rng) {
    SnareSpec sn;
    sn.toneHz = 180;
    sn.noiseDecay = 0.18;
    sn.snap = 0.7;
    Wave w = snareWave(rate, sn, rng);
    const int n = static_cast<int>(rate * 0.34);
    w.resize(static_cast<std::size_t>(n), 0.0);
    Wave room = noise(n, rng);
    filter(room, lowpass(5000 / rate, 0.7));
    filter(room, highpass(300 / rate, 0.7));
    for (int k = 0; k < n; ++k) {
        const double s = k / rate;
        const double swell = s < 0.01 ? s / 0.01 : 1.0 - 0.3 * (s / 0.34);
        room[static_cast<std::size_t>(k)] *= 0.35 * swell;
    }
    mixInto(w, room);
    fadeOutTail(w, static_cast<int>(rate * 0.015));
    return w;
}

} // namespace

Song song27() {
    Song s = songFor(27, {"Sunset Drive", "A minor", "synthwave",
                          "intro ×2, verse ×2, pre-chorus, chorus, breakdown, build, chorus, solo "
                          "×2, verse, chorus ×2, outro ×2"});
    const Target t = targetFor(s.facts.bpm, true, false, 16726);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("A"), Mode::Minor);
    Rng rng(2701);

    Rng dr(2702);
    KickSpec k;
    k.startHz = 150;
    k.endHz = 45;
    k.decay = 0.35;
    k.drive = 1.6;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 64, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, gatedSnare(t.drumRate, dr), 50, "gated snare"), 124));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.04, 0.4, dr), 28, "hat"), 176));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.16, 0.4, dr), 22, "open hat"), 176));
    Wave tomW = tomWave(t.drumRate, 90, 0.35, dr);
    const int tom = addInstrument(s, panned(drum(t, tomW, 50, "tom"), 150));
    const int bass =
        addInstrument(s, panned(synthBass(t, {128, 48, "bass", 8, 0.1}, 5, 0.3, 0.9, rng), 120));
    PadLook padLook;
    padLook.period = 48;
    padLook.voices = 3;
    padLook.spread = 10;
    padLook.cutoff = 7;
    padLook.attack = 0.25;
    padLook.release = 0.9;
    padLook.volume = 36;
    padLook.bits = 8;
    padLook.name = "poly minor";
    ChordSamples pads;
    auto elasticPad = [&](PadLook look, ChordKind kind, int multiple, std::uint64_t seed) {
        return addElastic(
            s, chordPad(t, look, kind, rng), 0,
            [t, look, kind, multiple, seed](std::uint32_t n) {
                return padOfLength(t, look, kind, multiple, seed, n);
            },
            9000, 1.0);
    };
    pads.minor = elasticPad(padLook, ChordKind::Minor, 10, 2710);
    padLook.name = "poly major";
    pads.major = elasticPad(padLook, ChordKind::Major, 4, 2711);
    padLook.name = "poly sus4";
    pads.sus4 = elasticPad(padLook, ChordKind::Sus4, 6, 2712);
    const int lead =
        addInstrument(s, panned(sawLead(t, {32, 42, "lead", 8, 0.05}, 2, 5, 12, rng), 140));
    const int arp =
        addInstrument(s, panned(synthPluck(t, {32, 36, "arp", 8, 0.15}, 0.5, rng), 100));
    const int bellIns =
        addInstrument(s, panned(electricPiano(t, {32, 40, "dx bell", 8, 0.15}, 2.5), 90));
    auto crashSample = [t](std::uint32_t frames) {
        Rng r(2703);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 32;
        spec.panning = 150;
        spec.name = "crash";
        return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), 0.7, 0.2, r), spec);
    };
    const int crashIns =
        addElastic(s, instrumentOf(crashSample(12000), "crash"), 0, crashSample, 12000, 0.5);
    auto sweepSample = [t](std::uint32_t frames) {
        Rng r(2704);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 28;
        spec.name = "sweep";
        return toSample(sweepWave(t.drumRate, static_cast<int>(frames), true, r), spec);
    };
    const int sweep =
        addElastic(s, instrumentOf(sweepSample(8000), "sweep"), 0, sweepSample, 8000, 0.25);

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {crashIns, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 48};
    kit.kickChannel = kit.snareChannel = kit.hatChannel = kit.crashChannel = Drums;

    const std::string verse = "Am F C G Am F G Em";
    const std::string pre = "F G Am Am";
    const std::string chorus = "F G Am Em F G Asus4 Am";
    MelodySpec m;
    // Synthwave: the verse reaches low.
    m.sung = false; // the lead is shaped by hand below: glides into held notes, fading vibrato
    m.low = 57;
    m.high = 81;
    m.density = 0.4;
    m.motifBars = 2;
    m.legato = 1.0;
    m.leapChance = 0.15;
    Rng tuneRng(2720);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line verseTune = melody(harmonyOf(verse, g.bar()), key, g, m, tuneRng);
    m.form = "C C' C c";
    m.endOnRoot = true;
    m.density = 0.5;
    const Line hook = melody(harmonyOf(chorus, g.bar()), key, g, m, tuneRng);
    m.form = "D D' E e";
    m.density = 0.75;
    m.legato = 0.8;
    const Line solo = melody(harmonyOf(verse, g.bar()), key, g, m, tuneRng);

    auto halfOf = [](const std::string& chords, int half) {
        std::vector<std::string> tokens;
        std::size_t p = 0;
        while (p < chords.size()) {
            std::size_t e = chords.find(' ', p);
            if (e == std::string::npos) e = chords.size();
            tokens.push_back(chords.substr(p, e - p));
            p = e + 1;
        }
        std::string out;
        for (std::size_t i = static_cast<std::size_t>(half) * 4;
             i < tokens.size() && i < static_cast<std::size_t>(half) * 4 + 4; ++i)
            out += (out.empty() ? "" : " ") + tokens[i];
        return out;
    };
    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    // The lead slides into long notes from below and fades them with vibrato.
    auto leadPart = [&](Writer& w, const Line& line) {
        place(w, Lead, lead, line, Release::KeyOff);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Note& n = line[i];
            if (n.length < 8 || n.row + n.length > w.rows()) continue;
            if (i > 0 && line[i - 1].row + line[i - 1].length >= n.row) {
                xmw::Cell& c = w.at(n.row, Lead);
                c.instrument = 0;
                w.effect(n.row, Lead, fx::TonePorta, 0x20);
                w.effect(n.row + 1, Lead, fx::TonePorta, 0x00);
            }
            for (int r = n.row + 4; r < n.row + n.length - 1; ++r)
                if (!w.hasNote(r, Lead)) w.effect(r, Lead, fx::VibratoSlide, 0x01);
        }
    };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Octave8, 33, key, rng, 46), Release::Ring);
    };
    // Toms falling in pitch for the fill at the end of a phrase.
    auto tomFill = [&](Writer& w) {
        const int last = (bars - 1) * g.bar();
        for (int r = last + 8, p = 60; r < last + 16; r += 2, p -= 3) {
            w.at(r, Drums) = xmw::Cell{};
            w.note(r, Drums, p, tom, 52);
            w.effect(r, Drums, fx::PortaDown, 0x08);
        }
    };

    { // 0, 1: intro, pads and arpeggio; then drums and the sweep.
        const Harmony h = harmonyOf(halfOf(verse, 0), g.bar());
        Writer w = newPattern();
        chordHits(w, Pad, pads, h, g, 45, "", 40);
        place(w, Lead, arp, arpLine(h, 2, ArpShape::UpDown, 57, 76, 2, 34), Release::Ring);
        w.note(3 * g.bar(), Bass, 48, sweep, 34);
        Writer w1 = newPattern();
        groove(w1, g, kit, Groove::Backbeat, 0, bars, 0, Fill::None);
        tomFill(w1);
        chordHits(w1, Pad, pads, h, g, 45, "", 40);
        place(w1, Lead, arp, arpLine(h, 2, ArpShape::Up, 57, 76, 2, 34), Release::Ring);
    }
    auto versePattern = [&](int half, const Line& tune) {
        const Harmony h = harmonyOf(halfOf(verse, half), g.bar());
        Writer w = newPattern();
        groove(w, g, kit, Groove::Backbeat, 0, bars, 1, half ? Fill::SnareRoll : Fill::None);
        bassPart(w, h);
        chordHits(w, Pad, pads, h, g, 45, "", 30);
        leadPart(w, slice(tune, half * bars * g.bar(), (half + 1) * bars * g.bar()));
    };
    for (int half = 0; half < 2; ++half) // 2, 3 verse
        versePattern(half, verseTune);
    { // 4: pre-chorus, the arpeggio and a climbing sweep.
        const Harmony h = harmonyOf(pre, g.bar());
        Writer w = newPattern();
        groove(w, g, kit, Groove::HalfTime, 0, bars, 1, Fill::None);
        tomFill(w);
        bassPart(w, h);
        chordHits(w, Pad, pads, h, g, 45, "9.......9.......", 34);
        place(w, Lead, arp, arpLine(h, 1, ArpShape::Up, 55, 79, 1, 30), Release::Ring);
    }
    auto chorusPattern = [&](int half, const Line& tune) {
        const Harmony h = harmonyOf(halfOf(chorus, half), g.bar());
        Writer w = newPattern();
        groove(w, g, kit, Groove::Backbeat, 0, bars, 2, half ? Fill::Toms : Fill::None);
        if (half == 0)
            crash(w, kit, 0, 50);
        else
            tomFill(w);
        bassPart(w, h);
        chordHits(w, Pad, pads, h, g, 45, "", 36);
        leadPart(w, slice(tune, half * bars * g.bar(), (half + 1) * bars * g.bar()));
    };
    for (int half = 0; half < 2; ++half) // 5, 6 chorus
        chorusPattern(half, hook);
    { // 7: breakdown, the bell over the pads.
        const Harmony h = harmonyOf(halfOf(chorus, 0), g.bar());
        Writer w = newPattern();
        chordHits(w, Pad, pads, h, g, 45, "", 42);
        place(w, Lead, bellIns, slice(hook, 0, bars * g.bar()), Release::Ring);
        drumBars(w, Drums, g, 0, bars, kit.hat, "..4...4...4...4.");
        place(w, Bass, bass, bassLine(h, g, BassStyle::Whole, 33, key, rng, 40), Release::KeyOff);
    }
    { // 8: build: snare climbing, toms, the sweep.
        const Harmony h = harmonyOf(pre, g.bar());
        Writer w = newPattern();
        chordHits(w, Pad, pads, h, g, 45, "", 38);
        roll(w, Drums, kit.snare, 0, 2 * g.bar(), 4, 20, 40);
        roll(w, Drums, kit.snare, 2 * g.bar(), 4 * g.bar(), 2, 40, 62);
        w.note(0, Lead, 48, sweep, 34);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Pulse8, 33, key, rng, 40), Release::Ring);
    }
    for (int half = 0; half < 2; ++half) { // 9, 10 solo over the verse chords
        const Harmony h = harmonyOf(halfOf(verse, half), g.bar());
        Writer w = newPattern();
        groove(w, g, kit, Groove::Backbeat, 0, bars, 2, half ? Fill::SnareRoll : Fill::None);
        bassPart(w, h);
        chordHits(w, Pad, pads, h, g, 45, "9.....9.....9...", 32);
        leadPart(w, slice(solo, half * bars * g.bar(), (half + 1) * bars * g.bar()));
    }
    { // 11: outro, fading back to the intro's pads.
        const Harmony h = harmonyOf(halfOf(verse, 0), g.bar());
        Writer w = newPattern();
        groove(w, g, kit, Groove::Backbeat, 0, 2, 0, Fill::Stop);
        chordHits(w, Pad, pads, h, g, 45, "", 40);
        place(w, Lead, arp, arpLine(h, 2, ArpShape::Down, 57, 76, 2, 30), Release::Ring);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Whole, 33, key, rng, 40), Release::KeyOff);
    }
    // Repeats answered: the second verse and the later choruses keep their tune's first half and
    // answer it with a new second half.
    Rng answerRng(2701);
    MelodySpec v = m;
    v.form = "A A' A B";
    v.endOnRoot = false;
    v.density = 0.4;
    v.legato = 1.0;
    const Line verseAnswer = answered(
        verseTune, melody(harmonyOf(verse, g.bar()), key, g, v, answerRng), bars * g.bar());
    m.form = "C C' C c";
    m.endOnRoot = true;
    m.density = 0.5;
    m.legato = 1.0;
    const Line hookAnswer =
        answered(hook, melody(harmonyOf(chorus, g.bar()), key, g, m, answerRng), bars * g.bar());
    const Line hookLast =
        answered(hook, melody(harmonyOf(chorus, g.bar()), key, g, m, answerRng), bars * g.bar());
    versePattern(1, verseAnswer); // 12: the second verse's second half
    chorusPattern(1, hookAnswer); // 13: the second chorus's second half
    chorusPattern(1, hookLast);   // 14: the last choruses' first ending
    while (static_cast<int>(s.module.patterns.size()) < s.facts.patterns)
        s.module.addPattern(64).packing = xmw::Packing::NoData;
    s.module.orders = {0,  1, 2,  3, 4, 5,  6, 7, 8, 5,  13, 9,
                       10, 2, 12, 4, 5, 14, 5, 6, 7, 11, 0,  11};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 50}, {2, 56}, {3, 56}, {4, 60}, {7, 36}, {8, 50}, {11, 44}, {12, 56}};
    s.mixGain = 1.304; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
