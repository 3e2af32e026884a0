// "Bright Ideas": upbeat electro-pop in G major for the Java build. Sixteen channels on five
// samples: a kick and a noise in one kit, a square bass, a detuned saw for pad and lead, a bell.
// Echo channels, swelling pads and a noise riser spread the few sounds wide.
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel {
    Kick,
    Snare,
    Hat,
    Bass,
    Pad1,
    Pad2,
    Pad3,
    Pad4,
    Arp,
    ArpEcho,
    Lead,
    LeadEcho,
    Counter,
    Riser,
    Octave,
    Crash
};
} // namespace

Song songJava() {
    Song s = songFor(0, {"Bright Ideas", "G major", "electro-pop",
                         "intro, verse, chorus, verse, chorus, breakdown, chorus, two-bar outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 8363);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("G"), Mode::Major);
    Rng rng(9001);

    // Kit: kick from C-4, noise from D-4 (snare around D-4, hats higher and cut short).
    auto kitOf = [t](std::uint32_t noiseFrames) {
        Rng r(9002);
        KickSpec k;
        k.decay = 0.12;
        k.click = 0.2;
        Wave kick = kickWave(8363, k, r);
        Wave hiss = noise(static_cast<int>(noiseFrames), r);
        xmw::Instrument kit = drumKit(t, {kick, hiss}, {49, 51}, 64, "kit");
        xmw::Sample& n = kit.samples[1];
        n.loop = xmw::Loop::Forward;
        n.loopStart = 0;
        n.loopLength = noiseFrames;
        n.relativeNote = static_cast<std::int8_t>(n.relativeNote + 12);
        EnvelopeSpec e;
        e.points = {{0.0, 64}, {0.03, 30}, {0.16, 0}};
        kit.volume = envelope(e, t.tps);
        return kit;
    };
    const int kit = addElastic(
        s, kitOf(256), 1, [kitOf](std::uint32_t n) { return kitOf(n).samples[1]; }, 256);
    const int bass = addInstrument(
        s, chipTone(t, {32, 44, "square bass", 8}, Shape::Square, adsr(0.0, 0.3, 40)));
    const int saw = addInstrument(s, sawLead(t, {32, 40, "saw", 8, 0.0, 0, 0}, 1, 0, 12, rng));
    const int bellIns = addInstrument(s, panned(bell(t, {16, 44, "bell", 8, 0.02}, 1.2, rng), 72));

    Kit drums;
    drums.kick = {kit, 48};
    drums.snare = {kit, 50};
    drums.hat = {kit, 62};
    drums.open = {kit, 60};
    drums.tomHigh = {kit, 55};
    drums.tomLow = {kit, 52};
    drums.kickChannel = Kick;
    drums.snareChannel = Snare;
    drums.hatChannel = Hat;
    drums.crash = {kit, 57};
    drums.crashChannel = Crash;

    const std::string verse = "G D Em C";
    const std::string chorus = "C D G Em";
    const std::string chorusEnd = "C D G G";
    MelodySpec m;
    // Electro-pop: leaps through the chord.
    m.chordLeaps = 0.5;
    m.octavePops = 0.5;
    m.low = 67;
    m.high = 81;
    m.density = 0.5;
    m.motifBars = 2;
    m.volume = 44;
    m.leapChance = 0.6;
    Rng tuneRng(9010);
    m.form = "A A'";
    m.endOnRoot = false;
    const Line verseTune = melody(harmonyOf(verse, g.bar()), key, g, m, tuneRng);
    m.form = "B B' B c";
    m.endOnRoot = true;
    m.density = 0.6;
    const Line hook = melody(harmonyOf(chorus + " " + chorusEnd, g.bar()), key, g, m, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    auto hatCuts = [&](Writer& w) {
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Hat)) w.extended(r, Hat, fx::NoteCut, 1);
    };
    auto pads = [&](Writer& w, const Harmony& h, bool swell) {
        chords(w, h, g, chordPart({Pad1, Pad2, Pad3, Pad4}, saw, 55, 72, swell ? 8 : 20));
        if (!swell) return;
        // Fade each chord in from the volume column.
        for (int ch : {Pad1, Pad2, Pad3, Pad4})
            for (int r = 0; r < w.rows(); ++r)
                if (!w.hasNote(r, ch) && r % 16 < 5) w.volume(r, ch, vc::slideUp(1));
    };
    // The bell sits left of centre; its echo answers from the right.
    auto arps = [&](Writer& w, const Harmony& h, ArpShape shape, int step) {
        place(w, Arp, bellIns, arpLine(h, step, shape, 60, 79, step, 34), Release::Ring);
        echo(w, Arp, ArpEcho, 3, 0.45, 34);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, ArpEcho)) w.effect(r, ArpEcho, fx::Panning, 200);
    };
    auto lead = [&](Writer& w, const Line& line) {
        place(w, Lead, saw, line, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, line, 6, 2, 0x44);
        echo(w, Lead, LeadEcho, 6, 0.4, 40);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, LeadEcho) && w.at(r, LeadEcho).note != xmw::KeyOff)
                w.effect(r, LeadEcho, fx::Panning, 216);
    };
    auto bassPart = [&](Writer& w, const Harmony& h, BassStyle style, bool doubled) {
        const Line line = bassLine(h, g, style, 31, key, rng);
        place(w, Bass, bass, line, Release::Cut, 2);
        if (!doubled) return;
        place(w, Octave, bass, transpose(line, 12), Release::Cut, 2);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Octave)) w.volume(r, Octave, vc::set(14));
    };

    // 0: intro, swelling pads, the riser sweeping up into the verse.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf("G Cadd9 Em D", g.bar());
        pads(w, h, true);
        arps(w, h, ArpShape::Up, 4);
        bassPart(w, h, BassStyle::Whole, false);
        drumBars(w, Hat, g, 2, 2, drums.hat, "..5...5...5...5.");
        hatCuts(w);
        w.note(2 * g.bar(), Riser, 48, kit, 20);
        for (int r = 2 * g.bar() + 1; r < 4 * g.bar(); ++r)
            w.effect(r, Riser, fx::PortaUp, 0x06);
        w.keyOff(4 * g.bar() - 1, Riser);
        w.note(4 * g.bar() - 4, Counter, 79, bellIns, 30);
        w.note(4 * g.bar() - 2, Counter, 81, bellIns, 34);
    }
    // 1: verse.
    for (int variant = 0; variant < 2; ++variant) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(verse, g.bar());
        groove(w, g, drums, Groove::Backbeat, 0, bars, 1 + variant,
               variant ? Fill::SnareRoll : Fill::None);
        hatCuts(w);
        crash(w, drums, 0, 40);
        bassPart(w, h, BassStyle::Syncopated, false);
        pads(w, h, false);
        if (variant == 0) {
            lead(w, verseTune);
            arps(w, h, ArpShape::UpDown, 4);
        } else {
            arps(w, h, ArpShape::Outside, 4);
            place(w, Lead, saw, transpose(verseTune, 0), Release::KeyOff);
            place(w, Counter, bellIns, harmonise(verseTune, h, key, -2), Release::Ring);
        }
    }
    // 2: chorus (pattern 3 is its second half, 4 the verse's second version above).
    for (int half = 0; half < 2; ++half) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(half ? chorusEnd : chorus, g.bar());
        groove(w, g, drums, Groove::FourFloor, 0, bars, 2, half ? Fill::Build : Fill::None);
        hatCuts(w);
        crash(w, drums, 0, 50);
        bassPart(w, h, BassStyle::Octave8, true);
        pads(w, h, false);
        lead(w, slice(hook, half * bars * g.bar(), (half + 1) * bars * g.bar()));
        arps(w, h, ArpShape::Up, 2);
    }
    // 5: breakdown: pads swell again, bell counter-melody, no kick.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf("Em C G D", g.bar());
        pads(w, h, true);
        arps(w, h, ArpShape::Down, 4);
        bassPart(w, h, BassStyle::Whole, true);
        place(w, Counter, bellIns, transpose(slice(hook, 0, bars * g.bar()), -12), Release::Ring);
        drumBars(w, Snare, g, 3, 1, drums.snare, "9.9.9.9.99999999");
        w.note(3 * g.bar(), Riser, 48, kit, 16);
        for (int r = 3 * g.bar() + 1; r < 4 * g.bar(); ++r)
            w.effect(r, Riser, fx::PortaUp, 0x08);
    }
    // 6: outro, two bars then straight back to the start.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf("C D G G", g.bar());
        groove(w, g, drums, Groove::Backbeat, 0, 2, 1, Fill::Stop);
        hatCuts(w);
        pads(w, h, false);
        arps(w, h, ArpShape::Up, 4);
        bassPart(w, h, BassStyle::Half, true);
        lead(w, slice(hook, 4 * g.bar(), 6 * g.bar()));
        w.effect(2 * g.bar() - 1, Crash, fx::Break, 0);
    }
    while (static_cast<int>(s.module.patterns.size()) < s.facts.patterns) {
        xmw::Pattern& spare = s.module.addPattern(64);
        spare.packing = xmw::Packing::NoData;
    }
    // Patterns: 0 intro, 1 verse, 2 verse (second), 3 chorus, 4 chorus end, 5 breakdown, 6 outro.
    s.module.orders = {0, 1, 3, 4, 2, 3, 4, 5, 3, 4, 6};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 56}, {5, 36}, {6, 44}};
    s.mixGain = 0.769; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
