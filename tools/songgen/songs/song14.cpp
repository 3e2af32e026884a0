// "Cathedral of Glass": a cinematic piece in D minor for thirty-two channels: strings, choir,
// horns, piano, harp, celesta and a solo violin over timpani and a pulsing synth ostinato.
// String tremolo is played with tremor, the choir re-enters mid-envelope (set envelope
// position) and lets go early (key-off with a delay), and the last bars fade the whole
// orchestra with global volume slides, restored when the piece begins again.
#include "common.h"
#include "groove.h"
#include "songs.h"

#include <map>

namespace songgen {

namespace {
enum Channel {
    Timpani,
    Kick,
    Snare,
    Hats,
    Toms,
    Cymbal,
    Contrabass,
    Cello,
    Str1,
    Str2,
    Str3,
    Str4,
    Ch1,
    Ch2,
    Ch3,
    Ch4,
    Horn1,
    Horn2,
    PianoLeft,
    Piano1,
    Piano2,
    Piano3,
    Celesta,
    CelestaEcho,
    Violin,
    ViolinEcho,
    Pulse1,
    Pulse2,
    Sub,
    Fx,
    Harp,
    Glass
};
} // namespace

Song song14() {
    Song s = songFor(14, {"Cathedral of Glass", "D minor", "cinematic orchestral",
                          "prelude, theme ×2, development, choir interlude, climax ×2, coda"});
    const Target t = targetFor(s.facts.bpm, false, false, 16726);
    const Target wide = targetFor(s.facts.bpm, false, true, 16726);
    const Grid g{8, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("D"), Mode::Minor);
    Rng rng(1401);

    Rng dr(1402);
    const int timpani = addInstrument(s, drum(t, tomWave(t.drumRate, 55, 0.5, dr), 60, "timpani"));
    KickSpec k;
    k.startHz = 110;
    k.endHz = 40;
    k.decay = 0.3;
    k.drive = 1.6;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 56, "kick"));
    SnareSpec sn;
    sn.toneHz = 170;
    sn.noiseDecay = 0.25;
    sn.snap = 0.7;
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 44, "snare"), 124));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.03, 0.5, dr), 22, "ticks"), 186));
    const int tom =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 90, 0.25, dr), 44, "toms"), 150));
    const int cymbal = addElasticCymbal(s, t, "cymbal", 24, 140, 0.6, 0.3, 1403, 6000, 0.6);
    PadLook strLook;
    strLook.period = 64;
    strLook.loopCycles = 96;
    strLook.voices = 3;
    strLook.spread = 18;
    strLook.cutoff = 6;
    strLook.attack = 0.35;
    strLook.release = 0.8;
    strLook.volume = 30;
    strLook.bits = 16;
    strLook.name = "strings";
    auto stringsOf = [wide, strLook](std::uint32_t frames) {
        Rng r(1404);
        PadLook look = strLook;
        look.loopCycles = static_cast<int>(frames) / look.period;
        look.frames = static_cast<int>(frames);
        return strings(wide, look, r).samples[0];
    };
    const int str = addElastic(s, strings(wide, strLook, rng), 0, stringsOf, 6144, 1.0);
    PadLook choirLook = strLook;
    choirLook.period = 48;
    choirLook.shape = Shape::Custom;
    choirLook.partials = choirPartials();
    choirLook.spread = 12;
    choirLook.attack = 1.0;
    choirLook.release = 1.2;
    choirLook.bits = 8;
    choirLook.name = "choir";
    auto choirOf = [t, choirLook](std::uint32_t frames) {
        Rng r(1405);
        PadLook look = choirLook;
        look.loopCycles = static_cast<int>(frames) / look.period;
        look.frames = static_cast<int>(frames);
        return choir(t, look, r).samples[0];
    };
    const int choirIns = addElastic(s, choir(t, choirLook, rng), 0, choirOf, 9000, 1.0);
    const int horn = addInstrument(s, panned(brass(t, {48, 36, "horns", 8, 0.15}, rng, 2), 160));
    const int keys =
        addInstrument(s, panned(piano(t, {64, 36, "piano", 8, 0.3}, 55, 3.0, rng), 100));
    const int celesta =
        addInstrument(s, panned(musicBox(t, {24, 30, "celesta", 8, 0.1, 0, 0, 96}, 1.8, rng), 190));
    PadLook violinLook = strLook;
    violinLook.period = 32;
    violinLook.voices = 1;
    violinLook.loopCycles = 1;
    violinLook.attack = 0.08;
    violinLook.bits = 8;
    violinLook.name = "solo violin";
    const int violin = addInstrument(s, panned(strings(t, violinLook, rng), 150));
    const int pulse =
        addInstrument(s, panned(synthPluck(t, {32, 26, "pulse", 8, 0.06}, 0.3, rng), 90));
    const int sub = addInstrument(s, subBass(t, {128, 48, "sub", 8}));
    const int riser = addElasticSweep(s, t, "swell", 24, true, 1406, 4000, 0.5);
    const int harp = addInstrument(s, panned(guitar(t, {32, 32, "harp", 8}, 0.5, rng), 64));
    PadLook glassLook = strLook;
    glassLook.period = 32;
    glassLook.loopCycles = 64;
    glassLook.voices = 2;
    glassLook.spread = 14;
    glassLook.shape = Shape::Triangle;
    glassLook.attack = 0.6;
    glassLook.bits = 8;
    glassLook.volume = 22;
    glassLook.name = "glass";
    // The glass pad breathes (a looping volume envelope) and drifts across the field (a looping
    // panning envelope).
    xmw::Instrument glassIns = pad(t, glassLook, rng);
    EnvelopeSpec breathe;
    breathe.points = {{0.0, 0}, {0.8, 48}, {1.6, 26}, {2.4, 48}};
    breathe.loopStart = 1;
    breathe.loopEnd = 3;
    glassIns.volume = envelope(breathe, t.tps);
    EnvelopeSpec drift;
    drift.points = {{0.0, 32}, {1.5, 56}, {3.0, 8}, {4.5, 32}};
    drift.loopStart = 0;
    drift.loopEnd = 3;
    glassIns.panning = envelope(drift, t.tps);
    const int glass = addInstrument(s, glassIns);
    const int cbass = addInstrument(s, fingerBass(t, {160, 50, "contrabass", 8, 0.2}, 2.0, rng));
    while (s.module.instruments.size() < 24)
        addInstrument(s, xmw::Instrument{});

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.crash = {cymbal, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 46};
    kit.kickChannel = Kick;
    kit.snareChannel = Snare;
    kit.hatChannel = Hats;
    kit.crashChannel = Cymbal;

    const std::string prelude = "Dm Bb F C";
    const std::string theme = "Dm Bb Gm A";
    const std::string theme2 = "Dm Bb C F";
    const std::string develop = "Gm Bb Dm A";
    const std::string climax = "Bb C Dm Dm";
    MelodySpec m;
    // Orchestral: broad leaps, little chromatic colour.
    m.chromatic = 0.1;
    m.chordLeaps = 0.4;
    m.repeatChance = 0.2;
    m.low = 55;
    m.high = 81;
    m.density = 0.3;
    m.motifBars = 2;
    m.legato = 1.0;
    m.leapChance = 0.3;
    Rng tuneRng(1410);
    m.form = "A A'";
    m.endOnRoot = false;
    const Line themeTune = melody(harmonyOf(theme, g.bar()), key, g, m, tuneRng);
    m.form = "A c";
    m.endOnRoot = true;
    const Line themeTune2 = melody(harmonyOf(theme2, g.bar()), key, g, m, tuneRng);
    m.form = "B B'";
    m.density = 0.4;
    const Line developTune = melody(harmonyOf(develop, g.bar()), key, g, m, tuneRng);
    m.form = "C c";
    m.low = 64;
    m.high = 79;
    const Line climaxTune = melody(harmonyOf(climax, g.bar()), key, g, m, tuneRng);

    std::map<std::string, int> patternOf;
    auto newPattern = [&](const std::string& name) {
        patternOf[name] = static_cast<int>(s.module.patterns.size());
        return Writer{s.module.addPattern(bars * g.bar())};
    };
    auto stringChords = [&](Writer& w, const Harmony& h, int volume, bool tremolo) {
        chords(w, h, g, chordPart({Str1, Str2, Str3, Str4}, str, 50, 69, volume));
        if (!tremolo) return;
        // Bowed tremolo: tremor chops the strings two ticks on, one off.
        for (int ch = Str1; ch <= Str4; ++ch)
            for (int r = 0; r < w.rows(); ++r)
                if (!w.hasEffect(r, ch)) w.effect(r, ch, fx::Tremor, 0x10);
    };
    // The choir: it comes back already swelled (envelope position) and lets go a beat early.
    auto choirChords = [&](Writer& w, const Harmony& h, int volume) {
        chords(w, h, g, chordPart({Ch1, Ch2, Ch3, Ch4}, choirIns, 57, 74, volume));
        for (const auto& change : h.changes) {
            const int end = h.changeAtOrAfter(change.first + 1);
            for (int ch = Ch1; ch <= Ch4; ++ch) {
                w.effect(change.first, ch, fx::EnvelopePosition, 25);
                w.effect(end - 8, ch, fx::KeyOff, 3);
            }
        }
    };
    auto lowEnd = [&](Writer& w, const Harmony& h) {
        place(w, Contrabass, cbass, bassLine(h, g, BassStyle::Whole, 26, key, rng, 44),
              Release::KeyOff);
        place(w, Sub, sub, bassLine(h, g, BassStyle::Whole, 26, key, rng, 36), Release::KeyOff);
        place(w, Cello, str, transpose(bassLine(h, g, BassStyle::Half, 26, key, rng, 30), 12),
              Release::KeyOff);
    };
    auto pianoPart = [&](Writer& w, const Harmony& h, int volume) {
        place(w, PianoLeft, keys, bassLine(h, g, BassStyle::Whole, 38, key, rng, volume),
              Release::Ring);
        const Line arp = arpLine(h, 4, ArpShape::UpDown, 57, 79, 4, volume - 6);
        Line a1, a2, a3;
        for (std::size_t i = 0; i < arp.size(); ++i)
            (i % 3 == 0 ? a1 : i % 3 == 1 ? a2 : a3).push_back(arp[i]);
        place(w, Piano1, keys, a1, Release::Ring);
        place(w, Piano2, keys, a2, Release::Ring);
        place(w, Piano3, keys, a3, Release::Ring);
    };
    auto ostinato = [&](Writer& w, const Harmony& h) {
        Line line;
        for (int r = 0; r < w.rows(); r += 2)
            line.push_back(
                {r, 1, h.at(r).bassIn(50) + ((r / 2) % 4 == 2 ? 7 : 0), (r / 2) % 4 ? 20 : 30});
        place(w, Pulse1, pulse, line, Release::Ring);
        place(w, Pulse2, pulse, transpose(line, 12), Release::Ring);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Pulse2)) w.at(r, Pulse2).volume = vc::set(14);
    };
    auto violinPart = [&](Writer& w, const Line& line) {
        place(w, Violin, violin, line, Release::KeyOff);
        // Slides between close notes in the volume column; vibrato swells on long notes.
        for (std::size_t i = 1; i < line.size(); ++i)
            if (std::abs(line[i].pitch - line[i - 1].pitch) <= 2 &&
                line[i - 1].row + line[i - 1].length >= line[i].row)
                w.volume(line[i].row, Violin, vc::porta(8));
        vibratoOnLongNotes(w, Violin, line, 8, 4, 0x35);
        echo(w, Violin, ViolinEcho, 6, 0.3, 36);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, ViolinEcho) && w.at(r, ViolinEcho).note != xmw::KeyOff)
                w.effect(r, ViolinEcho, fx::Panning, 60);
    };
    auto celestaPart = [&](Writer& w, const Line& line) {
        place(w, Celesta, celesta, line, Release::Ring);
        echo(w, Celesta, CelestaEcho, 4, 0.4, 30);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, CelestaEcho)) w.effect(r, CelestaEcho, fx::Panning, 40);
    };
    auto harpPart = [&](Writer& w, const Harmony& h) {
        place(w, Harp, harp, arpLine(h, 2, ArpShape::Up, 50, 79, 2, 26), Release::Ring);
        // The harp glissando sweeps from left to right across each bar.
        for (int r = 0; r < w.rows(); ++r)
            if (!w.hasEffect(r, Harp) && r % g.bar() < 24) w.effect(r, Harp, fx::PanSlide, 0x40);
        for (int b = 0; b < bars; ++b)
            w.effect(b * g.bar() + 24, Harp, fx::Panning, 40);
    };
    auto glassPad = [&](Writer& w, const Harmony& h) {
        for (const auto& [row, c] : h.changes)
            w.note(row, Glass, 62 + pc(c.tone(2) - 62), glass, 22);
    };

    { // prelude: glass, piano, celesta, the timpani rolling in.
        Writer w = newPattern("prelude");
        const Harmony h = harmonyOf(prelude, g.bar());
        w.effect(0, Fx, fx::GlobalVolume, 64);
        glassPad(w, h);
        pianoPart(w, h, 34);
        celestaPart(w, slice(themeTune, 0, 2 * g.bar()));
        stringChords(w, h, 16, false);
        lowEnd(w, h);
        roll(w, Timpani, {timpani, 48}, 3 * g.bar(), 4 * g.bar(), 2, 20, 56);
    }
    auto themePattern = [&](const std::string& name, const std::string& chords, const Line& tune,
                            bool full) {
        Writer w = newPattern(name);
        const Harmony h = harmonyOf(chords, g.bar());
        if (full) groove(w, g, kit, Groove::HalfTime, 0, bars, 1, Fill::Toms);
        w.note(0, Timpani, 43, timpani, 50);
        stringChords(w, h, 26, false);
        lowEnd(w, h);
        ostinato(w, h);
        harpPart(w, h);
        violinPart(w, tune);
        if (full) pianoPart(w, h, 26);
        glassPad(w, h);
        return w;
    };
    themePattern("theme1", theme, themeTune, false);
    themePattern("theme2", theme2, themeTune2, true);
    {
        Writer w = newPattern("develop");
        const Harmony h = harmonyOf(develop, g.bar());
        groove(w, g, kit, Groove::HalfTime, 0, bars, 1, Fill::Build);
        stringChords(w, h, 28, true);
        lowEnd(w, h);
        ostinato(w, h);
        place(w, Horn1, horn, developTune, Release::KeyOff);
        place(w, Horn2, horn, harmonise(developTune, h, key, -2), Release::KeyOff);
        celestaPart(w, developTune);
        w.note(2 * g.bar(), Fx, 48, riser, 30);
    }
    {
        Writer w = newPattern("interlude");
        const Harmony h = harmonyOf(theme2, g.bar());
        choirChords(w, h, 34);
        pianoPart(w, h, 30);
        glassPad(w, h);
        place(w, Sub, sub, bassLine(h, g, BassStyle::Whole, 26, key, rng, 34), Release::KeyOff);
        celestaPart(w, themeTune2);
    }
    for (int v = 0; v < 2; ++v) {
        Writer w = newPattern(v ? "climax2" : "climax1");
        const Harmony h = harmonyOf(v ? theme : climax, g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, bars, 2, v ? Fill::Toms : Fill::SnareRoll);
        crash(w, kit, 0, 48);
        w.note(0, Timpani, 38, timpani, 60);
        stringChords(w, h, 32, false);
        choirChords(w, h, 28);
        lowEnd(w, h);
        ostinato(w, h);
        const Line tune = v ? themeTune : climaxTune;
        place(w, Horn1, horn, tune, Release::KeyOff);
        place(w, Horn2, horn, transpose(tune, -12), Release::KeyOff);
        violinPart(w, tune);
        harpPart(w, h);
        celestaPart(w, harmonise(tune, h, key, -2));
        pianoPart(w, h, 24);
        glassPad(w, h);
    }
    { // coda: everything fading with global volume, the piano last; the prelude restores it.
        Writer w = newPattern("coda");
        const Harmony h = harmonyOf("Bb Gm A Dm", g.bar());
        stringChords(w, h, 28, true);
        choirChords(w, h, 26);
        lowEnd(w, h);
        pianoPart(w, h, 30);
        harpPart(w, h);
        violinPart(w, slice(themeTune2, 0, 4 * g.bar()));
        place(w, Horn1, horn, {{0, 16, 62}, {32, 32, 65}}, Release::KeyOff);
        place(w, Horn2, horn, {{0, 16, 58}, {32, 32, 62}}, Release::KeyOff);
        w.note(0, Timpani, 38, timpani, 50);
        roll(w, Timpani, {timpani, 38}, 3 * g.bar(), 4 * g.bar(), 2, 30, 10);
        for (int r = 2 * g.bar(); r < 4 * g.bar(); r += 8)
            w.effect(r, Fx, fx::GlobalSlide, 0x02);
        celestaPart(w, {{3 * g.bar(), 32, 74}});
        place(w, Pulse1, pulse, {{0, 8, 50}, {32, 8, 50}}, Release::Ring);
        place(w, Pulse2, pulse, {{16, 8, 62}, {48, 8, 62}}, Release::Ring);
        glassPad(w, h);
        drumBars(w, Kick, g, 0, 1, kit.kick, "9...............");
        drumBars(w, Snare, g, 2, 1, kit.snare, "........5.......");
        drumBars(w, Hats, g, 0, 2, kit.hat, "..3...3...3...3.");
        drumBars(w, Toms, g, 1, 1, kit.tomLow, "9.......7.......");
        w.note(0, Cymbal, 48, cymbal, 30);
    }
    addSparePatterns(s);
    const std::vector<std::string> form = {
        "prelude", "prelude",   "theme1",    "theme2",    "theme1",  "theme2",    "develop",
        "develop", "interlude", "interlude", "climax1",   "climax2", "climax1",   "climax2",
        "theme1",  "theme2",    "develop",   "interlude", "theme1",  "theme2",    "develop",
        "develop", "climax1",   "climax2",   "climax1",   "climax2", "interlude", "coda"};
    for (const std::string& name : form)
        s.module.orders.push_back(static_cast<std::uint8_t>(patternOf.at(name)));
    s.mixGain = 0.507; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
