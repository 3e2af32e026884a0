/*
 * Builds a repeatable XM module for a given channel count: five instruments from synthesized
 * waveforms, four 64-row patterns of generated cells, and an order list with a restart. The
 * instruments draw from a generator seeded with 7, so they are the same at every channel count.
 * The patterns draw from one seeded with the channel count, so each count gets its own fixed
 * cells. Every value depends on the order of draws, so adding, removing or moving a call to next()
 * changes all values after it.
 */
#include "busy_module.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

namespace fixture {

namespace {

// A fixed generator, so that the module is the same on every run and every machine.
struct Lcg {
    std::uint32_t state;
    // Drops the low 8 bits, whose period is short when the modulus is a power of two, and reduces
    // the rest into 0..bound − 1; bound must not be 0.
    std::uint32_t next(std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
};

// Sums `harmonics` sines with amplitudes 1/h, eight cycles of the fundamental over the sample. It
// then adds noise from −noise to +noise in steps of noise/1000, because lcg.next(2001) gives
// 0..2000.
xmw::Sample wave(int length, bool sixteenBit, xmw::Loop loop, int harmonics, double noise,
                 Lcg& lcg) {
    xmw::Sample s;
    s.sixteenBit = sixteenBit;
    // Clamping to ±1.2 keeps frames within ±10800 in 16 bits and ±60 in 8 bits, inside the
    // −128..127 that sampleBytes demands of 8-bit frames.
    const double scale = sixteenBit ? 9000.0 : 50.0;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < length; ++i) {
        double v = 0;
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(2 * pi * h * i * 8 / length) / h;
        v += noise * (static_cast<double>(lcg.next(2001)) / 1000.0 - 1.0);
        s.frames.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(v, -1.2, 1.2) * scale)));
    }
    s.loop = loop;
    if (loop != xmw::Loop::None) {
        // The loop covers the last three quarters: length 2048 gives start 512 and length 1536,
        // ending on the last frame.
        s.loopStart = static_cast<std::uint32_t>(length / 4);
        s.loopLength = static_cast<std::uint32_t>(length - length / 4);
    }
    return s;
}

std::vector<xmw::Instrument> instruments() {
    // Shared by all five wave() calls, so each sample continues the sequence of the one before.
    Lcg lcg{7};
    std::vector<xmw::Instrument> list;
    list.push_back(xmw::instrumentWith(wave(2048, true, xmw::Loop::Forward, 3, 0.0, lcg)));
    list.push_back(xmw::instrumentWith(wave(1500, false, xmw::Loop::PingPong, 5, 0.05, lcg)));
    list.push_back(xmw::instrumentWith(wave(6000, true, xmw::Loop::None, 1, 0.6, lcg)));

    xmw::Instrument pad = xmw::instrumentWith(wave(4096, true, xmw::Loop::Forward, 7, 0.01, lcg));
    pad.volume.points = {{0, 0}, {6, 64}, {20, 40}, {60, 20}, {90, 0}};
    // 1|2|4 is on, sustain and loop; the sustain and loop start share point 2 (tick 20, value 40)
    // and the loop runs to point 3 (tick 60).
    pad.volume.type = 1 | 2 | 4;
    pad.volume.sustain = 2;
    pad.volume.loopStart = 2;
    pad.volume.loopEnd = 3;
    pad.panning.points = {{0, 10}, {30, 54}, {60, 10}};
    pad.panning.type = 1 | 4;
    pad.panning.loopStart = 0;
    pad.panning.loopEnd = 2;
    pad.fadeout = 800;
    pad.vibratoType = 1;
    pad.vibratoSweep = 20;
    pad.vibratoDepth = 6;
    pad.vibratoRate = 30;
    list.push_back(pad);

    xmw::Instrument bass = xmw::instrumentWith(wave(700, false, xmw::Loop::Forward, 2, 0.0, lcg));
    bass.samples[0].relativeNote = -12;
    bass.samples[0].finetune = 16;
    list.push_back(bass);
    return list;
}

} // namespace

xmw::Module busyModule(int channels) {
    xmw::Module m;
    m.name = "busy " + std::to_string(channels);
    m.channels = channels;
    m.speed = 3;
    m.bpm = 150;
    m.instruments = instruments();
    const int patterns = 4;
    Lcg lcg{static_cast<std::uint32_t>(channels)};
    // Effects that run on every tick, so that the voices change all the time.
    const std::uint8_t effects[][2] = {{0x00, 0x37}, {0x04, 0x46}, {0x0A, 0x21}, {0x01, 0x04},
                                       {0x02, 0x03}, {0x08, 0x40}, {0x07, 0x58}, {0x06, 0x12},
                                       {0x0E, 0x93}, {0x09, 0x03}, {0x08, 0xC0}, {0x00, 0x00}};
    for (int p = 0; p < patterns; ++p) {
        auto& pattern = m.addPattern(64);
        for (int row = 0; row < 64; ++row) {
            for (int c = 0; c < channels; ++c) {
                xmw::Cell& cell = pattern.at(row, c);
                const auto& effect = effects[lcg.next(std::size(effects))];
                cell.effect = effect[0];
                cell.param = effect[1];
                // Cells with even row + c form a checkerboard, so each channel gets a note every
                // two rows. Instruments cycle through 1..5, the five built above, and notes fall
                // in 25..72.
                if ((row + c) % 2 == 0) {
                    cell.note = static_cast<std::uint8_t>(25 + lcg.next(48));
                    cell.instrument = static_cast<std::uint8_t>(1 + (c + p) % 5);
                    if (lcg.next(4) == 0)
                        cell.volume = static_cast<std::uint8_t>(0x10 + lcg.next(65));
                } else if (lcg.next(16) == 0) {
                    cell.note = xmw::KeyOff;
                } else if (lcg.next(3) == 0) {
                    cell.note = static_cast<std::uint8_t>(25 + lcg.next(48));
                    cell.effect = 0x03; // tone portamento towards it
                    cell.param = 0x10;
                }
            }
        }
    }
    // Plays patterns 0..3, then 1 and 2 again; restart 1 resumes at the second order.
    m.orders = {0, 1, 2, 3, 1, 2};
    m.restart = 1;
    return m;
}

} // namespace fixture
