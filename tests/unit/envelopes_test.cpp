// Instrument modulators: envelopes with sustain and loop, effect L, the fadeout and the
// auto-vibrato.
#include "playback_fixture.h"

#include "envelopes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvolin;
using fixture::Playback;

namespace {

// note("C-4") gives 1 + 0 + 12 × 4 = 49.
constexpr std::uint8_t C4 = 49;

struct EnvelopeCase {
    const char* what;
    xmw::Envelope envelope;
    bool panning; // the panning envelope instead of the volume envelope
    std::vector<std::pair<int, xmw::Cell>> cells; // (row, cell) after C-4 with instrument 1
    // Its length sets how many ticks the test runs.
    std::vector<std::int32_t> outputs;            // one per tick; speed 1, so one per row
};

class EnvelopeTrace : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTrace, OutputsTheEnvelopeTickByTick) {
    const EnvelopeCase& c = GetParam();
    // Speed 1 makes every tick a new row, so a cell placed on row n acts on the n-th output.
    xmw::Module m = fixture::singlePattern(1, 64, 1);
    (c.panning ? m.instruments[0].panning : m.instruments[0].volume) = c.envelope;
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
    for (const auto& [row, cell] : c.cells)
        m.patterns[0].at(row, 0) = cell;
    Playback play(m);
    std::vector<std::int32_t> outputs;
    // Each output is read after its tick has run, starting with the tick that triggers row 0.
    for (std::size_t k = 0; k < c.outputs.size(); ++k) {
        play.tick();
        const Channel& ch = Playback::channel(0);
        outputs.push_back(c.panning ? ch.panEnvOutput : ch.volEnvOutput);
    }
    EXPECT_EQ(outputs, c.outputs);
}

// Bits of type are those of xmw::Envelope: 1 on, 2 sustain, 4 loop. The sustain and loop arguments
// are point indices, not ticks.
xmw::Envelope envelope(std::vector<std::array<std::uint16_t, 2>> points, std::uint8_t type,
                       std::uint8_t sustain = 0, std::uint8_t loopStart = 0,
                       std::uint8_t loopEnd = 0) {
    xmw::Envelope e;
    e.points = std::move(points);
    e.type = type;
    e.sustain = sustain;
    e.loopStart = loopStart;
    e.loopEnd = loopEnd;
    return e;
}

const xmw::Cell keyOff{97, 0, 0, 0, 0};
// Effect 21 is XM's L, counting A as 10; its parameter sets the envelope position in ticks.
const xmw::Cell effectL(std::uint8_t p) {
    return {0, 0, 0, 21, p};
}

