// "Back Porch Shuffle": a twelve-bar blues shuffle in A on ten channels with five instruments
// (the image ends three bytes into the sixth). The harmonica is a tiny reed sample whose loop
// runs past its end, bent up on its blue notes with fine portamentos and slid into others.
#include "common.h"
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {

enum Channel { Kick, Snare, Hat, Bass, Keys1, Keys2, Keys3, Organ1, Organ2, Harp };

// Forty-four frames: a breathy start, then one eight-frame cycle of a reedy pulse. The loop
// header says 52 frames from 36, past the sample's end; players keep it to the 8 that exist.
xmw::Sample harmonicaSample() {
    Rng r(702);
    xmw::Sample s;
    s.sixteenBit = false;
    static const int cycle[8] = {100, 110, 96, -40, -90, -100, -94, -60};
    for (int k = 0; k < 36; ++k) {
        const double swell = static_cast<double>(k) / 36.0;
        const double v = swell * cycle[k % 8] + (1.0 - swell) * 50.0 * r.bipolar();
        s.frames.push_back(static_cast<std::int16_t>(v));
    }
    for (int k = 0; k < 8; ++k)
        s.frames.push_back(static_cast<std::int16_t>(cycle[k]));
    s.loop = xmw::Loop::Forward;
    s.loopStart = 36;
    s.loopLength = 52;
    const Tuning tuning = tuneForPeriod(8, false);
    s.relativeNote = tuning.relativeNote;
    s.finetune = tuning.finetune;
    s.volume = 40;
    s.panning = 150;
    s.name = "harmonica";
    return s;
}

} // namespace

