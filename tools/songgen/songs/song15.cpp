// "Long Way Home": a long, anthemic synth-pop journey in F major on four Amiga-period channels,
// rising a whole tone to G major for its last choruses. Twenty-nine instruments: piano, strings,
// choir, guitars and pads in whole-chord samples, flute, brass, harp, bells and a full kit.
#include "common.h"
#include "groove.h"
#include "songs.h"

#include <map>

namespace songgen {

namespace {
enum Channel { Drums, Bass, Chords, Lead };
} // namespace

Song song15() {
    Song s = songFor(15, {"Long Way Home", "F major, last choruses in G major",
                          "anthemic synth-pop ballad",
                          "intro, verses, pre-chorus, chorus, interlude, bridge, solo, breakdown, "
                          "key change, final choruses, outro"});
    const Target t = targetFor(s.facts.bpm, true, false, 16726);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale fMajor = scaleOf(pitchClass("F"), Mode::Major);
    const Scale gMajor = scaleOf(pitchClass("G"), Mode::Major);
    Rng rng(1501);
    Rng dr(1502);

    // Drums 1-7.
    KickSpec k;
    k.startHz = 140;
    k.endHz = 48;
    k.decay = 0.25;
    k.drive = 1.5;
    SnareSpec sn;
    sn.toneHz = 180;
    sn.noiseDecay = 0.28;
    sn.snap = 0.7;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 64, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 48, "snare"), 124));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.04, 0.4, dr), 28, "hat"), 172));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.15, 0.4, dr), 22, "open hat"), 172));
    const int tom =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 100, 0.25, dr), 48, "tom"), 140));
    const int crashIns = addElasticCymbal(s, t, "crash", 32, 150, 0.7, 0.2, 1503, 8000, 0.6);
    const int ride = addElasticCymbal(s, t, "ride", 26, 100, 0.35, 0.8, 1504, 6000, 0.4);
    // Basses 8-9.
    const int bass = addInstrument(s, fingerBass(t, {200, 52, "bass", 8, 0.22}, 1.3, rng));
    const int synth =
        addInstrument(s, synthBass(t, {128, 46, "synth bass", 8, 0.12}, 4, 0.25, 0.7, rng));
    // Piano 10-11: low and high registers as two instruments.
    const int pianoLow =
        addInstrument(s, panned(piano(t, {128, 44, "piano low", 8, 0.2}, 36, 3.0, rng), 116));
    const int pianoHigh =
        addInstrument(s, panned(piano(t, {48, 42, "piano high", 8, 0.15}, 60, 2.4, rng), 140));
    // Whole-chord samples 12-15.
    PadLook strings;
    strings.period = 48;
    strings.voices = 3;
    strings.spread = 12;
    strings.cutoff = 6;
    strings.attack = 0.35;
    strings.release = 1.0;
    strings.volume = 36;
    strings.bits = 8;
    strings.name = "strings major";
    ChordSamples stringSet, choirSet, guitarSet;
    stringSet.major = addElasticPad(s, t, strings, ChordKind::Major, 1510, 6000);
    strings.name = "strings minor";
    stringSet.minor = addElasticPad(s, t, strings, ChordKind::Minor, 1511, 6000);
    PadLook choirLook = strings;
    choirLook.shape = Shape::Custom;
    choirLook.partials = choirPartials();
    choirLook.spread = 9;
    choirLook.attack = 0.5;
    choirLook.name = "choir major";
    choirSet.major = addElasticPad(s, t, choirLook, ChordKind::Major, 1512, 6000);
    choirLook.name = "choir minor";
    choirSet.minor = addElasticPad(s, t, choirLook, ChordKind::Minor, 1513, 6000);
    // Leads 16-20.
    const int horn = addInstrument(s, panned(brass(t, {32, 40, "brass", 8, 0.1}, rng), 150));
    const int flute = addInstrument(s, panned(fluteLead(t, {32, 42, "flute", 8, 0.08}, rng), 108));
    const int harp = addInstrument(s, panned(guitar(t, {32, 40, "harp", 8}, 0.5, rng), 90));
    const int bells = addInstrument(s, panned(bell(t, {16, 32, "bells", 8, 0.2}, 2.0, rng), 186));
    const int lead =
        addInstrument(s, panned(sawLead(t, {32, 40, "lead", 8, 0.05}, 2, 6, 10, rng), 136));
    // 21: a suspended pad; 22-23 sweeps; 24 timpani; 25 shaker; 26 claps; 27 e-piano.
    PadLook susLook = strings;
    susLook.name = "pad sus4";
    susLook.shape = Shape::Triangle;
    stringSet.sus4 = choirSet.sus4 = addElasticPad(s, t, susLook, ChordKind::Sus4, 1514, 5000, 0.7);
    const int riser = addElasticSweep(s, t, "riser", 28, true, 1505, 5000, 0.4);
    const int faller = addElasticSweep(s, t, "faller", 24, false, 1506, 4000, 0.3);
    const int timpani =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 62, 0.4, dr), 54, "timpani"), 128));
    const int shaker =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.06, dr), 24, "shaker"), 190));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.15, dr), 36, "claps"), 112));
    const int keys =
        addInstrument(s, panned(electricPiano(t, {32, 38, "e-piano", 8, 0.2}, 2.5), 100));
    // 28-29: strummed guitars.
    auto strum = [&](const std::vector<int>& shape, std::uint64_t seed, const std::string& name) {
        auto make = [shape, seed, name](std::uint32_t n) {
            Rng r(seed);
            const double period = exactPeriod(16726.0 / pitchHz(41));
            Tone tone = strumTone(period, shape, 170, static_cast<int>(n), 0.6, 2.0,
                                  period * pitchHz(41), r);
            xmw::Sample smp = toneSample(tone, true, false, 44, name, xmw::Loop::None);
            smp.panning = 84;
            return smp;
        };
        return addElastic(s, instrumentOf(make(5000), name), 0, make, 5000, 0.8);
    };
    guitarSet.major = strum({0, 7, 12, 16, 19, 24}, 1515, "guitar major");
    guitarSet.minor = strum({0, 7, 12, 15, 19, 24}, 1516, "guitar minor");

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {crashIns, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 47};
    kit.kickChannel = kit.snareChannel = kit.hatChannel = kit.crashChannel = Drums;

    const std::string intro = "F C/E Dm Bb";
    const std::string verse = "F C Dm Bb F C Bb C";
    const std::string pre = "Gm Am Bb C";
    const std::string chorus = "Bb C Am Dm Bb C F F";
    const std::string bridge = "Dm Bb F C Dm Bb Csus4 C";
    const std::string finale = "C D Bm Em C D G G";

    MelodySpec m;
    // The ballad: a singer's repeated notes and plain steps, in the key, with wide expressive
    // leaps (a sixth, an octave) that steps answer.
    m.wideLeaps = 0.8;
    m.repeatChance = 0.35;
    m.chromatic = 0.05;
    m.low = 60;
    m.high = 79;
    m.density = 0.42;
    m.motifBars = 2;
    m.leapChance = 0.6;
    Rng tuneRng(1520);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line verseTune = melody(harmonyOf(verse, g.bar()), fMajor, g, m, tuneRng);
    m.form = "C C' C c";
    m.endOnRoot = true;
    m.density = 0.5;
    m.legato = 1.0;
    m.low = 65;
    m.high = 77; // the final choruses go up a tone: G-6 at most
    const Line hook = melody(harmonyOf(chorus, g.bar()), fMajor, g, m, tuneRng);
    // Where the chorus comes back, its second half answers the first anew.
    Rng answerRng(1521);
    const Line hookAgain =
        answered(hook, melody(harmonyOf(chorus, g.bar()), fMajor, g, m, answerRng), bars * g.bar());
    const Line hookLast =
        answered(hook, melody(harmonyOf(chorus, g.bar()), fMajor, g, m, answerRng), bars * g.bar());
    m.form = "D D' E e";
    m.density = 0.4;
    m.low = 60;
    const Line bridgeTune = melody(harmonyOf(bridge, g.bar()), fMajor, g, m, tuneRng);
    m.form = "F F' G g";
    m.density = 0.75;
    m.legato = 0.8;
    const Line solo = melody(harmonyOf(chorus, g.bar()), fMajor, g, m, tuneRng);

    std::map<std::string, int> patternOf;
    auto newPattern = [&](const std::string& name) {
        patternOf[name] = static_cast<int>(s.module.patterns.size());
        return Writer{s.module.addPattern(bars * g.bar())};
    };
    auto half = [&](const Line& line, int h) {
        return slice(line, h * bars * g.bar(), (h + 1) * bars * g.bar());
    };
    auto pianoChords = [&](Writer& w, const Harmony& h, int volume) {
        // Left hand on the chord's bass, right hand broken chords.
        place(w, Bass, pianoLow, bassLine(h, g, BassStyle::Half, 29, fMajor, rng, volume),
              Release::Ring);
        place(w, Chords, pianoHigh, arpLine(h, 2, ArpShape::UpDown, 57, 74, 2, volume - 8),
              Release::Ring);
    };
    auto flutePart = [&](Writer& w, const Line& line) {
        place(w, Lead, flute, line, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, line, 6, 2, 0x33);
    };
    auto bassPart = [&](Writer& w, const Harmony& h, const Scale& key, BassStyle style, int ins) {
        place(w, Bass, ins, bassLine(h, g, style, 29, key, rng), Release::KeyOff);
    };

    { // intro: piano alone, then with the strings' first entrance.
        Writer w = newPattern("intro");
        const Harmony h = harmonyOf(intro, g.bar());
        pianoChords(w, h, 44);
        place(w, Lead, pianoHigh, half(hook, 1), Release::Ring);
        Writer w1 = newPattern("intro2");
        pianoChords(w1, h, 40);
        chordHits(w1, Lead, stringSet, h, g, 53, "", 30);
        w1.note(3 * g.bar() + 8, Drums, 48, riser, 24);
    }
    for (int v = 0; v < 3; ++v) { // verse1, verse2, verse3
        for (int part = 0; part < 2; ++part) {
            Writer w = newPattern("verse" + std::to_string(v + 1) + (part ? "b" : "a"));
            const Harmony h = harmonyOf(barsOf(verse, part * 4, 4), g.bar());
            const Line tune = half(verseTune, part);
            if (v == 0) {
                pianoChords(w, h, 40);
                flutePart(w, tune);
                if (part) w.note(3 * g.bar(), Drums, 48, timpani, 40);
            } else if (v == 1) {
                groove(w, g, kit, Groove::Backbeat, 0, bars, 0,
                       part ? Fill::SnareRoll : Fill::None);
                bassPart(w, h, fMajor, BassStyle::RootFifth, bass);
                chordHits(w, Chords, stringSet, h, g, 53, "", 30);
                flutePart(w, tune);
            } else {
                groove(w, g, kit, Groove::Backbeat, 0, bars, 1, part ? Fill::Toms : Fill::None);
                bassPart(w, h, fMajor, BassStyle::Syncopated, bass);
                place(w, Chords, harp, arpLine(h, 2, ArpShape::Up, 53, 74, 2, 34), Release::Ring);
                place(w, Lead, horn, tune, Release::KeyOff);
                vibratoOnLongNotes(w, Lead, tune, 6, 2, 0x23);
            }
        }
    }
    { // pre-chorus: choir swelling, snare building, the riser.
        Writer w = newPattern("pre");
        const Harmony h = harmonyOf(pre, g.bar());
        chordHits(w, Chords, choirSet, h, g, 53, "", 26);
        for (int r = 1; r < w.rows(); ++r)
            if (!w.hasNote(r, Chords) && r % 16 < 8) w.volume(r, Chords, vc::slideUp(1));
        bassPart(w, h, fMajor, BassStyle::Pulse8, synth);
        roll(w, Drums, kit.snare, 0, 2 * g.bar(), 4, 18, 34);
        roll(w, Drums, kit.snare, 2 * g.bar(), 4 * g.bar(), 2, 34, 56);
        place(w, Lead, bells, arpLine(h, 4, ArpShape::Up, 62, 79, 4, 30), Release::Ring);
    }
    auto chorusPart = [&](const std::string& name, const std::string& chords, const Scale& key,
                          const Line& tune, int variant, int firstPart = 0) {
        for (int part = firstPart; part < 2; ++part) {
            Writer w = newPattern(name + (part ? "b" : "a"));
            const Harmony h = harmonyOf(barsOf(chords, part * 4, 4), g.bar());
            groove(w, g, kit, Groove::Backbeat, 0, bars, 2, part ? Fill::SnareRoll : Fill::None);
            if (part == 0) crash(w, kit, 0, 48);
            drumBars(w, Drums, g, 0, bars, {clap, 48}, "....9.......9...");
            bassPart(w, h, key, BassStyle::Octave8, variant % 2 ? synth : bass);
            chordHits(w, Chords, variant ? choirSet : guitarSet, h, g, variant ? 53 : 41,
                      variant ? "" : "9.6.9.6.9.6.9.6.", 40);
            const Line line = half(tune, part);
            place(w, Lead, variant >= 2 ? lead : horn, line, Release::KeyOff);
            vibratoOnLongNotes(w, Lead, line, 6, 2, 0x34);
        }
    };
    chorusPart("chorus1", chorus, fMajor, hook, 0);
    { // interlude: bells over the intro's chords, the e-piano holding them.
        Writer w = newPattern("interlude");
        const Harmony h = harmonyOf(intro, g.bar());
        chordHits(w, Chords, {keys, keys, 0, 0, 0}, h, g, 53, "", 0);
        place(w, Chords, keys, arpLine(h, 4, ArpShape::Up, 53, 72, 4, 32), Release::Ring);
        place(w, Lead, bells, half(hook, 0), Release::Ring);
        bassPart(w, h, fMajor, BassStyle::Whole, bass);
        drumBars(w, Drums, g, 0, bars, {shaker, 48}, "..5...5...5...5.");
    }
    chorusPart("chorus2", chorus, fMajor, hook, 1);
    for (int part = 0; part < 2; ++part) { // bridge: strings and timpani, minor colours
        Writer w = newPattern(std::string("bridge") + (part ? "b" : "a"));
        const Harmony h = harmonyOf(barsOf(bridge, part * 4, 4), g.bar());
        groove(w, g, kit, Groove::HalfTime, 0, bars, 0, part ? Fill::Build : Fill::None);
        if (part == 0) w.note(0, Drums, 48, timpani, 52);
        chordHits(w, Chords, stringSet, h, g, 53, "", 36);
        bassPart(w, h, fMajor, BassStyle::Whole, bass);
        flutePart(w, half(bridgeTune, part));
        if (part) w.note(2 * g.bar(), Bass, 48, riser, 30);
    }
    for (int part = 0; part < 2; ++part) { // solo: the saw lead over the chorus chords
        Writer w = newPattern(std::string("solo") + (part ? "b" : "a"));
        const Harmony h = harmonyOf(barsOf(chorus, part * 4, 4), g.bar());
        groove(w, g, kit, Groove::Backbeat, 0, bars, 2, part ? Fill::Toms : Fill::None);
        drumBars(w, Drums, g, 0, bars, {ride, 48}, "");
        bassPart(w, h, fMajor, BassStyle::Syncopated, synth);
        chordHits(w, Chords, guitarSet, h, g, 41, "9..6..9.9..6..6.", 38);
        const Line line = half(solo, part);
        place(w, Lead, lead, line, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, line, 4, 1, 0x44);
    }
    for (int part = 0; part < 2; ++part) { // breakdown: piano and choir, then the way up to G
        Writer w = newPattern(std::string("breakdown") + (part ? "b" : "a"));
        const std::string c = part ? "Gm Am Bb D" : "Dm Bb F C";
        const Harmony h = harmonyOf(c, g.bar());
        chordHits(w, Chords, choirSet, h, g, 53, "", 30);
        place(w, Bass, pianoLow, bassLine(h, g, BassStyle::Whole, 29, fMajor, rng, 40),
              Release::Ring);
        place(w, Lead, pianoHigh, half(hook, 0), Release::Ring);
        if (part) {
            roll(w, Drums, kit.snare, 2 * g.bar(), 4 * g.bar(), 2, 20, 60);
            w.note(0, Drums, 48, faller, 20);
        }
    }
    chorusPart("finale1", finale, gMajor, transpose(hook, 2), 2);
    chorusPart("finale2", finale, gMajor, transpose(hook, 2), 3);
    for (int part = 0; part < 2; ++part) { // outro: G settling, then back down to F's piano
        Writer w = newPattern(std::string("outro") + (part ? "b" : "a"));
        const std::string c = part ? "Bb C F F" : "C D G G";
        const Harmony h = harmonyOf(c, g.bar());
        if (part == 0) {
            groove(w, g, kit, Groove::HalfTime, 0, 2, 0, Fill::Stop);
            chordHits(w, Chords, stringSet, h, g, 53, "", 34);
            bassPart(w, h, gMajor, BassStyle::Whole, bass);
            place(w, Lead, bells, transpose(half(hook, 1), 2), Release::Ring);
        } else {
            pianoChords(w, h, 38);
            place(w, Lead, flute, half(hook, 1), Release::KeyOff);
        }
    }
    chorusPart("chorus1x", chorus, fMajor, hookAgain, 0, 1);              // its second time
    chorusPart("finale1x", finale, gMajor, transpose(hookLast, 2), 2, 1); // the last finale
    addSparePatterns(s);

    const std::vector<std::string> form = {
        "intro",      "intro2",   "verse1a",   "verse1b",   "verse1a",  "verse1b",    "verse2a",
        "verse2b",    "pre",      "chorus1a",  "chorus1b",  "chorus1a", "chorus1xb",  "interlude",
        "interlude",  "verse3a",  "verse3b",   "verse2a",   "verse2b",  "pre",        "pre",
        "chorus2a",   "chorus2b", "chorus1a",  "chorus1b",  "bridgea",  "bridgeb",    "bridgea",
        "bridgeb",    "soloa",    "solob",     "soloa",     "solob",    "breakdowna", "breakdowna",
        "breakdownb", "pre",      "chorus2a",  "chorus2b",  "finale1a", "finale1b",   "finale2a",
        "finale2b",   "finale1a", "finale1xb", "interlude", "outroa",   "outroa",     "outrob",
        "intro",      "verse1a",  "verse1b",   "intro2",    "outrob"};
    for (const std::string& name : form)
        s.module.orders.push_back(static_cast<std::uint8_t>(patternOf.at(name)));
    s.mixGain = 1.01; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