// The expected values show interpolation that truncates. From {0, 64} to {10, 0}, tick 1 is 64 −
// 6.4 = 57.6, so 57, then 51.2 gives 51 and 44.8 gives 44. In the loop cases the position jumps
// from the loop end at tick 8 back to tick 4, so 40 is followed by 64 and the loop end's 32 is
// never output.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvelopeTrace,
    testing::Values(
        EnvelopeCase{"two points fall to the end and stay",
                     envelope({{0, 64}, {10, 0}}, 1),
                     false,
                     {},
                     {64, 57, 51, 44, 38, 32, 25, 19, 12, 6, 0, 0, 0}},
        EnvelopeCase{"sustain holds until the key-off",
                     envelope({{0, 0}, {4, 64}, {8, 32}}, 3, 1),
                     false,
                     {{7, keyOff}},
                     {0, 16, 32, 48, 64, 64, 64, 64, 56, 48, 40, 32, 32}},
        EnvelopeCase{"loop never reaches the loop end's value",
                     envelope({{0, 0}, {4, 64}, {8, 32}, {12, 0}}, 5, 0, 1, 2),
                     false,
                     {},
                     {0, 16, 32, 48, 64, 56, 48, 40, 64, 56, 48, 40, 64}},
        EnvelopeCase{"a loop end on the sustain point loops",
                     envelope({{0, 0}, {4, 64}, {8, 32}, {12, 0}}, 7, 2, 1, 2),
                     false,
                     {},
                     {0, 16, 32, 48, 64, 56, 48, 40, 64, 56, 48, 40, 64}},
        EnvelopeCase{"a loop end on the last point never ends",
                     envelope({{0, 0}, {4, 64}}, 5, 0, 0, 1),
                     false,
                     {},
                     {0, 16, 32, 48, 0, 16, 32, 48, 0}},
        EnvelopeCase{"a sustain on the last point ends there",
                     envelope({{0, 0}, {4, 64}}, 3, 1),
                     false,
                     {{6, keyOff}},
                     {0, 16, 32, 48, 64, 64, 64, 64}},
        EnvelopeCase{"a key-off before the sustain point passes it",
                     envelope({{0, 0}, {4, 64}, {8, 32}}, 3, 1),
                     false,
                     {{2, keyOff}},
                     {0, 16, 32, 48, 64, 56, 48, 40, 32, 32}},
        EnvelopeCase{"a point at the tick of the one before stalls the envelope",
                     envelope({{0, 0}, {2, 0}, {2, 64}, {4, 32}}, 1),
                     false,
                     {},
                     {0, 0, 0, 0, 0, 0, 0}},
        EnvelopeCase{
            "panning envelope", envelope({{0, 0}, {4, 64}}, 1), true, {}, {0, 16, 32, 48, 64, 64}},
        EnvelopeCase{"L moves into a segment",
                     envelope({{0, 64}, {10, 0}}, 1),
                     false,
                     {{1, effectL(5)}},
                     {64, 32, 25, 19, 12, 6, 0, 0}},
        EnvelopeCase{"L onto a point's tick",
                     envelope({{0, 64}, {10, 0}}, 1),
                     false,
                     {{1, effectL(10)}},
                     {64, 0, 0, 0}},
        EnvelopeCase{"L beyond the last point ends the envelope",
                     envelope({{0, 64}, {10, 16}}, 1),
                     false,
                     {{1, effectL(11)}},
                     {64, 16, 16, 16}},
        EnvelopeCase{"L leaves a sustained envelope moving from the new place",
                     envelope({{0, 0}, {4, 64}, {8, 32}}, 3, 1),
                     false,
                     {{6, effectL(2)}},
                     {0, 16, 32, 48, 64, 64, 32, 48, 64, 64}},
        EnvelopeCase{"L without a volume envelope does nothing",
                     envelope({{0, 32}, {10, 0}}, 0),
                     false,
                     {{1, effectL(5)}},
                     {64, 64, 64}},
        EnvelopeCase{"a new instrument restarts the envelope",
                     envelope({{0, 64}, {10, 0}}, 1),
                     false,
                     {{3, {0, 1, 0, 0, 0}}},
                     {64, 57, 51, 64, 57}},
        EnvelopeCase{"a note without instrument carries on",
                     envelope({{0, 64}, {10, 0}}, 1),
                     false,
                     {{3, {C4, 0, 0, 0, 0}}},
                     {64, 57, 51, 44, 38}}),
    fixture::caseName<EnvelopeCase>);

// Each tick takes twice the fadeout from 65536: 2 × 2048 = 4096, so the volume reaches 0 after 16
// ticks of release. The key-off on row 2 takes effect on the third tick, and the extra ticks up to
// 20 check that it stays at 0.
TEST(Fadeout, SilencesAReleasedNoteAfter16TicksOf4096) {
    xmw::Module m = fixture::singlePattern(1, 32, 1);
    m.instruments[0].fadeout = 2048;
    m.instruments[0].volume = envelope({{0, 64}, {100, 64}}, 1);
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
    m.patterns[0].at(2, 0) = keyOff;
    Playback play(m);
    play.ticks(2);
    EXPECT_EQ(Playback::channel(0).fadeoutVolume, 65536);
    for (int k = 1; k <= 20; ++k) {
        play.tick();
        EXPECT_EQ(Playback::channel(0).fadeoutVolume, std::max(65536 - 4096 * k, 0)) << k;
    }
    EXPECT_EQ(Playback::voice(0).volume, 0);
    EXPECT_EQ(Playback::channel(0).volEnvOutput, 64) << "the envelope plays on regardless";
}

// Effect 20 (K) with parameter 0 releases the note on its first tick. Six ticks at 2 × 100 each
// take 1200 off, which shows the fade runs on every tick and not once per row. Without a volume
// envelope, the released output is expected to be 0.
TEST(Fadeout, RunsOnEveryTickOfTheRow) {
    xmw::Module m = fixture::singlePattern(1, 4, 6);
    m.instruments[0].fadeout = 100;
    m.patterns[0].at(0, 0) = {C4, 1, 0, 20, 0};
    Playback play(m);
    play.ticks(6);
    EXPECT_EQ(Playback::channel(0).fadeoutVolume, 65536 - 6 * 200);
    EXPECT_EQ(Playback::channel(0).volEnvOutput, 0);
}

struct AutoVibratoCase {
    std::uint8_t type;
    std::int32_t phase;
    // The test uses full depth 64, so the applied value equals the waveform's: 0 sine, 1 square, 2
    // and 3 ramps per the table, and any type above 3 gives 0.
    std::int32_t value; // the waveform at full depth 64: a × 64 >> 6 = a
};

