// "Pocket Change": bouncy chip-pop in G major on four Amiga-period channels: drums on one
// channel, a square bass, chords as tracker arpeggio on a thin pulse, and a pulse lead with
// square-wave vibrato trills.
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Drums, Bass, Chords, Lead };
} // namespace

Song song04() {
    Song s = songFor(4, {"Pocket Change", "G major", "chip-pop",
                         "intro, verse ×2, chorus ×2, verse ×2, bridge ×2, chorus ×2, outro"});
    const Target t = targetFor(s.facts.bpm, true, false, 11025);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("G"), Mode::Major);
    Rng rng(401);

    Rng dr(402);
    KickSpec k;
    k.startHz = 200;
    k.endHz = 55;
    k.decay = 0.1;
    k.drive = 2.0;
    SnareSpec sn;
    sn.noiseDecay = 0.1;
    sn.toneDecay = 0.05;
    sn.snap = 0.8;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 64, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 54, "snare"), 112));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.03, 0.2, dr), 34, "hat"), 150));
    const int bass = addInstrument(
        s, panned(chipTone(t, {64, 50, "square bass", 8}, Shape::Square, adsr(0.0, 0.25, 44)), 96));
    const int arp = addInstrument(
        s, panned(chipTone(t, {32, 30, "thin pulse", 8}, Shape::Pulse, adsr(0.0, 0.5, 40)), 176));
    xmw::Instrument leadIns =
        chipTone(t, {32, 40, "pulse lead", 8}, Shape::Pulse, adsr(0.01, 0.4, 48, 0.0));
    leadIns.samples[0].panning = 84;
    const int lead = addInstrument(s, leadIns);
    // Crash: long noise, as long as the bytes allow.
    auto crashSample = [t](std::uint32_t frames) {
        Rng r(403);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 40;
        spec.panning = 160;
        spec.name = "crash";
        return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), 0.6, 0.0, r), spec);
    };
    const int crashIns =
        addElastic(s, instrumentOf(crashSample(1000), "crash"), 0, crashSample, 1000);

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.tomHigh = {snare, 55};
    kit.tomLow = {snare, 43};
    kit.crash = {crashIns, 48};
    kit.kickChannel = kit.snareChannel = kit.hatChannel = kit.crashChannel = Drums;

    const std::string verse1 = "G Em C D", verse2 = "G Em Am,D G";
    const std::string chorus1 = "C D Bm Em", chorus2 = "C D G G";
    const std::string bridge1 = "Am D G Em", bridge2 = "Am C D D";
    MelodySpec m;
    // Chip-pop: leaps run through the chord, as an arpeggio.
    m.chordLeaps = 0.8;
    m.repeatChance = 0.25;
    m.octavePops = 0.6;
    m.low = 64;
    m.high = 81;
    m.density = 0.55;
    m.motifBars = 2;
    m.leapChance = 0.9;
    Rng tuneRng(410);
    m.form = "A A' A c";
    const Line verseTune = melody(harmonyOf(verse1 + " " + verse2, g.bar()), key, g, m, tuneRng);
    m.form = "B B' B c";
    m.density = 0.65;
    const Line chorusTune = melody(harmonyOf(chorus1 + " " + chorus2, g.bar()), key, g, m, tuneRng);
    m.form = "C C' C c";
    m.density = 0.4;
    const Line bridgeTune = melody(harmonyOf(bridge1 + " " + bridge2, g.bar()), key, g, m, tuneRng);

    // Lead: accents, square-wave vibrato trills on the long notes, and a fade at phrase ends.
    auto leadPart = [&](Writer& w, const Line& line) {
        place(w, Lead, lead, line, Release::KeyOff);
        for (const Note& n : line) {
            if (n.row % g.bar() == 0) w.effect(n.row, Lead, fx::Volume, 48);
            if (n.length >= 8) {
                w.extended(n.row + 1, Lead, fx::VibratoControl, 2);
                for (int r = n.row + 2; r < n.row + n.length - 2 && r < w.rows(); ++r)
                    if (!w.hasNote(r, Lead)) w.effect(r, Lead, fx::Vibrato, 0x63);
                w.effect(n.row + n.length - 2, Lead, fx::VolumeSlide, 0x04);
                w.extended(n.row + n.length - 1, Lead, fx::VibratoControl, 0);
            }
        }
    };
    auto section = [&](const std::string& chords, const Line* tune, int from, int energy, Fill fill,
                       BassStyle style) {
        const Harmony h = harmonyOf(chords, g.bar());
        Writer w{s.module.addPattern(bars * g.bar())};
        if (energy >= 0) groove(w, g, kit, Groove::Backbeat, 0, bars, energy, fill);
        place(w, Bass, bass, bassLine(h, g, style, 31, key, rng), Release::KeyOff);
        arpeggioChords(w, Chords, arp, h, 55);
        if (tune) leadPart(w, slice(*tune, from, from + bars * g.bar()));
        return w;
    };

    {
        Writer w = section("G Em C D", nullptr, 0, -1, Fill::None, BassStyle::Whole); // 0 intro
        drumBars(w, Drums, g, 2, 2, kit.hat, "..6...6...6...6.");
        roll(w, Drums, kit.snare, 3 * g.bar() + 8, 4 * g.bar(), 2, 24, 56);
    }
    {
        Writer w = section(verse1, &verseTune, 0, 0, Fill::None, BassStyle::RootFifth); // 1
        crash(w, kit, 0, 44);
    }
    {
        Writer w =
            section(verse2, &verseTune, 4 * g.bar(), 1, Fill::SnareRoll, BassStyle::RootFifth); // 2
        // The roll's last beat rattles: retrigger every two ticks.
        w.extended(3 * g.bar() + 12, Drums, fx::Retrig, 2);
        w.extended(3 * g.bar() + 14, Drums, fx::Retrig, 2);
    }
    {
        Writer w = section(chorus1, &chorusTune, 0, 2, Fill::None, BassStyle::Octave8); // 3
        crash(w, kit, 0, 52);
    }
    section(chorus2, &chorusTune, 4 * g.bar(), 2, Fill::Toms, BassStyle::Octave8); // 4
    {
        Writer w = section(bridge1, &bridgeTune, 0, 1, Fill::None, BassStyle::Syncopated); // 5
        crash(w, kit, 0, 40);
    }
    section(bridge2, &bridgeTune, 4 * g.bar(), 1, Fill::Build, BassStyle::Syncopated); // 6
    {
        // 7: outro, two bars, then the break sends the song back to the top.
        Writer w = section("C D", &chorusTune, 6 * g.bar(), 1, Fill::Stop, BassStyle::RootFifth);
        w.effect(2 * g.bar() - 1, Bass, fx::Break, 0);
    }
    s.module.orders = {0, 1, 2, 3, 4, 1, 2, 5, 6, 3, 4, 7};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 56}, {2, 56}, {5, 46}, {6, 46}, {7, 44}};
    s.mixGain = 0.484; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
