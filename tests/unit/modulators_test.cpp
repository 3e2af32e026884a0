// The effect modulators on a bare channel record: oscillator shapes, vibrato, tremolo, tremor,
// tone portamento, the volume column and the trigger reset's phase rules.
#include "channel.h"
#include "modulators.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tarvolin;

namespace {

// The sine shape must be symmetric in sign and mirrored within each half. The table holds the
// magnitudes for phases 0 to 16. Each p is checked at p, at -p, and at 16 + p % 16, which must
// read the table backwards. For example, phase 20 must give quarter[12] = 236.
TEST(Oscillator, SineTableAndSymmetry) {
    const std::int32_t quarter[17] = {0,   25,  49,  74,  97,  120, 142, 162, 181,
                                      197, 212, 225, 236, 244, 251, 254, 255};
    for (std::int8_t p = 0; p <= 16; ++p) {
        EXPECT_EQ(oscillatorMagnitude(Waveform::Sine, p), quarter[p]) << int{p};
        EXPECT_EQ(oscillatorMagnitude(Waveform::Sine, static_cast<std::int8_t>(-p)), quarter[p]);
        EXPECT_EQ(oscillatorMagnitude(Waveform::Sine, static_cast<std::int8_t>(16 + p % 16)),
                  quarter[16 - p % 16]);
    }
    // -32 is the bottom of the phase range and sits at the sine's zero crossing, like phase 0.
    EXPECT_EQ(oscillatorMagnitude(Waveform::Sine, -32), 0);
}

TEST(Oscillator, RampAndSquare) {
    // The ramp climbs by 8 per phase step from 0 at phase 0 to 248 at 31. It then continues from
    // 255 at -32, falling by 8 again: -31 gives 247 and -1 gives 7.
    const std::pair<std::int8_t, std::int32_t> ramp[] = {{0, 0},     {1, 8},     {31, 248},
                                                         {-32, 255}, {-31, 247}, {-1, 7}};
    for (const auto& [p, a] : ramp)
        EXPECT_EQ(oscillatorMagnitude(Waveform::Ramp, p), a) << int{p};
    // The square shape has full magnitude at every phase in -32..31.
    for (std::int8_t p = -32; p < 32; ++p)
        EXPECT_EQ(oscillatorMagnitude(Waveform::Square, p), 255);
}

TEST(Oscillator, PhaseFoldsBackIntoItsRange) {
    // Each case is {start phase, speed, expected phase}. The phase wraps within -32..31. For
    // example, 20 + 15 = 35 folds to 35 - 64 = -29, and 24 + 8 = 32 lands exactly on -32.
    const std::array<std::int32_t, 3> cases[] = {
        {31, 1, -32}, {20, 15, -29}, {-32, 15, -17}, {0, 8, 8}, {24, 8, -32}};
    for (const auto& [from, speed, to] : cases) {
        auto phase = static_cast<std::int8_t>(from);
        advancePhase(phase, static_cast<std::uint8_t>(speed));
        EXPECT_EQ(phase, to) << from << " + " << speed;
    }
}

// One vibrato input and its expected result. waveControl's low bits choose the shape; 0x34 has low
// bits 0 and still behaves as sine.
struct VibratoCase {
    std::uint8_t waveControl;
    std::uint8_t depth;
    std::int8_t phase;
    std::int32_t periodDelta;
};

TEST(Vibrato, DepthShapeAndSign) {
    // The expected deltas agree with magnitude times depth, shifted right by 7 and then multiplied
    // by 4. For example, 255 * 15 >> 7 = 29, and 29 * 4 = 116. Likewise 181 * 1 >> 7 = 1 gives 4,
    // and 97 >> 7 = 0 gives 0. A positive phase makes the delta negative, and a negative phase
    // makes it positive.
    const VibratoCase cases[] = {
        {0, 15, 16, -116}, {0, 15, -16, 116}, {0, 15, 0, 0},    {0, 15, -32, 0},
        {0, 1, 8, -4},     {0, 1, 4, 0},      {1, 8, 31, -60},  {1, 8, -1, 0},
        {1, 8, -32, 60},   {2, 15, 1, -116},  {3, 15, -1, 116}, {0x34, 15, 16, -116},
    };
    for (const VibratoCase& c : cases) {
        Channel ch{};
        ch.waveControl = c.waveControl;
        ch.vibratoDepth = c.depth;
        ch.vibratoPos = c.phase;
        // A value no case expects, so each check proves applyVibrato overwrites the delta instead
        // of adding to it.
        ch.periodDelta = 999;
        applyVibrato(ch);
        EXPECT_EQ(ch.periodDelta, c.periodDelta)
            << "wave " << int{c.waveControl} << " depth " << int{c.depth} << " at " << int{c.phase};
        EXPECT_EQ(ch.vibratoPos, c.phase) << "the caller advances the phase";
        // updateFlags starts at zero in a fresh Channel, so exactly FlagFrequency and nothing else
        // is set.
        EXPECT_EQ(ch.updateFlags, FlagFrequency);
    }
}

struct TremoloCase {
    std::uint8_t waveControl;
    std::int32_t volume;
    std::int8_t phase;
    std::int32_t volumeDelta;
};

TEST(Tremolo, StaysWithinTheVolumeRange) {
    // Bits 4-5 of waveControl choose the tremolo shape, so 0x03 is sine here. The amounts agree
    // with magnitude times depth 15 shifted right by 6: 255 gives 59, and sine at phase 1 gives 25
    // * 15 >> 6 = 5. The delta is then limited so that volume plus delta stays in 0..64. For
    // example, 40 + 59 becomes 24, and 80 is pulled down by 16.
    const TremoloCase cases[] = {
        {0x20, 40, 5, 24},  {0x20, 40, -5, -40}, {0x20, 0, 5, 59},  {0x20, 64, -5, -59},
        {0x20, 80, 5, -16}, {0x00, 0, 16, 59},   {0x30, 0, 16, 59}, {0x30, 20, 1, 5},
        {0x10, 0, 31, 58},  {0x10, 20, -1, -1},  {0x03, 20, 1, 5},
    };
    for (const TremoloCase& c : cases) {
        Channel ch{};
        ch.waveControl = c.waveControl;
        ch.tremoloDepth = 15;
        ch.tremoloSpeed = 2;
        ch.tremoloPos = c.phase;
        ch.volume = c.volume;
        applyTremolo(ch);
        EXPECT_EQ(ch.volumeDelta, c.volumeDelta)
            << "wave " << int{c.waveControl} << " volume " << c.volume << " at " << int{c.phase};
        // Unlike applyVibrato, applyTremolo advances its own phase by tremoloSpeed. The expected
        // phase is computed with the same advancePhase call.
        std::int8_t next = c.phase;
        advancePhase(next, 2);
        EXPECT_EQ(ch.tremoloPos, next);
        EXPECT_EQ(ch.updateFlags, FlagVolume);
    }
}

// With 3 on ticks and 2 off ticks, the counter cycles through 1, 2, 3, 4, 0. On counts 4 and 0 the
// channel is silenced by a delta equal to minus the volume. Otherwise the delta is left at 0.
TEST(Tremor, OnThenOffThenAgain) {
    Channel ch{};
    ch.tremorOnTicks = 3;
    ch.tremorOffTicks = 2;
    ch.volume = 50;
    std::vector<std::int32_t> deltas, counts;
    for (int k = 0; k < 7; ++k) {
        // Cleared before each call, so each recorded delta comes from that tick alone.
        ch.volumeDelta = 0;
        applyTremor(ch);
        deltas.push_back(ch.volumeDelta);
        counts.push_back(ch.tremorCount);
    }
    EXPECT_EQ(deltas, (std::vector<std::int32_t>{0, 0, 0, -50, -50, 0, 0}));
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 3, 4, 0, 1, 2}));
}