TEST(AutoVibrato, Waveforms) {
    const AutoVibratoCase cases[] = {
        {0, 0, 0},    {0, 32, 45},   {0, 64, 63},   {0, 128, 0}, {0, 192, -63}, {1, 0, 64},
        {1, 127, 64}, {1, 128, -64}, {1, 255, -64}, {2, 0, 0},   {2, 64, -32},  {2, 127, -64},
        {2, 128, 64}, {2, 255, 0},   {3, 0, 0},     {3, 1, 0},   {3, 64, 32},   {3, 127, 63},
        {3, 128, 64}, {3, 129, -64}, {3, 255, -1},  {4, 64, 0},  {200, 64, 0},  {255, 128, 0},
    };
    for (const AutoVibratoCase& c : cases) {
        Instrument instrument{};
        instrument.autoVibratoType = c.type;
        instrument.autoVibratoDepth = 64;
        Channel ch{};
        ch.autoVibratoPos = c.phase;
        ch.periodDelta = 1000;
        applyAutoVibrato(ch, instrument);
        EXPECT_EQ(ch.periodDelta, 1000 + c.value) << "type " << int{c.type} << " at " << c.phase;
        // The channel starts zero-initialized, so any flag set besides the frequency would fail
        // here.
        EXPECT_EQ(ch.updateFlags, FlagFrequency);
    }
}

TEST(AutoVibrato, ShallowNegativeValuesRoundDownAndThePhaseWraps) {
    Instrument instrument{};
    instrument.autoVibratoType = 3;
    instrument.autoVibratoDepth = 1;
    instrument.autoVibratoRate = 200;
    Channel ch{};
    // 1 × −1 >> 6 shifts arithmetically and rounds toward negative infinity, giving −1 where
    // division would give 0.
    ch.autoVibratoPos = 255; // -1 × 1 >> 6 is -1, not 0
    applyAutoVibrato(ch, instrument);
    EXPECT_EQ(ch.periodDelta, -1);
    // The phase wraps modulo 256: 255 + 200 = 455 gives 199, and 199 + 200 = 399 gives 143.
    EXPECT_EQ(ch.autoVibratoPos, 199);
    applyAutoVibrato(ch, instrument);
    EXPECT_EQ(ch.autoVibratoPos, 143);
}

TEST(AutoVibrato, EmptyInstrumentAddsNothingButStillRaisesTheFrequency) {
    Channel ch{};
    ch.periodDelta = -7;
    applyAutoVibrato(ch, emptyInstrument);
    EXPECT_EQ(ch.periodDelta, -7);
    EXPECT_EQ(ch.updateFlags, FlagFrequency);
}

// With sweep 4 the depth grows by a quarter of 64 per tick: 0, 16, 32, 48, then full. The
// instrument on row 2 (tick 6) restarts the sweep, while the bare note on row 3 (tick 9) lets it
// carry on to 48 and 64.
TEST(AutoVibrato, SweepGrowsFromNothingAndRestartsWithTheInstrument) {
    xmw::Module m = fixture::singlePattern(1, 8, 3);
    m.instruments[0].vibratoType = 1;
    m.instruments[0].vibratoDepth = 64;
    m.instruments[0].vibratoSweep = 4;
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
    m.patterns[0].at(2, 0) = {C4, 1, 0, 0, 0};
    m.patterns[0].at(3, 0) = {C4, 0, 0, 0, 0};
    Playback play(m);
    std::vector<std::int32_t> deltas;
    for (int k = 0; k < 12; ++k) {
        play.tick();
        deltas.push_back(Playback::channel(0).periodDelta);
    }
    EXPECT_EQ(deltas, (std::vector<std::int32_t>{0, 16, 32, 48, 64, 64, 0, 16, 32, 48, 64, 64}));
}

TEST(AutoVibrato, AddsToTheEffectsVibrato) {
    xmw::Module m = fixture::singlePattern(1, 8, 6);
    m.instruments[0].vibratoType = 1;
    m.instruments[0].vibratoDepth = 8; // 64 × 8 >> 6 = 8
    m.patterns[0].at(0, 0) = {C4, 1, 0, 4, 0x8F};
    Playback play(m);
    play.ticks(4);
    // The expectation is the effect's vibrato delta plus the auto-vibrato's 8, since both add into
    // the same periodDelta.
    EXPECT_EQ(Playback::channel(0).periodDelta, -116 + 8);
}

} // namespace
