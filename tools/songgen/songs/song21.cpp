// "Paper Kites": acoustic folk-pop in D major on four Amiga-period channels. Strummed guitar
// chords live in single plucked-string samples (major, minor, suspended); up-strums start the
// sample late (sample offset) so they ring softer. Mandolin and whistle share the tunes.
#include "dmath.h"
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {

enum Channel { Drums, Bass, Guitar, Tune };

xmw::Sample strumSample(const std::vector<int>& shape, std::uint64_t seed, std::uint32_t frames,
                        const std::string& name) {
    Rng r(seed);
    const double period = exactPeriod(16726.0 / pitchHz(38));
    Tone tone =
        strumTone(period, shape, 180, static_cast<int>(frames), 0.6, 2.2, period * pitchHz(38), r);
    xmw::Sample s = toneSample(tone, true, false, 48, name, xmw::Loop::None);
    s.panning = 104;
    return s;
}

} // namespace

Song song21() {
    Song s = songFor(21, {"Paper Kites", "D major", "acoustic folk-pop",
                          "intro ×2, verse, chorus, verse, chorus, bridge, solo, chorus, outro"});
    const Target t = targetFor(s.facts.bpm, true, false, 16726);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("D"), Mode::Major);
    // The tunes lean on the key's pentatonic scale (no fourth, no seventh but as chord tones):
    // a folk singer's steps and gapped thirds.
    const Scale tuneScale{key.root, {0, 2, 4, 7, 9}};
    Rng rng(2101);

    Rng dr(2102);
    KickSpec k;
    k.startHz = 110;
    k.endHz = 50;
    k.decay = 0.25;
    k.click = 0.1;
    k.drive = 1.2;
    SnareSpec sn;
    sn.toneHz = 200;
    sn.noiseDecay = 0.22;
    sn.noiseHz = 2000;
    sn.snap = 0.75;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 58, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 40, "brush snare"), 124));
    const int shaker =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.07, dr), 28, "shaker"), 176));
    Wave tambourine = shakerWave(t.drumRate, 0.15, dr);
    mixInto(tambourine, cowbellWave(t.drumRate, 0.05), 0.15);
    const int tamb = addInstrument(s, panned(drum(t, tambourine, 26, "tambourine"), 196));
    const int bass =
        addInstrument(s, panned(fingerBass(t, {200, 52, "bass", 8, 0.2}, 1.2, rng), 128));
    const std::vector<int> majorShape = {0, 7, 12, 16, 19, 24};
    const std::vector<int> minorShape = {0, 7, 12, 15, 19, 24};
    const std::vector<int> susShape = {0, 7, 12, 17, 19, 24};
    ChordSamples guitar;
    auto strum = [&](const std::vector<int>& shape, std::uint64_t seed, const std::string& name) {
        return addElastic(
            s, instrumentOf(strumSample(shape, seed, 7000, name), name), 0,
            [shape, seed, name](std::uint32_t n) { return strumSample(shape, seed, n, name); },
            7000);
    };
    guitar.major = strum(majorShape, 2110, "guitar major");
    guitar.minor = strum(minorShape, 2111, "guitar minor");
    guitar.sus4 = strum(susShape, 2112, "guitar sus4");
    // Mandolin: a single plucked string, doubled a few cents apart as its paired strings are.
    xmw::Instrument mandolin;
    {
        Rng r(2113);
        const double period = exactPeriod(16726.0 / pitchHz(67));
        const double rate = period * pitchHz(67);
        Tone a = pluckTone(static_cast<int>(dm::round(period)), 6000, 0.7, 1.0, rate, r);
        Tone b = strumTone(period * 1.003, {0}, 0, 6000, 0.7, 1.0, rate, r);
        mixInto(a.wave, b.wave, 0.8);
        a.period = period;
        mandolin =
            instrumentOf(toneSample(a, true, false, 44, "mandolin", xmw::Loop::None), "mandolin");
        mandolin.samples[0].panning = 160;
    }
    const int mando = addInstrument(s, mandolin);
    const int whistle =
        addInstrument(s, panned(fluteLead(t, {24, 42, "whistle", 8, 0.06}, rng), 150));
    const int glock = addInstrument(
        s, panned(bell(t, {16, 30, "glockenspiel", 8, 0.12, 0, 0, 160}, 1.4, rng), 200));
    const int harmonium =
        addInstrument(s, panned(organ(t, {64, 26, "harmonium", 8, -1, 0, 0, 24}, rng), 80));
    auto rideSample = [t](std::uint32_t frames) {
        Rng r(2114);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 30;
        spec.panning = 170;
        spec.name = "cymbal";
        return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), 0.4, 0.5, r), spec);
    };
    const int cymbal =
        addElastic(s, instrumentOf(rideSample(8000), "cymbal"), 0, rideSample, 8000, 0.4);
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.12, dr), 30, "claps"), 100));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {shaker, 48};
    kit.open = {tamb, 48};
    kit.crash = {cymbal, 48};
    kit.tomHigh = {snare, 53};
    kit.tomLow = {snare, 45};
    kit.kickChannel = kit.snareChannel = kit.hatChannel = kit.crashChannel = Drums;

    const std::string verse = "D A Bm G D A G G";
    const std::string chorus = "G D A Bm G D Asus4 A";
    // The bridge borrows C and B-flat from D minor (modal mixture) on its way back to A.
    const std::string bridge = "Em C G A Em C Bb A";
    MelodySpec m;
    // Folk-pop: plain, pentatonic, with repeated notes as a singer's.
    m.repeatChance = 0.3;
    m.chromatic = 0.0;
    m.chordLeaps = 0.5;
    m.low = 55;
    m.high = 81;
    m.density = 0.5;
    m.motifBars = 2;
    m.leapChance = 0.2;
    Rng tuneRng(2120);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line verseTune = melody(harmonyOf(verse, g.bar()), tuneScale, g, m, tuneRng);
    m.form = "C C' C c";
    m.endOnRoot = true;
    m.low = 62; // the verse sits low, the chorus higher
    m.density = 0.45;
    m.legato = 1.0;
    const Line chorusTune = melody(harmonyOf(chorus, g.bar()), tuneScale, g, m, tuneRng);
    // The later choruses keep the first half and answer it anew.
    Rng answerRng(2121);
    const Line chorusAgain = answered(
        chorusTune, melody(harmonyOf(chorus, g.bar()), tuneScale, g, m, answerRng), bars * g.bar());
    const Line chorusLast = answered(
        chorusTune, melody(harmonyOf(chorus, g.bar()), tuneScale, g, m, answerRng), bars * g.bar());
    m.form = "D D' E e";
    m.density = 0.7;
    m.legato = 0.8;
    const Line solo = melody(harmonyOf(chorus, g.bar()), tuneScale, g, m, tuneRng);

    // Down-strums full, up-strums from later in the sample, so they come in softer.
    auto strums = [&](Writer& w, const Harmony& h, const std::string& rhythm) {
        chordHits(w, Guitar, guitar, h, g, 38, rhythm, 52);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Guitar) && r % 4 == 2) w.effect(r, Guitar, fx::Offset, 0x08);
    };
    auto bassPart = [&](Writer& w, const Harmony& h, BassStyle style) {
        place(w, Bass, bass, bassLine(h, g, style, 26, key, rng), Release::KeyOff);
    };
    auto halfOf = [&](const std::string& chords, int half) {
        // "D A Bm G D A G G": four bars each half.
        std::vector<std::string> tokens;
        std::size_t p = 0;
        while (p < chords.size()) {
            std::size_t e = chords.find(' ', p);
            if (e == std::string::npos) e = chords.size();
            tokens.push_back(chords.substr(p, e - p));
            p = e + 1;
        }
        std::string out;
        for (int k2 = half * 4; k2 < half * 4 + 4; ++k2)
            out += (out.empty() ? "" : " ") + tokens[static_cast<std::size_t>(k2)];
        return out;
    };
    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };

    // 0: intro: guitar alone, harmonium underneath, a whistle phrase (14: its second time,
    // the whistle plays the chorus's other ending).
    auto introPattern = [&](const Line& phrase) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(halfOf(verse, 0), g.bar());
        strums(w, h, "9.....6.9.6.....");
        place(w, Bass, harmonium, bassLine(h, g, BassStyle::Whole, 50, key, rng, 24),
              Release::KeyOff);
        place(w, Tune, whistle, phrase, Release::KeyOff);
    };
    introPattern(slice(chorusTune, 4 * g.bar(), 8 * g.bar()));
    auto chorusPattern = [&](int half, const Line& tune) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(halfOf(chorus, half), g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, bars, 2, half ? Fill::Toms : Fill::None);
        if (half == 0) crash(w, kit, 0, 40);
        bassPart(w, h, BassStyle::Syncopated);
        strums(w, h, "9.6.9.6.9.6.9.6.");
        const Line part = slice(tune, half * bars * g.bar(), (half + 1) * bars * g.bar());
        place(w, Tune, whistle, part, Release::KeyOff);
        vibratoOnLongNotes(w, Tune, part, 6, 2, 0x33);
        drumBars(w, Drums, g, 0, bars, {clap, 48}, "....9.......9...");
    };
    for (int variant = 0; variant < 2; ++variant) { // 1, 2 verse; 5, 6 its second time
        for (int half = 0; half < 2; ++half) {
            Writer w = newPattern();
            const Harmony h = harmonyOf(halfOf(verse, half), g.bar());
            groove(w, g, kit, Groove::Backbeat, 0, bars, variant,
                   half ? Fill::SnareRoll : Fill::None);
            bassPart(w, h, BassStyle::RootFifth);
            strums(w, h, "9.....6.9.6...6.");
            const Line part = slice(verseTune, half * bars * g.bar(), (half + 1) * bars * g.bar());
            place(w, Tune, mando, part, Release::Ring);
            if (variant == 1) {
                // The glockenspiel answers on the bar ends the tune leaves free.
                for (int b = 0; b < bars; ++b) {
                    const int r = b * g.bar() + 14;
                    if (!w.hasNote(r, Tune) && !w.hasNote(r - 1, Tune))
                        w.note(r, Tune, h.at(r).nearest(74), glock, 30);
                }
            }
        }
        if (variant == 0) {
            for (int half = 0; half < 2; ++half) // 3, 4 chorus
                chorusPattern(half, chorusTune);
        }
    }
    for (int half = 0; half < 2; ++half) { // 7, 8 bridge
        Writer w = newPattern();
        const Harmony h = harmonyOf(halfOf(bridge, half), g.bar());
        groove(w, g, kit, Groove::HalfTime, 0, bars, 1, half ? Fill::Build : Fill::None);
        bassPart(w, h, BassStyle::Whole);
        strums(w, h, "9.......9.......");
        place(w, Tune, glock, arpLine(h, 4, ArpShape::UpDown, 62, 79, 4, 30), Release::Ring);
    }
    { // 9: solo on the mandolin over the chorus chords.
        Writer w = newPattern();
        const Harmony h = harmonyOf(halfOf(chorus, 0), g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, bars, 2, Fill::SnareRoll);
        bassPart(w, h, BassStyle::Syncopated);
        strums(w, h, "9.6.9.6.9.6.9.6.");
        place(w, Tune, mando, slice(solo, 0, bars * g.bar()), Release::Ring);
    }
    { // 10: the chorus's second half with a held last chord, ritardando-free ending.
        Writer w = newPattern();
        const Harmony h = harmonyOf("G D A D", g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, bars, 1, Fill::Stop);
        bassPart(w, h, BassStyle::RootFifth);
        strums(w, h, "9.6.9.6.9.6.9.6.");
        place(w, Tune, whistle, slice(chorusTune, 4 * g.bar(), 8 * g.bar()), Release::KeyOff);
    }
    { // 11: outro: guitar and harmonium fade back into the intro.
        Writer w = newPattern();
        const Harmony h = harmonyOf(halfOf(verse, 0), g.bar());
        strums(w, h, "9.......9.......");
        place(w, Bass, harmonium, bassLine(h, g, BassStyle::Whole, 50, key, rng, 22),
              Release::KeyOff);
        drumBars(w, Drums, g, 0, bars, kit.hat, "..4...4...4...4.");
        for (int r = 2 * g.bar(); r < w.rows(); r += 2)
            if (!w.hasEffect(r, Guitar)) w.effect(r, Guitar, fx::VolumeSlide, 0x01);
    }
    chorusPattern(1, chorusAgain);                                // 12
    chorusPattern(1, chorusLast);                                 // 13
    introPattern(slice(chorusAgain, 12 * g.bar(), 16 * g.bar())); // 14
    // Every return of the chorus is a variant: the hook's first two bars, then a new answer.
    MelodySpec c = m;
    c.form = "C C' C c";
    c.density = 0.45;
    c.legato = 1.0;
    const Line chorusOpen2 = answered(
        chorusTune, melody(harmonyOf(chorus, g.bar()), tuneScale, g, c, answerRng), 2 * g.bar());
    const Line chorusOpen3 = answered(
        chorusTune, melody(harmonyOf(chorus, g.bar()), tuneScale, g, c, answerRng), 2 * g.bar());
    chorusPattern(0, chorusOpen2); // 15
    chorusPattern(0, chorusOpen3); // 16
    while (static_cast<int>(s.module.patterns.size()) < s.facts.patterns)
        s.module.addPattern(64).packing = xmw::Packing::NoData;
    // 0 intro, 1-2 verse, 3-4 chorus, 5-6 verse again, 7-8 bridge, 9 solo, 10 chorus end, 11 outro,
    // 12 and 13 the later choruses' second halves, 14 the intro again, 15 and 16 the later
    // choruses' first halves.
    s.module.orders = {0, 14, 1, 2, 3, 4, 5, 6, 15, 12, 7, 8, 9, 10, 16, 13, 11};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {14, 50}, {1, 56}, {2, 56}, {5, 56}, {6, 56}, {7, 48}, {8, 48}, {11, 44}};
    s.mixGain = 1.259; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