TEST(TonePortamento, NeverPassesItsTarget) {
    // The last field of each case indexes the expected list below. With speed 8, the period moves
    // 32 per tick, so 1000 becomes 1032. The next tick is clamped to 1040 instead of 1064.
    const std::array<std::int32_t, 4> cases[] = {// from, target, speed, then three ticks
                                                 {1000, 1040, 8, 0},
                                                 {1040, 1000, 8, 1},
                                                 {1000, 1000, 8, 2},
                                                 {1000, 1040, 0, 3}};
    const std::vector<std::int32_t> expected[] = {
        {1032, 1040, 1040}, {1008, 1000, 1000}, {1000, 1000, 1000}, {1000, 1000, 1000}};
    for (const auto& [from, target, speed, k] : cases) {
        Channel ch{};
        ch.period = from;
        ch.portaTarget = target;
        ch.portaSpeed = static_cast<std::uint8_t>(speed);
        std::vector<std::int32_t> periods;
        for (int t = 0; t < 3; ++t) {
            ch.updateFlags = 0;
            stepTonePortamento(ch);
            periods.push_back(ch.period);
            // FlagFrequency is set on every tick, even when the period already equals the target
            // or the speed is 0.
            EXPECT_EQ(ch.updateFlags, FlagFrequency);
        }
        EXPECT_EQ(periods, expected[k]) << from << " to " << target;
    }
}

