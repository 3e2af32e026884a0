// "Greenhouse": bossa nova in A minor on twelve channels. Nylon-string chords strummed a few
// ticks apart, a rim clave and shaker, a flute with a soft echo, and bongos that wander across
// the stereo field with the volume column's panning slides.
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Kick, Clave, Shaker, Bass, Gtr1, Gtr2, Gtr3, Flute, FluteEcho, PadA, PadB, Bongo };
} // namespace

Song song17() {
    Song s = songFor(17, {"Greenhouse", "A minor", "bossa nova",
                          "intro, A ×2, B, A, solo, percussion break, A, B, A, outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 11025);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("A"), Mode::Minor);
    Rng rng(1701);

    Rng dr(1702);
    KickSpec k;
    k.startHz = 95;
    k.endHz = 50;
    k.decay = 0.14;
    k.click = 0.05;
    k.drive = 1.0;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 48, "soft kick"));
    const int rim = addInstrument(s, panned(drum(t, rimWave(t.drumRate, dr), 34, "rim"), 90));
    const int shaker =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.06, dr), 24, "shaker"), 180));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.03, 0.3, dr), 22, "hat"), 160));
    // Nylon guitar: one plucked string, soft and round.
    auto nylonOf = [](std::uint32_t frames) {
        Rng r(1703);
        const double period = exactPeriod(16726.0 / pitchHz(52));
        Tone tone =
            strumTone(period, {0}, 0, static_cast<int>(frames), 0.35, 1.6, period * pitchHz(52), r);
        return toneSample(tone, false, false, 40, "nylon guitar", xmw::Loop::None);
    };
    const int guitar =
        addElastic(s, instrumentOf(nylonOf(2400), "nylon guitar"), 0, nylonOf, 2400, 1.0);
    xmw::Instrument& gIns = s.module.instruments.back();
    gIns.volume = envelope(adsr(0.0, 0.0, 64), t.tps);
    gIns.fadeout = fadeoutFor(0.2, t.tps);
    const int bass = addInstrument(s, fingerBass(t, {160, 54, "bass", 8, 0.08}, 1.1, rng));
    const int flute = addInstrument(s, panned(fluteLead(t, {32, 40, "flute", 8, 0.03}, rng), 150));
    const int vibes = addInstrument(s, panned(bell(t, {32, 30, "vibes", 8, 0.04}, 2.2, rng), 96));
    PadLook padLook;
    padLook.period = 32;
    padLook.loopCycles = 1;
    padLook.voices = 1;
    padLook.cutoff = 4;
    padLook.shape = Shape::Triangle;
    padLook.attack = 0.8;
    padLook.release = 1.2;
    padLook.volume = 24;
    padLook.bits = 8;
    padLook.name = "strings";
    const int strings = addInstrument(s, panned(pad(t, padLook, rng), 128));
    const int bongo =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 260, 0.12, dr), 36, "bongo"), 128));
    addInstrument(s, xmw::Instrument{}); // an empty slot

    Kit kit;
    kit.kick = {kick, 48};
    kit.hat = {shaker, 48};
    kit.perc = {rim, 48};
    kit.snare = {rim, 52};
    kit.tomHigh = {bongo, 55};
    kit.tomLow = {bongo, 48};
    kit.kickChannel = Kick;
    kit.hatChannel = Shaker;
    kit.percChannel = Clave;
    kit.snareChannel = Clave;

    const std::string a = "Am7 D7 Gmaj7 Cmaj7 Fmaj7 Bm7b5 E7 Am7";
    const std::string b = "Dm7 G7 Cmaj7 Fmaj7 Bm7b5 E7 Am7 E7";
    MelodySpec m;
    // Bossa nova: a line that dwells on one note and slips by semitones.
    m.chromatic = 0.8;
    m.repeatChance = 0.45;
    m.low = 57;
    m.high = 81;
    m.density = 0.4;
    m.syncopation = 0.6;
    m.motifBars = 2;
    m.leapChance = 0.12;
    Rng tuneRng(1710);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line tuneA = melody(harmonyOf(a, g.bar()), key, g, m, tuneRng);
    m.form = "C C' C c";
    m.endOnRoot = true;
    const Line tuneB = melody(harmonyOf(b, g.bar()), key, g, m, tuneRng);
    m.form = "D D' E e";
    m.density = 0.7;
    const Line solo = melody(harmonyOf(b, g.bar()), key, g, m, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    auto guitarPart = [&](Writer& w, const Harmony& h) {
        ChordPart p = chordPart({Gtr1, Gtr2, Gtr3}, guitar, 52, 67, 40);
        p.rhythm = "9..6..9...6.....";
        p.strumTicks = 1;
        chords(w, h, g, p);
    };
    // Bossa bass: root on one, fifth on three, each anticipated by the beat before.
    auto bassPart = [&](Writer& w, const Harmony& h) {
        Line line;
        for (int b0 = 0; b0 < bars; ++b0) {
            const int r = b0 * g.bar();
            const Chord& c = h.at(r);
            const int root = c.bassIn(28);
            line.push_back({r, 6, root, 52});
            line.push_back({r + 6, 2, root + 7 > 40 ? root - 5 : root + 7, 40});
            line.push_back({r + 8, 6, root + 7 > 40 ? root - 5 : root + 7, 48});
            line.push_back({r + 14, 2, root, 40});
        }
        place(w, Bass, bass, line, Release::KeyOff);
    };
    auto flutePart = [&](Writer& w, const Line& line, bool withEcho) {
        place(w, Flute, flute, line, Release::KeyOff);
        for (const Note& n : line)
            for (int r = n.row + 4; r < n.row + n.length && r < w.rows(); ++r)
                if (!w.hasNote(r, Flute)) w.volume(r, Flute, vc::slideDown(1));
        if (!withEcho) return;
        echo(w, Flute, FluteEcho, 3, 0.35, 40);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, FluteEcho) && w.at(r, FluteEcho).note != xmw::KeyOff)
                w.effect(r, FluteEcho, fx::Panning, 70);
    };
    auto padPart = [&](Writer& w, const Harmony& h) {
        chords(w, h, g, chordPart({PadA, PadB}, strings, 60, 72, 20));
    };
    auto bongos = [&](Writer& w, bool busy) {
        drumBars(w, Bongo, g, 0, bars, {bongo, 55}, busy ? "..5.4..6..5.4.6." : "......5.......5.");
        drumBars(w, Bongo, g, 0, bars, {bongo, 50}, busy ? "...3......3....4" : "");
        // The busy bongos wander: left through one bar, right through the next.
        if (!busy) return;
        for (int r = 0; r < w.rows(); ++r)
            if (!w.hasNote(r, Bongo))
                w.volume(r, Bongo, (r / g.bar()) % 2 ? vc::panRight(3) : vc::panLeft(3));
    };
    auto section = [&](const std::string& chords, int half) {
        const Harmony h = harmonyOf(barsOf(chords, half * 4, 4), g.bar());
        Writer w = newPattern();
        groove(w, g, kit, Groove::Bossa, 0, bars, 1, half ? Fill::Toms : Fill::None);
        guitarPart(w, h);
        bassPart(w, h);
        return std::pair<Writer, Harmony>(w, h);
    };

    { // 0: intro: guitar and shaker.
        const Harmony h = harmonyOf(barsOf(a, 4, 4), g.bar());
        Writer w = newPattern();
        guitarPart(w, h);
        drumBars(w, Shaker, g, 0, bars, kit.hat, "4.3.4.3.4.3.4.3.");
        drumBars(w, Clave, g, 2, 2, kit.perc, "7..7..7...7..7..");
    }
    for (int half = 0; half < 2; ++half) { // 1, 2: A
        auto [w, h] = section(a, half);
        flutePart(w, slice(tuneA, half * bars * g.bar(), (half + 1) * bars * g.bar()), false);
        padPart(w, h);
        bongos(w, false);
    }
    for (int half = 0; half < 2; ++half) { // 3, 4: B
        auto [w, h] = section(b, half);
        flutePart(w, slice(tuneB, half * bars * g.bar(), (half + 1) * bars * g.bar()), true);
        padPart(w, h);
        bongos(w, half == 1);
    }
    for (int half = 0; half < 2; ++half) { // 5, 6: flute solo over B
        auto [w, h] = section(b, half);
        flutePart(w, slice(solo, half * bars * g.bar(), (half + 1) * bars * g.bar()), true);
        padPart(w, h);
        bongos(w, true);
    }
    { // 7: percussion break, the bass holding the groove.
        const Harmony h = harmonyOf("Am7 Am7 E7 E7", g.bar());
        Writer w = newPattern();
        groove(w, g, kit, Groove::Bossa, 0, bars, 2, Fill::Toms);
        bassPart(w, h);
        bongos(w, true);
        drumBars(w, Gtr1, g, 3, 1, {hat, 60}, "5.5.5.5.5.5.5.5.");
    }
    { // 8: outro: guitar and vibes fading to the intro.
        const Harmony h = harmonyOf("Fmaj7 Bm7b5 E7 Am7", g.bar());
        Writer w = newPattern();
        guitarPart(w, h);
        bassPart(w, h);
        // The vibraphone recalls A's opening at half speed.
        place(w, Flute, vibes, fitToChords(augmented(tuneA, 0, 2 * g.bar(), 2), h, g.rowsPerBeat),
              Release::Ring);
        drumBars(w, Shaker, g, 0, bars, kit.hat, "4.3.4.3.4.3.4.3.");
        padPart(w, h);
    }
    // 9: A's second half the second time: the flute phrases it anew (a
    // pattern for the first half too would not fit the image).
    MelodySpec again = m;
    again.form = "A A' A B";
    again.density = 0.4;
    again.endOnRoot = false;
    Rng againRng(1711);
    const Line tuneA2 =
        answered(tuneA, melody(harmonyOf(a, g.bar()), key, g, again, againRng), bars * g.bar());
    {
        auto [w, h] = section(a, 1);
        flutePart(w, slice(tuneA2, bars * g.bar(), 2 * bars * g.bar()), false);
        padPart(w, h);
        bongos(w, false);
    }
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 1, 9, 3, 4, 1, 2, 5, 6, 7, 1, 9, 3, 4, 1, 2, 8};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {7, 40}, {8, 44}};
    s.mixGain = 0.967; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
