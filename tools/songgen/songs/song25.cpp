// "First Light": bright synth-pop in C major, the bank's default song. Four instruments only: a
// drum kit on one instrument, bass, pluck and a soft saw that plays both pad and lead.
#include "parts.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Kick, Snare, Hats, Bass, Arp, Lead, PadA, PadB };
} // namespace

Song song25() {
    Song s = songFor(25, {"First Light", "C major", "synth-pop",
                          "intro, verse ×2, chorus, breakdown, chorus, turnaround"});
    const ImageFacts& f = s.facts;
    Rng rng(2501);
    const Target t = targetFor(f.bpm, false, false, 11025);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("C"), Mode::Major);

    // A kit on one instrument: kick C-4, snare D-4, hat F-4, open hat A#4.
    Rng drumRng(25);
    KickSpec kickSpec;
    kickSpec.decay = 0.22;
    SnareSpec snareSpec;
    snareSpec.noiseDecay = 0.16;
    snareSpec.toneDecay = 0.1;
    const int kit = addInstrument(
        s,
        drumKit(t,
                {kickWave(t.drumRate, kickSpec, drumRng), snareWave(t.drumRate, snareSpec, drumRng),
                 hatWave(t.drumRate, 0.04, 0.5, drumRng), hatWave(t.drumRate, 0.12, 0.5, drumRng)},
                {49, 51, 54, 58}, 64, "kit"));
    s.module.instruments[0].samples[1].panning = 116;
    s.module.instruments[0].samples[2].panning = 176;
    s.module.instruments[0].samples[3].panning = 160;
    const Hit kick{kit, 48}, snare{kit, 50}, hat{kit, 53}, open{kit, 57};
    const int bass = addInstrument(s, synthBass(t, {128, 50, "bass", 8, 0.1}, 5, 0.25, 0.8, rng));
    PadLook soft;
    soft.period = 64;
    soft.loopCycles = 24;
    soft.voices = 3;
    soft.spread = 9;
    soft.cutoff = 7;
    soft.attack = 0.06;
    soft.release = 0.5;
    soft.volume = 40;
    soft.name = "soft saw";
    soft.bits = 16;
    const int saw = addInstrument(s, pad(t, soft, rng));
    const ToneLook pluckLook{40, 44, "pluck", 8, 0.12};
    const int pluck = addElastic(
        s, panned(synthPluck(t, pluckLook, 0.9, rng), 84), 0,
        [t, pluckLook](std::uint32_t frames) {
            Rng r(2502);
            ToneLook look = pluckLook;
            look.frames = static_cast<int>(frames);
            return panned(synthPluck(t, look, 0.9, r), 84).samples[0];
        },
        1800);

    auto drums = [&](Writer& w, bool busy, bool fill) {
        drumBars(w, Kick, g, 0, bars, kick, "9...9...9...9...");
        drumBars(w, Snare, g, 0, bars, snare, "....9.......9...");
        drumBars(w, Hats, g, 0, bars, hat, busy ? "3.6.3.6.3.6.3.66" : "..5...5...5...5.", 0.8);
        w.note(0, Hats, open.pitch, kit, 40);
        if (fill) roll(w, Snare, snare, (bars - 1) * g.bar() + 8, bars * g.bar(), 1, 24, 60);
    };
    auto newPattern = [&]() { return Writer{s.module.addPattern(bars * g.bar())}; };

    // 0: intro, pad and arpeggio, hats joining halfway.
    {
        const Harmony h = harmonyOf("Fmaj7 G Em Am", g.bar());
        Writer w = newPattern();
        chords(w, h, g, chordPart({PadA, PadB}, saw, 60, 72, 40));
        place(w, Arp, pluck, arpLine(h, 2, ArpShape::UpDown, 60, 79, 2, 36), Release::Ring);
        drumBars(w, Hats, g, 2, 2, hat, "..5...5...5...5.", 0.7);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Whole, 29, key, rng, 44), Release::KeyOff);
        roll(w, Snare, snare, 3 * g.bar() + 8, 4 * g.bar(), 2, 20, 50);
    }
    // 1, 2: verse, its tune on the pluck, a harmony on the saw the second time.
    const Harmony verse = harmonyOf("C G Am F C G F G", g.bar());
    MelodySpec verseSpec;
    verseSpec.low = 60;
    verseSpec.high = 76;
    verseSpec.density = 0.45;
    verseSpec.form = "A A' A B";
    verseSpec.motifBars = 2;
    verseSpec.volume = 40;
    verseSpec.endOnRoot = false;
    Rng verseRng(2510);
    const Line verseTune = melody(verse, key, g, verseSpec, verseRng);
    for (int half = 0; half < 2; ++half) {
        const int from = half * bars * g.bar();
        const Harmony h = harmonyOf(half ? "C G F G" : "C G Am F", g.bar());
        Writer w = newPattern();
        drums(w, half == 1, half == 1);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Syncopated, 29, key, rng), Release::KeyOff);
        chords(w, h, g, chordPart({PadA, PadB}, saw, 55, 67, 30));
        place(w, Arp, pluck, slice(verseTune, from, from + bars * g.bar()), Release::Ring);
        if (half == 1) {
            const Line third = harmonise(slice(verseTune, from, from + bars * g.bar()), h, key, -2);
            place(w, Lead, saw, third, Release::KeyOff);
        }
    }
    // 3, 4: chorus, the saw on the hook and the pluck arpeggiating; 5: the chorus's second half
    // once more, turning back towards the intro.
    const Harmony chorus = harmonyOf("F G C Am F G C C", g.bar());
    MelodySpec hookSpec;
    hookSpec.low = 64;
    hookSpec.high = 81;
    hookSpec.density = 0.55;
    hookSpec.form = "A A' A c";
    hookSpec.motifBars = 2;
    hookSpec.volume = 48;
    Rng hookRng(2520);
    const Line hook = melody(chorus, key, g, hookSpec, hookRng);
    for (int half = 0; half < 2; ++half) {
        const int from = half * bars * g.bar();
        const Harmony h = harmonyOf(half ? "F G C C" : "F G C Am", g.bar());
        Writer w = newPattern();
        drums(w, true, half == 1);
        w.note(0, Hats, open.pitch, kit, 56);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Octave8, 29, key, rng), Release::Ring);
        const Line part = slice(hook, from, from + bars * g.bar());
        place(w, Lead, saw, part, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, part, 6, 2, 0x34);
        place(w, Arp, pluck, arpLine(h, 2, ArpShape::Up, 55, 74, 2, 30), Release::Ring);
        chords(w, h, g, chordPart({PadA, PadB}, saw, 52, 64, 24));
    }
    // 5: breakdown, no kick, the hook on the pluck, a retriggered snare building up.
    {
        const Harmony h = harmonyOf("Am F C G", g.bar());
        Writer w = newPattern();
        chords(w, h, g, chordPart({PadA, PadB}, saw, 57, 69, 36));
        drumBars(w, Hats, g, 0, bars, hat, "....5.......5...", 0.7);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Whole, 29, key, rng, 40), Release::KeyOff);
        place(w, Arp, pluck, slice(hook, 0, bars * g.bar()), Release::Ring);
        roll(w, Snare, snare, 2 * g.bar(), 4 * g.bar(), 4, 16, 44);
        for (int r = 3 * g.bar(); r < 4 * g.bar(); r += 4)
            w.effect(r, Snare, fx::Retrigger, 0x92); // twice a row, louder each time
    }
    // 6: turnaround into the intro's Fmaj7.
    {
        const Harmony h = harmonyOf("F G Em G", g.bar());
        Writer w = newPattern();
        drums(w, false, false);
        chords(w, h, g, chordPart({PadA, PadB}, saw, 60, 72, 38));
        place(w, Arp, pluck, arpLine(h, 2, ArpShape::Down, 60, 79, 2, 34), Release::Ring);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Half, 29, key, rng), Release::KeyOff);
        const Line part = transpose(slice(hook, 4 * g.bar(), 8 * g.bar()), -12);
        place(w, Lead, saw, part, Release::KeyOff);
        for (int r = 2 * g.bar(); r < 4 * g.bar(); r += 4)
            w.effect(r, Lead, fx::VolumeSlide, 0x02);
    }
    s.module.orders = {0, 1, 2, 3, 4, 5, 3, 6};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 48}, {1, 56}, {2, 56}, {5, 38}, {6, 50}};
    s.mixGain = 0.847; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