struct VolumeColumnCase {
    std::uint8_t byte;
    std::int32_t volume, panning;
    std::uint8_t vibratoSpeed, vibratoDepth, portaSpeed;
    // The expected flag set, compared exactly. Cases without FlagNewNote show that the byte
    // cleared it.
    std::uint8_t flags; // of FlagVolume, FlagPanning, FlagNewNote, starting from FlagNewNote
};

TEST(VolumeColumn, FirstTick) {
    // Channel before: volume 30, panning 100, vibrato 1/2, portamento speed 3, notePeriod 4000.
    const VolumeColumnCase cases[] = {
        {0x00, 30, 100, 1, 2, 3, FlagNewNote},
        {0x0F, 30, 100, 1, 2, 3, FlagNewNote},
        {0x10, 0, 100, 1, 2, 3, FlagNewNote | FlagVolume},
        {0x50, 64, 100, 1, 2, 3, FlagNewNote | FlagVolume},
        {0x51, 30, 100, 1, 2, 3, FlagNewNote},
        {0x5F, 30, 100, 1, 2, 3, FlagNewNote},
        {0x64, 26, 100, 1, 2, 3, FlagNewNote | FlagVolume},
        {0x6F, 15, 100, 1, 2, 3, FlagNewNote | FlagVolume},
        {0x7F, 45, 100, 1, 2, 3, FlagNewNote | FlagVolume},
        {0x84, 26, 100, 1, 2, 3, FlagNewNote | FlagVolume},
        {0x9F, 45, 100, 1, 2, 3, FlagNewNote | FlagVolume},
        {0xA7, 30, 100, 7, 2, 3, FlagNewNote},
        {0xA0, 30, 100, 0, 2, 3, FlagNewNote},
        {0xB5, 30, 100, 1, 5, 3, FlagNewNote},
        {0xC8, 30, 128, 1, 2, 3, FlagNewNote | FlagPanning},
        {0xCF, 30, 240, 1, 2, 3, FlagNewNote | FlagPanning},
        {0xD3, 30, 97, 1, 2, 3, FlagNewNote | FlagPanning},
        {0xE3, 30, 103, 1, 2, 3, FlagNewNote | FlagPanning},
        {0xF2, 30, 100, 1, 2, 32, 0},
        {0xF0, 30, 100, 1, 2, 3, 0},
    };
    // Each case starts from the same channel, so every expected value differs from the start only
    // by what that one byte did. The byte ranges shown are these. 0x10 to 0x50 set the volume to
    // byte minus 0x10. 0x6x and 0x8x lower it by the low nibble, and 0x7x and 0x9x raise it. 0xAx
    // and 0xBx set the vibrato speed and depth, with 0 accepted. 0xCx sets panning to nibble times
    // 16. 0xDx and 0xEx move panning by the nibble. 0xFx sets the portamento target.
    for (const VolumeColumnCase& c : cases) {
        Channel ch{};
        ch.volume = 30;
        ch.panning = 100;
        ch.vibratoSpeed = 1;
        ch.vibratoDepth = 2;
        ch.portaSpeed = 3;
        ch.notePeriod = 4000;
        ch.updateFlags = FlagNewNote;
        applyVolumeColumn(ch, c.byte);
        const auto what = testing::Message() << "volume column " << std::hex << int{c.byte};
        EXPECT_EQ(ch.volume, c.volume) << what;
        EXPECT_EQ(ch.panning, c.panning) << what;
        EXPECT_EQ(ch.vibratoSpeed, c.vibratoSpeed) << what;
        EXPECT_EQ(ch.vibratoDepth, c.vibratoDepth) << what;
        EXPECT_EQ(ch.portaSpeed, c.portaSpeed) << what;
        // Only the 0xFx bytes set the target, taken from notePeriod. A non-zero nibble times 16
        // becomes the speed, as 0xF2 gives 32, while 0xF0 keeps the old speed.
        EXPECT_EQ(ch.portaTarget, c.byte >= 0xF0 ? 4000 : 0) << what;
        EXPECT_EQ(ch.updateFlags, c.flags) << what;
    }
}

