// "Carousel Waltz": a fairground waltz in B-flat major on four channels. A calliope organ plays
// the oom-pah-pah chords (tracker arpeggio), swinging from side to side; a music box sings over
// a soft tuba bass and brushed drums; the last phrase slows down.
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Tune, Pah, Oom, Drums };
} // namespace

Song song05() {
    Song s = songFor(5, {"Carousel Waltz", "B-flat major", "fairground waltz, 3/4",
                         "intro, A ×2, B ×2, A ×2, minor trio ×2, B ×2, A ×2, ending"});
    const Target t = targetFor(s.facts.bpm, false, false, 8363);
    const Grid g{2, 3}; // eighths as rows, three beats
    const int bars = 8;
    const Scale key = scaleOf(pitchClass("Bb"), Mode::Major);
    Rng rng(501);

    const int box =
        addInstrument(s, panned(musicBox(t, {24, 46, "music box", 8, 0.05}, 1.8, rng), 150));
    xmw::Instrument calliope = organ(t, {32, 30, "calliope", 8}, rng);
    calliope.vibratoDepth = 4;
    calliope.vibratoRate = 14;
    const int organIns = addInstrument(s, calliope);
    ToneLook tubaLook{64, 50, "tuba", 8, 0.0};
    xmw::Instrument tuba = chipTone(t, tubaLook, Shape::Triangle, adsr(0.03, 0.3, 44));
    const int bass = addInstrument(s, tuba);
    Rng dr(502);
    KickSpec k;
    k.startHz = 100;
    k.endHz = 50;
    k.decay = 0.16;
    k.click = 0.05;
    k.drive = 1.0;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 56, "soft kick"));
    const int brush =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.09, dr), 28, "brush"), 176));
    const int ting = addInstrument(
        s, panned(chipTone(t, {16, 22, "triangle", 8}, Shape::Sine, strike(1.2)), 200));
    auto bellsOf = [t](std::uint32_t frames) {
        Rng r(503);
        ToneLook look{16, 30, "bells", 8, 0.0};
        look.frames = static_cast<int>(frames);
        return panned(bell(t, look, 1.6, r), 96).samples[0];
    };
    const int bells = addElastic(s, instrumentOf(bellsOf(200), "bells"), 0, bellsOf, 200);

    const std::string a = "Bb Bb F7 F7 F7 F7 Bb Bb";
    const std::string a2 = "Bb Bb F7 F7 F7 F7 Bb Bb";
    const std::string b = "Eb Eb Bb Bb F7 F7 Bb F7";
    const std::string trio = "Gm Gm Cm Cm F7 F7 Bb D7";
    MelodySpec m;
    // The fairground waltz: leaps of a sixth that step back down, chromatic slips into the
    // beat.
    m.chordLeaps = 0.3;
    m.wideLeaps = 0.9;
    m.chromatic = 0.45;
    m.sung = false; // the calliope is shaped by hand below: volume-column vibrato that fades
    m.low = 60;
    m.high = 84;
    m.density = 0.5;
    m.syncopation = 0.1;
    m.motifBars = 2;
    m.legato = 1.0;
    m.leapChance = 0.8;
    Rng tuneRng(510);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line tuneA = melody(harmonyOf(a, g.bar()), key, g, m, tuneRng);
    m.form = "A A' A c";
    m.endOnRoot = true;
    const Line tuneA2 = melody(harmonyOf(a2, g.bar()), key, g, m, tuneRng);
    m.form = "C C' C c";
    const Line tuneB = melody(harmonyOf(b, g.bar()), key, g, m, tuneRng);
    m.form = "D D' D d";
    m.low = 62;
    const Line tuneTrio = melody(harmonyOf(trio, g.bar()),
                                 scaleOf(pitchClass("G"), Mode::HarmonicMinor), g, m, tuneRng);

    // Oom on beat one, pah-pah on two and three, swinging left and right.
    auto waltz = [&](Writer& w, const Harmony& h, bool drums) {
        for (int bar = 0; bar < bars; ++bar) {
            const int r = bar * g.bar();
            const Chord& c = h.at(r);
            w.note(r, Oom,
                   (bar % 2 ? c.bassIn(34) + 7 - 12 * (c.bassIn(34) + 7 > 45) : c.bassIn(34)),
                   bass);
            for (int beat = 1; beat < 3; ++beat) {
                const int rr = r + beat * g.rowsPerBeat;
                // The first pah takes the organ's own volume and swings the pan instead.
                w.note(rr, Pah, 55 + pc(c.root - 55), organIns, beat == 1 ? NoVolume : 24);
                if (beat == 1) w.volume(rr, Pah, vc::panning(bar % 2 ? 4 : 11));
                w.effect(rr, Pah, fx::Arpeggio,
                         static_cast<std::uint8_t>(c.intervals[1] << 4 | c.intervals[2]));
                w.extended(rr + 1, Pah, fx::NoteCut, 3);
            }
            if (drums && bar == bars - 1) {
                // The phrase's last bar: a brushed roll swelling into the next.
                w.note(r, Drums, 48, kick, 44);
                roll(w, Drums, {brush, 48}, r + 1, r + g.bar(), 1, 12, 30);
            } else if (drums) {
                w.note(r, Drums, 48, kick, 44);
                w.note(r + 2, Drums, 48, brush, 24);
                w.note(r + 4, Drums, 48, brush, 20);
                w.note(r + 5, Drums, 48, brush, 12);
            }
        }
    };
    auto tunePart = [&](Writer& w, const Line& line, int ins) {
        place(w, Tune, ins, line, Release::Ring);
        // Held notes: a gentle vibrato set from the volume column, then a fading vibrato.
        for (const Note& n : line) {
            if (n.length < 4) continue;
            w.volume(n.row + 1, Tune, vc::vibratoSpeed(5));
            w.volume(n.row + 2, Tune, vc::vibratoDepth(2));
            for (int r = n.row + 3; r < n.row + n.length && r < w.rows(); ++r)
                if (!w.hasNote(r, Tune)) w.effect(r, Tune, fx::VibratoSlide, 0x01);
        }
    };
    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };

    { // 0: intro: the calliope alone, bells ringing in the gaps.
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        waltz(w, h, false);
        for (int bar = 0; bar < bars; bar += 2)
            w.note(bar * g.bar(), Tune, h.at(bar * g.bar()).nearest(77), bells, 36);
        w.effect(0, Drums, fx::Speed, 125);
        w.note(7 * g.bar(), Drums, 48, ting, 30);
    }
    { // 1, 2: A and its answer.
        Writer w = newPattern();
        waltz(w, harmonyOf(a, g.bar()), true);
        tunePart(w, tuneA, box);
        w.note(0, Drums, 48, ting, 28);
        Writer w2 = newPattern();
        waltz(w2, harmonyOf(a2, g.bar()), true);
        tunePart(w2, tuneA2, box);
    }
    { // 3, 4: B; the second time the bells double the tune an octave up.
        Writer w = newPattern();
        waltz(w, harmonyOf(b, g.bar()), true);
        tunePart(w, tuneB, box);
        Writer w2 = newPattern();
        waltz(w2, harmonyOf(b, g.bar()), true);
        tunePart(w2, transpose(tuneB, 0), bells);
        // The bell notes grow a little louder through the phrase.
        for (int r = 0; r < w2.rows(); ++r)
            if (w2.hasNote(r, Tune) && r >= 4 * g.bar()) w2.extended(r, Tune, fx::FineVolumeUp, 2);
    }
    { // 5: minor trio, the organ quieter.
        Writer w = newPattern();
        waltz(w, harmonyOf(trio, g.bar()), true);
        tunePart(w, tuneTrio, box);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Oom)) w.extended(r, Oom, fx::FineVolumeDown, 1);
    }
    { // 6: ending: A's answer slowing down; the intro restores the tempo.
        Writer w = newPattern();
        waltz(w, harmonyOf(a2, g.bar()), true);
        tunePart(w, tuneA2, box);
        const int bpms[] = {118, 110, 100, 90};
        for (int i = 0; i < 4; ++i)
            w.effect((4 + i) * g.bar(), Drums, fx::Speed, static_cast<std::uint8_t>(bpms[i]));
        w.extended(7 * g.bar(), Oom, fx::CoarsePanning, 8);
    }
    s.module.orders = {0, 1, 2, 3, 4, 1, 2, 5, 5, 3, 4, 1, 2, 6};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 58}, {2, 58}, {5, 40}, {6, 50}};
    s.mixGain = 1.023; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