Song song07() {
    Song s = songFor(7, {"Back Porch Shuffle", "A (blues)", "twelve-bar shuffle blues",
                         "intro, two choruses of twelve bars, turnaround outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 8363);
    const Grid g{6, 4}; // triplet shuffle: a beat is three eighths of two rows
    const int bars = 4;
    const Scale blues = scaleOf(pitchClass("A"), Mode::Blues);
    const Scale key = scaleOf(pitchClass("A"), Mode::Mixolydian);
    Rng rng(701);

    // One kit: kick from C-4, brush snare from D-4, hat from F#4.
    Rng dr(703);
    KickSpec k;
    k.startHz = 110;
    k.endHz = 50;
    k.decay = 0.14;
    k.click = 0.1;
    k.drive = 1.1;
    SnareSpec sn;
    sn.toneHz = 200;
    sn.noiseDecay = 0.12;
    sn.noiseHz = 2200;
    sn.snap = 0.8;
    xmw::Instrument kitIns = drumKit(t,
                                     {kickWave(t.drumRate, k, dr), snareWave(t.drumRate, sn, dr),
                                      hatWave(t.drumRate, 0.03, 0.3, dr)},
                                     {49, 51, 55}, 60, "kit");
    kitIns.samples[1].panning = 112;
    kitIns.samples[2].panning = 176;
    const int kit = addInstrument(s, kitIns);
    auto bassOf = [t](std::uint32_t frames) {
        Rng r(704);
        ToneLook look{96, 56, "upright bass", 8};
        look.frames = static_cast<int>(frames);
        return fingerBass(t, look, 0.9, r).samples[0];
    };
    xmw::Instrument bassIns = fingerBass(t, {96, 56, "upright bass", 8, 0.05}, 0.9, rng);
    const int bass = addElastic(s, bassIns, 0, bassOf, 400);
    const int keys =
        addInstrument(s, panned(electricPiano(t, {32, 36, "e-piano", 8, 0.03}, 1.6), 92));
    const int organIns = addInstrument(s, panned(organ(t, {32, 22, "organ", 8}, rng), 176));
    const int harp = addInstrument(s, instrumentOf(harmonicaSample(), "harmonica"));
    xmw::Instrument& harpIns = s.module.instruments[static_cast<std::size_t>(harp - 1)];
    harpIns.volume = envelope(adsr(0.03, 0.2, 52), t.tps);
    harpIns.fadeout = fadeoutFor(0.15, t.tps);
    harpIns.vibratoDepth = 3;
    harpIns.vibratoRate = 10;
    harpIns.vibratoSweep = 20;

    Kit drums;
    drums.kick = {kit, 48};
    drums.snare = {kit, 50};
    drums.hat = {kit, 54};
    drums.tomHigh = {kit, 52};
    drums.tomLow = {kit, 51};
    drums.kickChannel = Kick;
    drums.snareChannel = Snare;
    drums.hatChannel = Hat;

    const std::string chorus = "A7 D7 A7 A7 D7 D7 A7 A7 E7 D7 A7 E7";
    MelodySpec m;
    // The blues: worried repeated notes, chromatic slides into the beat.
    m.repeatChance = 0.35;
    m.chromatic = 0.5;
    m.low = 57;
    m.high = 76;
    m.density = 0.45;
    m.syncopation = 0.5;
    m.restChance = 0.25;
    m.motifBars = 2;
    m.leapChance = 0.1;
    Rng tuneRng(710);
    m.form = "A A' B c A A' B c";
    const Line tune1 = melody(harmonyOf(chorus, g.bar()), blues, g, m, tuneRng);
    m.form = "C C' C c D d";
    m.density = 0.55;
    const Line tune2 = melody(harmonyOf(chorus, g.bar()), blues, g, m, tuneRng);

    // Harmonica: slides into long notes, the minor third bent up with fine portamento.
    auto harpPart = [&](Writer& w, const Line& line) {
        place(w, Harp, harp, line, Release::KeyOff);
        for (const Note& n : line) {
            if (n.length >= 6 && pc(n.pitch - blues.root) == 3) {
                for (int r = n.row + 1; r < n.row + 4 && r < w.rows(); ++r)
                    if (!w.hasNote(r, Harp)) w.extended(r, Harp, fx::FineUp, 3);
            } else if (n.length >= 8) {
                for (int r = n.row + 2; r < n.row + n.length && r < w.rows(); ++r)
                    if (!w.hasNote(r, Harp)) w.effect(r, Harp, fx::Vibrato, 0x53);
            }
        }
    };
    auto comp = [&](Writer& w, const Harmony& h, bool leslie) {
        ChordPart keysPart = chordPart({Keys1, Keys2, Keys3}, keys, 55, 70, 34);
        keysPart.rhythm = "9....6......";
        chords(w, h, g, keysPart);
        ChordPart organPart = chordPart({Organ1, Organ2}, organIns, 57, 69, 20);
        chords(w, h, g, organPart);
        if (!leslie) return;
        for (int ch : {Organ1, Organ2})
            for (int r = 0; r < w.rows(); ++r)
                if (!w.hasNote(r, ch)) w.effect(r, ch, fx::Tremolo, 0xA2);
    };
    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    auto chorusPart = [&](int part, const Line& tune, int energy) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(barsOf(chorus, part * 4, 4), g.bar());
        groove(w, g, drums, Groove::Shuffle, 0, bars, energy,
               part == 2 ? Fill::SnareRoll : Fill::None);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Walking, 33, key, rng, 50), Release::Ring);
        comp(w, h, false);
        harpPart(w, slice(tune, part * bars * g.bar(), (part + 1) * bars * g.bar()));
        return w;
    };

    { // 0: intro: the last four bars of a chorus, the harmonica sliding in.
        Writer w = newPattern();
        const Harmony h = harmonyOf("E7 D7 A7 E7", g.bar());
        groove(w, g, drums, Groove::Shuffle, 0, bars, 0, Fill::None);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Walking, 33, key, rng, 46), Release::Ring);
        comp(w, h, true);
        const Line lick = {{0, 10, 64},  {12, 6, 67},  {24, 10, 69},
                           {36, 12, 67}, {60, 10, 64}, {72, 18, 69}};
        place(w, Harp, harp, lick, Release::KeyOff);
        w.effect(24, Harp, fx::TonePortaSlide, 0x00);
        w.volume(12, Harp, vc::porta(4));
    }
    chorusPart(0, tune1, 1); // 1
    chorusPart(1, tune1, 1); // 2
    chorusPart(2, tune1, 2); // 3
    chorusPart(0, tune2, 2); // 4
    chorusPart(2, tune2, 1); // 5 (the second chorus's middle bars repeat pattern 2)
    {                        // 6: turnaround outro, the band stopping on the last beat.
        Writer w = newPattern();
        const Harmony h = harmonyOf("A7 D7 A7 E7", g.bar());
        groove(w, g, drums, Groove::Shuffle, 0, bars, 1, Fill::Stop);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Walking, 33, key, rng, 48), Release::Ring);
        comp(w, h, true);
        place(w, Harp, harp,
              {{0, 8, 69}, {12, 4, 67}, {18, 6, 64}, {48, 12, 60}, {60, 12, 61}, {72, 24, 64}},
              Release::KeyOff);
        w.extended(48, Harp, fx::FineUp, 4);
    }
    // The other nine patterns are left empty.
    for (int p = 7; p < s.facts.patterns; ++p)
        s.module.addPattern(bars * g.bar()).packing = xmw::Packing::NoData;
    // A sixth instrument exists in the full module; the image keeps only its first three bytes.
    addInstrument(s, panned(organ(t, {64, 30, "organ low", 8}, rng), 150));
    s.module.orders = {0, 1, 2, 3, 4, 2, 5, 6};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {6, 44}};
    s.mixGain = 0.861; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