TEST(TriggerReset, WaveControlDecidesWhichPhasesRestart) {
    // Each case is {waveControl, expected vibratoPos, expected tremoloPos}. Bit 0x04 keeps the
    // vibrato phase and bit 0x40 keeps the tremolo phase; without them each restarts at 0. 0x73
    // has 0x40 but not 0x04.
    const std::array<std::int32_t, 3> cases[] = {
        {0x44, 5, -7}, {0x00, 0, 0}, {0x40, 0, -7}, {0x04, 5, 0}, {0x73, 0, -7}};
    for (const auto& [waveControl, vibratoPos, tremoloPos] : cases) {
        Channel ch{};
        ch.waveControl = static_cast<std::uint8_t>(waveControl);
        ch.vibratoPos = 5;
        ch.tremoloPos = -7;
        ch.tremorCount = 3;
        ch.keyOff = 1;
        ch.fadeoutVolume = 12;
        ch.volEnvValue = 1234;
        ch.autoVibratoTicks = 9;
        // The sample's volume and panning become the channel's, as the checks below show.
        Sample s{};
        s.volume = 33;
        s.panning = 44;
        triggerReset(ch, s);
        EXPECT_EQ(ch.vibratoPos, vibratoPos) << std::hex << waveControl;
        EXPECT_EQ(ch.tremoloPos, tremoloPos) << std::hex << waveControl;
        EXPECT_EQ(ch.tremorCount, 0);
        EXPECT_EQ(ch.keyOff, 0);
        EXPECT_EQ(ch.fadeoutVolume, 65536);
        EXPECT_EQ(ch.volume, 33);
        EXPECT_EQ(ch.panning, 44);
        // Envelope outputs restart at 64 for volume and 32 for panning, while volEnvValue keeps
        // its old value.
        EXPECT_EQ(ch.volEnvOutput, 64);
        EXPECT_EQ(ch.panEnvOutput, 32);
        EXPECT_EQ(ch.volEnvValue, 1234) << "the first envelope step sets the value";
        EXPECT_EQ(ch.autoVibratoTicks, 0);
        EXPECT_EQ(ch.updateFlags, FlagVolume | FlagPanning);
    }
}

} // namespace
