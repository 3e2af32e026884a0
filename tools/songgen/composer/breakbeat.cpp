#include "composer/breakbeat.h"

#include "drum_sounds.h"
#include "instrument.h"
#include "synth.h"

#include <algorithm>
#include <array>

namespace songgen {

namespace {

constexpr int stepFrames = 512;

// A two-step break: kick on 1 and the "and" of 3, snare on 2 and 4 with ghosts around them,
// eighth hats with the beat accented.
Wave breakWave(double rate, const DrumSounds& d, Rng& rng) {
    Wave bar(static_cast<std::size_t>(16 * stepFrames), 0.0);
    KickSpec k = d.kick;
    k.decay = std::max(k.decay, 0.2);
    SnareSpec sn = d.snare;
    const Wave kick = kickWave(rate, k, rng);
    const Wave snare = snareWave(rate, sn, rng);
    const Wave hat = hatWave(rate, d.hatDecay, d.hatMetal + 0.1, rng);
    for (int step : {0, 10})
        mixInto(bar, kick, 1.0, step * stepFrames);
    for (int step : {4, 12})
        mixInto(bar, snare, 0.9, step * stepFrames);
    for (int step : {7, 9, 15})
        mixInto(bar, snare, 0.25, step * stepFrames);
    for (int step = 0; step < 16; step += 2)
        mixInto(bar, hat, step % 4 ? 0.35 : 0.5, step * stepFrames);
    bar.resize(static_cast<std::size_t>(16 * stepFrames));
    softClip(bar, 1.2);
    return bar;
}

// Bars of four beats, each beat naming the step of the break it starts at.
using Chop = std::array<int, 4>;
constexpr Chop played{0, 4, 8, 12};
constexpr std::array<Chop, 6> chops{{
    {0, 4, 0, 12},  // the kick again on 3: a heavier bar
    {0, 4, 8, 8},   // the third beat twice: a stumble before the bar line
    {0, 12, 8, 12}, // snares early
    {8, 4, 0, 12},  // the halves swapped
    {0, 4, 12, 12}, // a double snare into the next bar
    {0, 0, 8, 12},  // the downbeat held
}};
constexpr Chop halfTime{0, 0, 8, 8};

} // namespace

int addBreak(Song& song, const Target& t, const DrumSounds& d, int speed, std::uint64_t seed) {
    const double rowSeconds = speed / t.tps;
    const double rate = stepFrames / rowSeconds;
    Rng rng(seed);
    SampleSpec spec;
    spec.sixteenBit = false;
    spec.loop = xmw::Loop::Forward;
    spec.loopLength = 16 * stepFrames;
    spec.tuning = tuneForRate(rate, t.amiga);
    spec.volume = d.breakVolume;
    spec.name = "break";
    return addInstrument(song, instrumentOf(toSample(breakWave(rate, d, rng), spec), "break"));
}

void breakChops(Writer& w, int channel, int instrument, const Grid& g, int bars, int energy,
                int variant, int volume) {
    if (channel < 0 || instrument == 0) return;
    const int beatRows = g.rowsPerBeat;
    for (int bar = 0; bar < bars; ++bar) {
        Chop chop = played;
        if (energy <= 0) {
            chop = halfTime;
        } else if (energy >= 3) {
            // Every other bar chopped, a different order each time.
            if ((bar + variant) % 2 == 1)
                chop = chops[static_cast<std::size_t>(bar * 5 + variant * 3) % chops.size()];
        } else if ((bar + variant) % 4 == 3) {
            chop = chops[static_cast<std::size_t>(variant + bar) % chops.size()];
        }
        for (int beat = 0; beat < 4 && beat < g.beatsPerBar; ++beat) {
            const int step = chop[static_cast<std::size_t>(beat)];
            const int row = bar * g.bar() + beat * beatRows;
            // A quieter trigger off the downbeat keeps the loop breathing.
            const int v = beat == 0 ? volume : volume - 4 * (beat % 2);
            if (!w.note(row, channel, 48, instrument, v)) continue;
            if (step) w.effect(row, channel, fx::Offset, static_cast<std::uint8_t>(2 * step));
        }
    }
}

} // namespace songgen
