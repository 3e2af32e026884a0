// "Slow Cruise": trip-hop in E minor on twelve channels. The intro fades in with global volume
// slides and is never heard again: the song loops from its fifth order. Heavy slow drums, a
// dark electric piano, a pad that re-enters mid-envelope, and a theremin-like lead with an echo.
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Kick, Snare, Hat, Bass, Keys1, Keys2, Keys3, PadA, PadB, Lead, Echo, Fx };
} // namespace

Song song09() {
    Song s = songFor(9, {"Slow Cruise", "E minor", "trip-hop",
                         "fade-in intro (once), A, A with lead, B, A, break, A, B, A, turnaround"});
    const Target t = targetFor(s.facts.bpm, false, true, 16726);
    const Grid g{8, 4};
    const int bars = 2;
    const Scale key = scaleOf(pitchClass("E"), Mode::Minor);
    Rng rng(901);

    Rng dr(902);
    KickSpec k;
    k.startHz = 120;
    k.endHz = 44;
    k.decay = 0.25;
    k.click = 0.2;
    k.drive = 1.8;
    SnareSpec sn;
    sn.toneHz = 170;
    sn.noiseDecay = 0.2;
    sn.noiseHz = 2500;
    sn.snap = 0.7;
    const Target drums = targetFor(s.facts.bpm, false, false, 11025);
    const int kick = addInstrument(s, drum(drums, kickWave(drums.drumRate, k, dr), 64, "kick"));
    const int snare =
        addInstrument(s, panned(drum(drums, snareWave(drums.drumRate, sn, dr), 50, "snare"), 120));
    const int hat = addInstrument(
        s, panned(drum(drums, hatWave(drums.drumRate, 0.04, 0.3, dr), 30, "hat"), 170));
    const int bass = addInstrument(s, subBass(t, {128, 56, "sub bass", 8}));
    const int keys = addInstrument(
        s, panned(electricPiano(t, {24, 36, "e-piano", 8, 0.05, 0, 0, 40}, 3.0), 100));
    PadLook padLook;
    padLook.period = 32;
    padLook.loopCycles = 96;
    padLook.voices = 3;
    padLook.spread = 18;
    padLook.cutoff = 5;
    padLook.attack = 1.2;
    padLook.release = 1.5;
    padLook.sustain = 50;
    padLook.volume = 34;
    padLook.bits = 8;
    padLook.name = "strings";
    const int padIns = addInstrument(s, panned(pad(t, padLook, rng), 150));
    ToneLook thereminLook{48, 40, "theremin", 8, 0.0};
    xmw::Instrument theremin = fluteLead(t, thereminLook, rng);
    theremin.vibratoDepth = 10;
    theremin.vibratoRate = 12;
    const int lead = addInstrument(s, theremin);
    auto vinylOf = [](std::uint32_t frames) {
        Rng r(903);
        const auto n = static_cast<int>(frames);
        Wave w = noise(n, r);
        filter(w, lowpass(0.1, 0.7));
        scale(w, 0.12);
        for (int i = 0; i < n; ++i) {
            if (r.chance(0.0015)) {
                const double size = r.range(0.3, 1.0);
                const double pop = r.chance(0.5) ? size : -size;
                for (int j = 0; j < 5 && i + j < n; ++j)
                    w[static_cast<std::size_t>(i + j)] += pop * (1.0 - j / 5.0);
            }
        }
        const int fade = std::min(300, n / 4);
        crossfadeLoop(w, fade, n - fade, fade);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.loop = xmw::Loop::Forward;
        spec.loopStart = static_cast<std::uint32_t>(fade);
        spec.loopLength = static_cast<std::uint32_t>(n - fade);
        spec.tuning = tuneForRate(11025, false);
        spec.volume = 22;
        spec.name = "vinyl";
        return toSample(w, spec);
    };
    const int vinyl = addElastic(s, instrumentOf(vinylOf(2000), "vinyl"), 0, vinylOf, 2000, 1.0);
    addInstrument(s, xmw::Instrument{}); // an empty slot
    const int scratch = addElasticSweep(s, drums, "reverse cymbal", 28, true, 904, 2000, 0.5);

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.tomHigh = {snare, 53};
    kit.tomLow = {snare, 46};
    kit.kickChannel = Kick;
    kit.snareChannel = Snare;
    kit.hatChannel = Hat;

    MelodySpec m;
    // Trip-hop: a languid line that dwells on its notes and bends.
    m.repeatChance = 0.4;
    m.chromatic = 0.35;
    m.low = 57;
    m.high = 81;
    m.density = 0.3;
    m.restChance = 0.3;
    m.motifBars = 1;
    m.legato = 1.0;
    m.leapChance = 0.12;
    Rng tuneRng(910);
    m.form = "A A' A c";
    const Line tuneA = melody(harmonyOf("Em C Am B7", g.bar()), key, g, m, tuneRng);
    m.form = "B B' B c";
    const Line tuneB = melody(harmonyOf("C Am Em B7", g.bar()), key, g, m, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    auto keysPart = [&](Writer& w, const Harmony& h) {
        ChordPart p = chordPart({Keys1, Keys2, Keys3}, keys, 52, 67, 40);
        p.rhythm = "9.......";
        p.strumTicks = 1;
        chords(w, h, g, p);
    };
    // The pad lets go a beat early (key-off two ticks in), before the next chord.
    auto padPart = [&](Writer& w, const Harmony& h, int volume, bool enterSwelled) {
        chords(w, h, g, chordPart({PadA, PadB}, padIns, 59, 71, volume));
        for (const auto& change : h.changes) {
            const int end = h.changeAtOrAfter(change.first + 1);
            for (int ch : {PadA, PadB}) {
                w.effect(end - 4, ch, fx::KeyOff, 2);
                if (enterSwelled) w.effect(change.first, ch, fx::EnvelopePosition, 60);
            }
        }
    };
    auto leadPart = [&](Writer& w, const Line& line) {
        place(w, Lead, lead, line, Release::KeyOff);
        // Glide between close notes through the volume column's tone portamento.
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Note& n = line[i];
            if (line[i - 1].row + line[i - 1].length >= n.row &&
                std::abs(n.pitch - line[i - 1].pitch) <= 3)
                w.volume(n.row, Lead, vc::porta(6));
        }
        echo(w, Lead, Echo, 6, 0.4, 40);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Echo) && w.at(r, Echo).note != xmw::KeyOff)
                w.effect(r, Echo, fx::Panning, 60);
    };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::RootFifth, 28, key, rng, 54),
              Release::KeyOff);
    };

    // 0-3: the intro, fading in from a quiet global volume.
    const char* introChords[4] = {"Em Em", "C C", "Am Am", "B7 B7"};
    for (int i = 0; i < 4; ++i) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(introChords[i], g.bar());
        if (i == 0) {
            w.effect(0, Fx, fx::GlobalVolume, 12);
            w.note(0, Fx, 48, vinyl, 40);
        }
        for (int r = 4; r < w.rows(); r += 20)
            w.effect(r, Fx, fx::GlobalSlide, 0x10);
        padPart(w, h, 30, false);
        if (i >= 1) keysPart(w, h);
        if (i >= 2) bassPart(w, h);
        if (i >= 3) {
            drumBars(w, Hat, g, 0, bars, kit.hat, "..5...5...5...5.");
            roll(w, Snare, kit.snare, g.bar() + 24, 2 * g.bar(), 2, 20, 44);
            w.note(g.bar(), Fx, 48, scratch, 30);
        }
    }
    auto groovePattern = [&](const std::string& chords, const Line* tune, int from, int energy,
                             Fill fill) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(chords, g.bar());
        groove(w, g, kit, Groove::TripHop, 0, bars, energy, fill);
        bassPart(w, h);
        keysPart(w, h);
        padPart(w, h, 24, true);
        if (tune) leadPart(w, slice(*tune, from, from + bars * g.bar()));
        return w;
    };
    groovePattern("Em C", nullptr, 0, 0, Fill::None);           // 4
    groovePattern("Am B7", nullptr, 0, 1, Fill::SnareRoll);     // 5
    groovePattern("Em C", &tuneA, 0, 1, Fill::None);            // 6
    groovePattern("Am B7", &tuneA, 2 * g.bar(), 1, Fill::Toms); // 7
    groovePattern("C Am", &tuneB, 0, 1, Fill::None);            // 8
    { // 9: break: drums, rim and vinyl, the reverse cymbal into the next bar.
        Writer w = newPattern();
        groove(w, g, kit, Groove::TripHop, 0, bars, 1, Fill::Stop);
        drumBars(w, Keys1, g, 0, bars, {snare, 60}, "......5.....5...");
        w.note(0, Fx, 48, vinyl, 36);
        w.note(g.bar() + 8, Echo, 48, scratch, 30);
        place(w, Bass, bass,
              bassLine(harmonyOf("Em Em", g.bar()), g, BassStyle::Whole, 28, key, rng, 50),
              Release::KeyOff);
    }
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 7, 9, 4, 5, 8, 7, 6, 7, 6, 5};
    s.mixGain = 0.794; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
