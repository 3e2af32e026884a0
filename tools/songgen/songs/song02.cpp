// "Open Skies": uplifting trance in E-flat major on thirty channels. The supersaw is built from
// channels rather than from a sample: every chord tone and the lead play on three channels,
// two of them nudged a few cents apart with extra-fine portamento. Echo channels answer from
// both sides; in the breakdown the saw chords are gated in sixteenths by tremor.
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel {
    Kick,
    Clap,
    Hat,
    Open,
    Ride,
    Crash,
    Bass,
    Sub,
    Saw1,
    Saw2,
    Saw3,
    Saw4,
    Saw5,
    Saw6,
    Saw7,
    Saw8,
    Saw9,
    Arp,
    ArpLeft,
    ArpRight,
    Lead,
    LeadUp,
    LeadDown,
    EchoLeft,
    EchoRight,
    Choir1,
    Choir2,
    Bells,
    Riser,
    Tom
};
} // namespace

Song song02() {
    Song s = songFor(2, {"Open Skies", "E-flat major", "uplifting trance",
                         "intro, build, breakdown, drop ×2, build, breakdown, drop ×2, outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 11025);
    const Grid g{4, 4};
    const int bars = 8;
    const Scale key = scaleOf(pitchClass("Eb"), Mode::Major);
    Rng rng(201);

    Rng dr(202);
    KickSpec k;
    k.startHz = 160;
    k.endHz = 46;
    k.decay = 0.14;
    k.drive = 2.0;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 62, "kick"));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.1, dr), 36, "clap"), 120));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.025, 0.4, dr), 22, "hat"), 180));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.08, 0.4, dr), 20, "open hat"), 76));
    const int ride =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.05, dr), 16, "shaker"), 200));
    const int crashIns = addElasticCymbal(s, t, "crash", 24, 150, 0.8, 0.2, 203, 1200, 1.0);
    const int bass = addInstrument(s, synthBass(t, {64, 44, "bass", 8, 0.02}, 5, 0.3, 0.7, rng));
    const int sub = addInstrument(s, subBass(t, {128, 50, "sub", 8}));
    xmw::Instrument sawIns = sawLead(t, {32, 18, "saw", 8, 0.0, 0, 0}, 1, 0, 14, rng);
    sawIns.vibratoDepth = 0;
    sawIns.volume = envelope(adsr(0.02, 0.2, 56), t.tps);
    const int saw = addInstrument(s, sawIns);
    const int pluck = addInstrument(s, synthPluck(t, {24, 26, "pluck", 8, 0.04}, 0.4, rng));
    const int lead = addInstrument(s, sawLead(t, {24, 24, "lead", 8, 0.02, 0, 0}, 1, 0, 12, rng));
    PadLook choirLook;
    choirLook.period = 32;
    choirLook.loopCycles = 1;
    choirLook.voices = 1;
    choirLook.shape = Shape::Custom;
    choirLook.partials = choirPartials();
    choirLook.attack = 0.8;
    choirLook.release = 1.0;
    choirLook.volume = 24;
    choirLook.bits = 8;
    choirLook.name = "choir";
    const int choirIns = addInstrument(s, choir(t, choirLook, rng));
    const int bellIns =
        addInstrument(s, panned(bell(t, {16, 24, "bells", 8, 0.01}, 1.5, rng), 200));
    const int riser = addElasticSweep(s, t, "riser", 24, true, 204, 1100, 0.5);
    const int tom =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 110, 0.08, dr), 36, "tom"), 150));
    while (s.module.instruments.size() < 27)
        addInstrument(s, xmw::Instrument{});
    // Declared but not in the image: the module's instrument list runs to 128.

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {clap, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {crashIns, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 48};
    kit.kickChannel = Kick;
    kit.snareChannel = Clap;
    kit.hatChannel = Hat;
    kit.crashChannel = Crash;

    const std::string verse = "Eb Bb Cm Ab Eb Bb Ab Bb";
    const std::string drop = "Cm Ab Eb Bb Cm Ab Fm Bb";
    MelodySpec m;
    // Trance: a hook that hammers its notes and stays in the key.
    m.repeatChance = 0.5;
    m.chordLeaps = 0.6;
    m.octavePops = 0.4;
    m.chromatic = 0.05;
    m.low = 60;
    m.high = 84;
    m.density = 0.45;
    m.motifBars = 2;
    m.legato = 1.0;
    m.leapChance = 0.6;
    Rng tuneRng(210);
    m.form = "A A' A c";
    const Line hook = melody(harmonyOf(drop, g.bar()), key, g, m, tuneRng);
    // The second drop keeps the hook's first four bars and answers them anew.
    Rng answerRng(211);
    const Line hookAnswer =
        answered(hook, melody(harmonyOf(drop, g.bar()), key, g, m, answerRng), 4 * g.bar());

    auto newPattern = [&](int length) { return Writer{s.module.addPattern(length * g.bar())}; };
    // Three chord tones, each on three channels: centre, a little sharp, a little flat.
    auto supersaw = [&](Writer& w, const Harmony& h, const std::string& rhythm, int volume) {
        const int groups[3][3] = {{Saw1, Saw2, Saw3}, {Saw4, Saw5, Saw6}, {Saw7, Saw8, Saw9}};
        ChordPart centre = chordPart({Saw1, Saw4, Saw7}, saw, 60, 75, volume);
        centre.rhythm = rhythm;
        chords(w, h, g, centre);
        for (const auto& group : groups) {
            for (int r = 0; r < w.rows(); ++r) {
                const xmw::Cell c = w.at(r, group[0]);
                if (c.note == 0) continue;
                for (int copy = 1; copy <= 2; ++copy) {
                    xmw::Cell& d = w.at(r, group[copy]);
                    d = c;
                    if (c.note != xmw::KeyOff) {
                        d.volume = vc::set(volume * 2 / 3);
                        w.effect(r, group[copy], fx::ExtraFine, copy == 1 ? 0x14 : 0x24);
                    }
                }
            }
        }
    };
    auto lead3 = [&](Writer& w, const Line& line, int volume) {
        Line loud = line;
        for (Note& n : loud)
            n.volume = volume;
        place(w, Lead, lead, loud, Release::KeyOff);
        for (int r = 0; r < w.rows(); ++r) {
            const xmw::Cell c = w.at(r, Lead);
            if (c.note == 0) continue;
            for (int ch : {LeadUp, LeadDown}) {
                w.at(r, ch) = c;
                if (c.note != xmw::KeyOff) {
                    w.at(r, ch).volume = vc::set(volume * 2 / 3);
                    w.effect(r, ch, fx::ExtraFine, ch == LeadUp ? 0x13 : 0x23);
                }
            }
        }
        echo(w, Lead, EchoLeft, 3, 0.4, volume);
        echo(w, Lead, EchoRight, 6, 0.3, volume);
        for (int r = 0; r < w.rows(); ++r) {
            if (w.hasNote(r, EchoLeft) && w.at(r, EchoLeft).note != xmw::KeyOff)
                w.effect(r, EchoLeft, fx::Panning, 30);
            if (w.hasNote(r, EchoRight) && w.at(r, EchoRight).note != xmw::KeyOff)
                w.effect(r, EchoRight, fx::Panning, 225);
        }
    };
    auto arps = [&](Writer& w, const Harmony& h) {
        place(w, Arp, pluck, arpLine(h, 2, ArpShape::UpDown, 63, 82, 2, 28), Release::Ring);
        echo(w, Arp, ArpLeft, 3, 0.45, 28);
        echo(w, Arp, ArpRight, 6, 0.3, 28);
        for (int r = 0; r < w.rows(); ++r) {
            if (w.hasNote(r, ArpLeft)) w.effect(r, ArpLeft, fx::Panning, 40);
            if (w.hasNote(r, ArpRight)) w.effect(r, ArpRight, fx::Panning, 215);
        }
    };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Offbeat8, 27, key, rng, 44), Release::Cut,
              3);
        place(w, Sub, sub, bassLine(h, g, BassStyle::Half, 27, key, rng, 40), Release::KeyOff);
    };
    auto choirPart = [&](Writer& w, const Harmony& h, int volume) {
        chords(w, h, g, chordPart({Choir1, Choir2}, choirIns, 63, 75, volume));
    };
    auto trance = [&](Writer& w, int energy, Fill fill) {
        groove(w, g, kit, Groove::FourFloor, 0, bars, energy, fill);
        drumBars(w, Open, g, 0, bars, kit.open, energy ? "..6...6...6...6." : "");
        if (energy == 2) drumBars(w, Ride, g, 0, bars, {ride, 48}, "....5.......5.5.");
    };

    { // 0: intro (four bars): kick, hats, bass and the choir.
        Writer w = newPattern(4);
        const Harmony h = harmonyOf(barsOf(verse, 4, 4), g.bar());
        trance(w, 1, Fill::SnareRoll);
        bassPart(w, h);
        choirPart(w, h, 24);
        drumBars(w, Tom, g, 0, bars, {tom, 55}, "..........5.....");
        place(w, Bells, bellIns, arpLine(h, 8, ArpShape::Up, 67, 86, 8, 20), Release::Ring);
    }
    { // 1: build: arpeggios and saw stabs, the riser.
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(verse, g.bar());
        trance(w, 2, Fill::Build);
        bassPart(w, h);
        arps(w, h);
        supersaw(w, h, "9.....6...6.....", 26);
        w.note(4 * g.bar(), Riser, 48, riser, 28);
    }
    { // 2: breakdown (four bars): saw chords gated in sixteenths (tremor), the hook.
        Writer w = newPattern(4);
        const Harmony h = harmonyOf(barsOf(drop, 4, 4), g.bar());
        supersaw(w, h, "", 30);
        for (int ch = Saw1; ch <= Saw9; ++ch)
            for (int r = 0; r < w.rows(); ++r)
                if (!w.hasEffect(r, ch)) w.effect(r, ch, fx::Tremor, 0x22);
        choirPart(w, h, 30);
        lead3(w, slice(hook, 4 * g.bar(), 8 * g.bar()), 30);
        w.note(2 * g.bar(), Riser, 48, riser, 34);
        roll(w, Clap, kit.snare, 2 * g.bar(), 4 * g.bar(), 1, 16, 60);
    }
    for (int v = 0; v < 2; ++v) { // 3, 4: drop
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(drop, g.bar());
        trance(w, 2, v ? Fill::Toms : Fill::SnareRoll);
        crash(w, kit, 0, 50);
        bassPart(w, h);
        supersaw(w, h, v ? "9.6.9.6.9.6.9.6." : "9.....9.....9...", 28);
        const Line& tune = v ? hookAnswer : hook;
        lead3(w, tune, 40);
        arps(w, h);
        choirPart(w, h, 20);
        if (v) place(w, Bells, bellIns, harmonise(tune, h, key, -2), Release::Ring);
    }
    { // 5: outro (four bars): back to the intro's groove, the saws fading out.
        Writer w = newPattern(4);
        const Harmony h = harmonyOf(barsOf(verse, 0, 4), g.bar());
        trance(w, 1, Fill::None);
        bassPart(w, h);
        choirPart(w, h, 22);
        arps(w, h);
        drumBars(w, Tom, g, 0, bars, {tom, 55}, "..........5.....");
        place(w, Bells, bellIns, arpLine(h, 8, ArpShape::Down, 67, 86, 8, 20), Release::Ring);
        supersaw(w, h, "", 24);
        for (int ch = Saw1; ch <= Saw9; ++ch)
            for (int r = 2 * g.bar(); r < 4 * g.bar(); r += 2)
                if (!w.hasEffect(r, ch)) w.effect(r, ch, fx::VolumeSlide, 0x01);
    }
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 3, 4, 1, 2, 3, 4, 5};
    // The header declares 128 instruments; the image holds the first 27.
    while (s.module.instruments.size() < 128)
        addInstrument(s, xmw::Instrument{});
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 50}, {2, 36}, {5, 44}};
    s.mixGain = 0.62; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
