// The mixer: interpolation, volume ramps (also across calls), forward and ping-pong loops, the
// end of unlooped samples, and the bounds that keep every read inside the sample data.
#include "channel.h"
#include "mixer.h"
#include "module.h"
#include "voice.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using namespace tarvolin;

namespace {

// One half in the 32-bit step and position fraction: a fraction of 1u << 31 is half a frame, so
// quarter below is a quarter frame and setStep(v, 0, quarter) moves 0.25 frames per output frame.
constexpr std::uint32_t half = 1u << 31;
constexpr std::uint32_t quarter = 1u << 30;

// A sample laid out as the loader leaves it: 8 frames of room after the data, and the guard frame
// at the loop end. The vector is exactly that long, so ASan sees any read outside it.
struct TestSample {
    // Owns the frames plus the padding; sample.data points into this vector, which is never
    // resized after makeSample sets the pointer.
    std::vector<std::int16_t> data;
    // Kept inside the heap object so that &s->sample stays put for the voices that point at it.
    Sample sample{};
};

// Builds a sample whose guard frame sits at loopStart + loopLength; for LoopNone the loop is
// forced to cover the whole sample, so the guard is the first padding frame and stays zero.
std::unique_ptr<TestSample> makeSample(std::vector<std::int16_t> frames, std::uint8_t kind,
                                       std::uint32_t loopStart = 0, std::uint32_t loopLength = 0) {
    auto s = std::make_unique<TestSample>();
    // Taken before padding, so sample.length counts only the real frames.
    const auto length = static_cast<std::uint32_t>(frames.size());
    if (kind == LoopNone) {
        loopStart = 0;
        loopLength = length;
    }
    s->data = std::move(frames);
    // Eight zeroed frames after the data; the guard index loopEnd is at most length, so it always
    // lands inside the vector.
    s->data.resize(length + 8, 0);
    const std::uint32_t loopEnd = loopStart + loopLength;
    // A forward loop's guard repeats the loop's first frame, so interpolating past the last loop
    // frame heads toward where the wrap goes, e.g. loop 2..6 of ascending(8, 100) puts 200 at
    // frame 6.
    if (kind == LoopForward) s->data[loopEnd] = s->data[loopStart];
    // A ping-pong guard repeats the last loop frame, so interpolation at the turn stays flat, e.g.
    // 500 at frame 6 for loop 2..6.
    if (kind == LoopPingPong) s->data[loopEnd] = s->data[loopEnd - 1];
    s->sample.data = s->data.data();
    s->sample.length = length;
    s->sample.loopStart = loopStart;
    s->sample.loopLength = loopLength;
    s->sample.loopKind = kind;
    return s;
}

// Frame i is i × by, e.g. ascending(8, 100) gives 0, 100, …, 700, which makes any interpolated
// value show its position.
std::vector<std::int16_t> ascending(std::int32_t count, std::int16_t by) {
    std::vector<std::int16_t> frames;
    for (std::int32_t i = 0; i < count; ++i)
        frames.push_back(static_cast<std::int16_t>(i * by));
    return frames;
}

// The step is 32.32 fixed point: whole frames in stepInteger, the fraction in stepFraction.
void setStep(Voice& voice, std::uint32_t integer, std::uint32_t fraction) {
    voice.stepInteger = integer;
    voice.stepFraction = fraction;
}

// A voice whose last ramp has ended at these targets.
Voice& steadyVoice(std::int32_t index, Sample* sample, std::int32_t left, std::int32_t right) {
    // Setting rampTarget equal to target and current to target × 256 means the mixer sees no
    // change of target and starts no ramp.
    Voice& voice = voiceTable[index];
    voice.sample = sample;
    voice.targetLeft = voice.rampTargetLeft = left;
    voice.targetRight = voice.rampTargetRight = right;
    // The current volume is held with 8 fractional bits, so gain 255 is stored as 255 × 256.
    voice.currentLeft = left * 256;
    voice.currentRight = right * 256;
    // Direction 1 plays forward; the ping-pong cases show 2 as the backward direction.
    voice.direction = 1;
    return voice;
}

// Interleaved stereo: two floats per frame, left at even indices. The buffer starts at zero
// because mixVoices adds into it, as the hard-panning test shows.
std::vector<float> mix(std::int32_t frames) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 0.0f);
    mixVoices(out.data(), frames);
    return out;
}

// Mixes `frames` in calls of the given sizes, one after another in one buffer.
std::vector<float> mixInCalls(const std::vector<std::int32_t>& calls) {
    // Sums the call sizes so one buffer holds every call's output back to back.
    std::int32_t total = 0;
    for (std::int32_t n : calls)
        total += n;
    std::vector<float> out(2 * static_cast<std::size_t>(total), 0.0f);
    std::size_t at = 0;
    for (std::int32_t n : calls) {
        // Each call writes after the previous one, two floats per frame, and the voice table
        // carries the state from call to call.
        mixVoices(out.data() + at, n);
        at += 2 * static_cast<std::size_t>(n);
    }
    return out;
}

std::vector<float> left(const std::vector<float>& out) {
    std::vector<float> side;
    // Picks the left channel, the even floats.
    for (std::size_t i = 0; i < out.size(); i += 2)
        side.push_back(out[i]);
    return side;
}

// voiceTable is global, so each test, and each loop pass that calls SetUp again, starts from
// default voices with their own index and a step of exactly one frame.
class Mixer : public testing::Test {
  protected:
    void SetUp() override {
        for (std::int32_t i = 0; i < VoiceTableSize; ++i) {
            voiceTable[i] = Voice{};
            voiceTable[i].index = i;
            voiceTable[i].stepInteger = 1;
        }
    }
};

// --- Interpolation and gains
// ----------------------------------------------------------------------

TEST_F(Mixer, StepOneReproducesTheFramesAndGain255IsExactlyOne) {
    // Gain 255 has to map to exactly 1.0 and gain 0 to exactly 0, so each left float equals its
    // frame, including both int16 extremes.
    auto s = makeSample({100, -200, 300, 32767, -32768, 5, 6, 7}, LoopNone);
    steadyVoice(0, &s->sample, 255, 0);
    const auto out = mix(8);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(out[2 * k], static_cast<float>(s->data[k])) << k;
        EXPECT_EQ(out[2 * k + 1], 0.0f) << k;
    }
}

TEST_F(Mixer, InterpolatesLinearlyBetweenFrames) {
    auto s = makeSample({0, 1000, -1000, 0}, LoopNone);
    Voice& v = steadyVoice(0, &s->sample, 255, 255);
    // A quarter-frame step: position 1.25 lies between 1000 and -1000, giving 1000 + 0.25 ×
    // (-2000) = 500, the sixth value expected.
    setStep(v, 0, quarter);
    const auto out = left(mix(9));
    const std::vector<float> expected{0, 250, 500, 750, 1000, 500, 0, -500, -1000};
    EXPECT_EQ(out, expected);
}

TEST_F(Mixer, HardPanningLeavesTheOtherSideUntouched) {
    auto s = makeSample(ascending(64, 300), LoopForward, 0, 64);
    // Left gain 0 with an uneven step and a loop over all 64 frames; the buffer is prefilled with
    // 0.5 so any write to the left side would show.
    Voice& v = steadyVoice(0, &s->sample, 0, 127);
    setStep(v, 1, 0x12345678);
    std::vector<float> out(200, 0.5f);
    mixVoices(out.data(), 100);
    for (std::size_t k = 0; k < 100; ++k)
        EXPECT_EQ(out[2 * k], 0.5f) << k;
}

TEST_F(Mixer, OddLastFrameWithoutARampUsesTheCurrentVolume) {
    // A ramp cut short can leave the current volume a fraction off its target; without a new ramp
    // frames go in pairs at the target gain and a lone last frame at the current gain.
    auto s = makeSample(std::vector<std::int16_t>(32, 1000), LoopForward, 0, 32);
    Voice& v = steadyVoice(0, &s->sample, 100, 0);
    // 128 in the low 8 bits puts the current volume at 100.5 while the target stays 100.
    v.currentLeft = 100 * 256 + 128;
    const auto out = left(mix(3));
    // Gains are a volume times the float 1/255, worked in double here to match the expected
    // rounding.
    const float target = static_cast<float>(100 * static_cast<double>(1.0f / 255.0f));
    const float current = static_cast<float>(100.5 * static_cast<double>(1.0f / 255.0f));
    EXPECT_EQ(out[0], static_cast<float>(1000.0 * target));
    EXPECT_EQ(out[1], static_cast<float>(1000.0 * target));
    EXPECT_EQ(out[2], static_cast<float>(1000.0 * current));
    EXPECT_NE(out[1], out[2]);
    // No new ramp starts, since target and ramp target agree.
    EXPECT_EQ(v.rampFramesLeft, 0);
}

TEST_F(Mixer, NothingForZeroOrNegativeFramesAndOnlyVoicesBelow64) {
    auto s = makeSample(std::vector<std::int16_t>(16, 1000), LoopForward, 0, 16);
    // Voice 64 is given a sample; the zero output and its unmoved position show it is never mixed.
    steadyVoice(64, &s->sample, 127, 127);
    Voice& v = steadyVoice(3, &s->sample, 127, 127);
    std::vector<float> out(8, 0.0f);
    // Zero and negative counts must write nothing and leave every position untouched.
    mixVoices(out.data(), 0);
    mixVoices(out.data(), -4);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    EXPECT_EQ(v.position, 0u);
    // With voice 3 silenced the four frames must stay zero, so voice 64 adds nothing either.
    v.sample = nullptr;
    EXPECT_EQ(mix(4), std::vector<float>(8, 0.0f));
    EXPECT_EQ(voiceTable[64].position, 0u);
}

// --- Volume ramps --------------------------------------------------------------------------------

// From silence to gain 1: the ramp step is exactly 1/128, so frame k plays k/128 of the sample.
std::vector<float> rampUpExpected(std::int32_t frames) {
    // The ramp adds 1/128 each frame, so frame 64 plays 500 and from frame 128 on the full 1000.
    std::vector<float> expected;
    for (std::int32_t k = 0; k < frames; ++k)
        expected.push_back(1000.0f * static_cast<float>(std::min(k, 128)) / 128.0f);
    return expected;
}

TEST_F(Mixer, ATargetChangeRampsOver128Frames) {
    auto s = makeSample(std::vector<std::int16_t>(1000, 1000), LoopForward, 0, 1000);
    Voice& v = steadyVoice(0, &s->sample, 0, 0);
    // Only targetLeft changes, so only the left side ramps; the right target stays 0 and its
    // output stays zero.
    v.targetLeft = 255;
    const auto out = mix(300);
    EXPECT_EQ(left(out), rampUpExpected(300));
    for (std::size_t k = 0; k < 300; ++k)
        EXPECT_EQ(out[2 * k + 1], 0.0f);
    EXPECT_EQ(v.rampFramesLeft, 0);
    // After the 128 frames the volume lands exactly on the target and the step is cleared.
    EXPECT_EQ(v.currentLeft, 255 * 256);
    EXPECT_EQ(v.rampStepLeft, 0.0f);
    EXPECT_EQ(v.rampTargetLeft, 255);
}

// The current volume is kept in 24.8 between calls: a ramp that goes on in the next call starts
// from that rounded value, with the same step and the frames it has left.
float gainAfterFiftyFrames() {
    // 25500 / 256 is 99.609375 volume units, that is 50/128 of gain 1, scaled by the float 1/255
    // as the mixer does.
    return static_cast<float>(25500 / 256.0 * static_cast<double>(1.0f / 255.0f));
}

TEST_F(Mixer, ARampContinuesAcrossCalls) {
    auto s = makeSample(std::vector<std::int16_t>(1000, 1000), LoopForward, 0, 1000);
    Voice& v = steadyVoice(0, &s->sample, 0, 0);
    v.targetLeft = 255;
    const auto out = left(mixInCalls({50}));
    EXPECT_EQ(out, rampUpExpected(50));
    // 128 − 50 = 78 ramp frames remain for the next call.
    EXPECT_EQ(v.rampFramesLeft, 78);
    EXPECT_EQ(v.currentLeft, 25500); // 50/128 of 255 × 256
    EXPECT_EQ(v.rampStepLeft, 1.0f / 128.0f);

    const auto rest = left(mixInCalls({250}));
    // The second call resumes from the stored 24.8 volume and keeps adding 1/128 for the 78 frames
    // left.
    double gain = gainAfterFiftyFrames();
    for (std::size_t k = 0; k < 78; ++k, gain += 1.0 / 128.0)
        EXPECT_EQ(rest[k], static_cast<float>(1000.0 * gain)) << k;
    for (std::size_t k = 78; k < 250; ++k)
        EXPECT_EQ(rest[k], 1000.0f) << k;
    EXPECT_EQ(v.rampFramesLeft, 0);
    EXPECT_EQ(v.currentLeft, 255 * 256);
}

TEST_F(Mixer, ANewTargetRestartsAFullRampFromTheCurrentVolume) {
    auto s = makeSample(std::vector<std::int16_t>(1000, 1000), LoopForward, 0, 1000);
    Voice& v = steadyVoice(0, &s->sample, 0, 0);
    v.targetLeft = 255;
    mix(50);
    // A new target mid-ramp starts a fresh 128-frame ramp down from about 50/128, not the rest of
    // the old one.
    v.targetLeft = 0;
    const auto out = left(mix(200));
    EXPECT_EQ(v.rampTargetLeft, 0);
    EXPECT_EQ(out[0], static_cast<float>(1000.0 * gainAfterFiftyFrames()));
    // Frame 127 is the last ramp frame, still above zero and falling; from frame 128 on the voice
    // is silent.
    EXPECT_GT(out[127], 0.0f);
    EXPECT_LT(out[127], out[126]);
    for (std::size_t k = 128; k < 200; ++k)
        EXPECT_EQ(out[k], 0.0f) << k;
    EXPECT_EQ(v.currentLeft, 0);
    EXPECT_EQ(v.rampFramesLeft, 0);
}

TEST_F(Mixer, ARetriggerFadesTheOldNoteOutWhileTheNewOneFadesIn) {
    auto s = makeSample(std::vector<std::int16_t>(4000, 1000), LoopForward, 0, 4000);
    Module module{};
    module.flags = FlagLinearFrequencies;
    module.globalVolume = 64;
    Channel channel{};
    channel.voice = &voiceTable[2];
    channel.volume = 64;
    channel.volEnvOutput = 64;
    channel.fadeoutVolume = 65536;
    channel.panning = 255;
    channel.panEnvOutput = 32;
    channel.updateFlags = FlagNewNote | FlagVolume | FlagPanning;
    // Starts the note on voice 2 with the channel's volume and panning; the 500 frames let its
    // ramp finish.
    updateVoice(channel, &s->sample, module);
    mix(500); // the first note has ramped in
    ASSERT_EQ(voiceTable[2].currentLeft, 127 * 256);

    channel.updateFlags = FlagNewNote | FlagVolume;
    // A second new note on the same channel: the test expects the channel to move to voice 34
    // while voice 2 fades.
    updateVoice(channel, &s->sample, module);
    ASSERT_EQ(channel.voice, &voiceTable[34]);
    const auto out = left(mix(300));
    // The old voice ramping down and the new one ramping up sum to the steady level within 1e-3 on
    // every frame.
    const double full = 1000.0 * static_cast<double>(static_cast<float>(127.0 / 255.0));
    for (std::size_t k = 0; k < 300; ++k)
        EXPECT_NEAR(out[k], full, 1e-3) << k;
    EXPECT_EQ(voiceTable[2].currentLeft, 0);
    EXPECT_EQ(voiceTable[2].rampFramesLeft, 0);
    EXPECT_EQ(voiceTable[34].currentLeft, 127 * 256);
    // The faded voice keeps its sample and goes on moving, silently.
    EXPECT_EQ(voiceTable[2].sample, &s->sample);
    // The faded voice advanced through both calls, 500 + 300 frames at step one.
    EXPECT_EQ(voiceTable[2].position, 500u + 300u);
    EXPECT_EQ(voiceTable[34].position, 300u);
}

TEST_F(Mixer, ASilentVoiceMovesExactlyLikeAnAudibleOne) {
    // An odd step loses one unit per frame to the cleared low bit; the silent path must match.
    struct Kind {
        std::uint8_t kind;
        std::int32_t direction;
    };
    for (const Kind kind :
         {Kind{LoopForward, 1}, Kind{LoopPingPong, 1}, Kind{LoopPingPong, 2}, Kind{LoopNone, 1}}) {
        // Resets the table for each loop kind, since the fixture ran SetUp only once.
        SetUp();
        // Loop 300..4400 inside 5000 frames, starting at 3000, so the voices reach the loop end
        // and, for ping-pong, turn.
        auto s = makeSample(ascending(5000, 3), kind.kind, 300, 4100);
        Voice& audible = steadyVoice(0, &s->sample, 100, 20);
        Voice& silent = steadyVoice(1, &s->sample, 0, 0);
        for (Voice* v : {&audible, &silent}) {
            // About 1.618 frames per frame; the fraction's low bit is set, as the comment above
            // needs.
            setStep(*v, 1, 0x9E3779B9u);
            v->position = 3000;
            v->direction = kind.direction;
        }
        for (std::int32_t call = 0; call < 12; ++call) {
            // Call sizes alternate 331 and 884 so both voices cross call boundaries at many
            // positions.
            mix(call % 2 ? 884 : 331);
            ASSERT_EQ(audible.position, silent.position) << int(kind.kind) << " call " << call;
            ASSERT_EQ(audible.fraction, silent.fraction);
            ASSERT_EQ(audible.direction, silent.direction);
            ASSERT_EQ(audible.sample, silent.sample);
        }
    }
}

// --- Loops and sample ends
// ------------------------------------------------------------------------

TEST_F(Mixer, AnUnloopedSampleEndsOnItsZeroGuardAndTheVoiceGoesIdle) {
    auto s = makeSample({1000, 1000, 1000, 1000}, LoopNone);
    Voice& v = steadyVoice(0, &s->sample, 255, 0);
    // Step 0.75: positions 0, 0.75, …, 3.0 play 1000, position 3.75 interpolates toward the zero
    // guard for 250, and position 4.5 passes the end, so the voice goes idle and the rest is zero.
    setStep(v, 0, 3 * quarter);
    const auto out = left(mix(10));
    const std::vector<float> expected{1000, 1000, 1000, 1000, 1000, 250, 0, 0, 0, 0};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(v.sample, nullptr);
    EXPECT_EQ(v.position, 0u);
    EXPECT_EQ(v.fraction, 0u);
}

TEST_F(Mixer, ASampleWithoutFramesMixesNothingAndGoesIdle) {
    // A sample with loop fields but no data and length 0.
    auto truncated = std::make_unique<Sample>();
    truncated->loopKind = LoopForward; // data cut off by the end of the file: loop but no frames
    truncated->loopStart = 5;
    truncated->loopLength = 10;
    for (Sample* sample : {&emptySample, truncated.get()}) {
        Voice& v = steadyVoice(0, sample, 0, 0);
        // A ramp toward 127 is requested, yet nothing is heard since there are no frames.
        v.targetLeft = 127;
        EXPECT_EQ(mix(16), std::vector<float>(32, 0.0f));
        EXPECT_EQ(v.sample, nullptr);
        EXPECT_EQ(v.position, 0u);
    }
}

TEST_F(Mixer, AForwardLoopWrapsWithoutAGap) {
    auto s = makeSample(ascending(8, 100), LoopForward, 2, 4);
    steadyVoice(0, &s->sample, 255, 0);
    // Loop 2..6: frames 0 to 5 play once, then 200, 300, 400, 500 repeat with no gap at the wrap.
    const std::vector<float> expected{0,   100, 200, 300, 400, 500, 200,
                                      300, 400, 500, 200, 300, 400, 500};
    EXPECT_EQ(left(mix(14)), expected);
    SetUp();
    steadyVoice(0, &s->sample, 255, 0);
    // The same wraps split over calls of 3, 5 and 6 frames must give the same floats.
    EXPECT_EQ(left(mixInCalls({3, 5, 6})), expected);
}

TEST_F(Mixer, AForwardLoopContinuesByTheOvershoot) {
    auto s = makeSample(ascending(8, 100), LoopForward, 2, 4);
    Voice& v = steadyVoice(0, &s->sample, 255, 0);
    setStep(v, 0, half);
    v.position = 5;
    v.fraction = 3 * quarter;
    // Interpolates towards the guard frame, a copy of the loop's first frame.
    EXPECT_EQ(left(mix(1))[0], 275.0f);
    EXPECT_EQ(v.position, 2u);
    EXPECT_EQ(v.fraction, quarter);
}

struct ReflectionCase {
    const char* what;
    std::uint32_t position, fraction;
    std::int32_t direction;
    std::uint32_t stepInteger, stepFraction;
    // Expected left value, at gain 1, of the single frame mixed before the step.
    float value; // the one frame mixed
    std::uint32_t endPosition, endFraction;
    std::int32_t endDirection;
};

class PingPong : public Mixer, public testing::WithParamInterface<ReflectionCase> {};

TEST_P(PingPong, ReflectsOneUnitInsideTheMirror) {
    const ReflectionCase& c = GetParam();
    // Guard frame 6 repeats frame 5 (500). Each case turns at a loop bound: 6.25 forward comes
    // back to 5.75, and one fraction unit less, with direction 2; 1.75 backward comes back to 2.25
    // less one unit, direction 1.
    auto s = makeSample(ascending(8, 100), LoopPingPong, 2, 4); // loop 2..6, guard 500
    Voice& v = steadyVoice(0, &s->sample, 255, 0);
    v.position = c.position;
    v.fraction = c.fraction;
    v.direction = c.direction;
    setStep(v, c.stepInteger, c.stepFraction);
    EXPECT_EQ(left(mix(1))[0], c.value);
    EXPECT_EQ(v.position, c.endPosition);
    EXPECT_EQ(v.fraction, c.endFraction);
    EXPECT_EQ(v.direction, c.endDirection);
}

INSTANTIATE_TEST_SUITE_P(Cases, PingPong,
                         testing::Values(ReflectionCase{"end plus a quarter", 5, 3 * quarter, 1, 0,
                                                        half, 500, 5, 3 * quarter - 1, 2},
                                         ReflectionCase{"start minus a quarter", 2, quarter, 2, 0,
                                                        half, 225, 2, quarter - 1, 1},
                                         ReflectionCase{"reaching the end exactly", 5, 0, 1, 1, 0,
                                                        500, 5, 0xFFFFFFFFu, 2},
                                         ReflectionCase{"past the start by a little", 3, 0, 2, 1,
                                                        half, 300, 2, half - 1, 1}),
                         fixture::caseName<ReflectionCase>);

TEST_F(Mixer, PingPongOvershootsLongerThanTheLoopAlternateUntilInside) {
    // A one-frame loop with a step of 3.25, so one step overshoots by more than the loop's length
    // and is mirrored at both bounds in turn.
    auto s = makeSample(ascending(8, 100), LoopPingPong, 2, 1); // loop 2..3
    Voice& v = steadyVoice(0, &s->sample, 255, 0);
    setStep(v, 3, quarter);
    v.position = 2;
    v.fraction = half;
    mix(1); // 5.75 → 0.25 − ε → 3.75 → 2.25 − ε
    EXPECT_EQ(v.position, 2u);
    EXPECT_EQ(v.fraction, quarter - 1);
    EXPECT_EQ(v.direction, 2);

    v.position = 2;
    v.fraction = half;
    v.direction = 2;
    mix(1); // −0.75 → 4.75 − ε → 1.25 → 2.75 − ε
    EXPECT_EQ(v.position, 2u);
    EXPECT_EQ(v.fraction, 3 * quarter - 1);
    EXPECT_EQ(v.direction, 1);
}

// --- Bounds
// ---------------------------------------------------------------------------------------

// Every step from 100 Hz up to the fastest one, on loops that start at frame 0 and so leave no
// frame below them: the position stays inside the loop, and (under ASan) no read leaves the data.
TEST_F(Mixer, LoopsAtFrameZeroNeverReadOutsideTheData) {
    for (std::uint8_t kind : {LoopForward, LoopPingPong}) {
        for (std::uint32_t loopLength : {1u, 2u, 3u, 7u, 64u}) {
            auto s = makeSample(ascending(static_cast<std::int32_t>(loopLength) + 3, 1000), kind, 0,
                                loopLength);
            // Multiplies the rate by 1.0137 each pass, up to 256 output-rate multiples, that is a
            // step of 256 frames per frame.
            for (double hertz = 100; hertz < 256.0 * 44100; hertz *= 1.0137) {
                SetUp();
                Voice& v = steadyVoice(0, &s->sample, 127, 127);
                // Rate over 44100 in 32.32 fixed point: 44100 Hz gives exactly 2^32, integer 1 and
                // fraction 0.
                const auto step = static_cast<std::uint64_t>(hertz / 44100 * 4294967296.0);
                setStep(v, static_cast<std::uint32_t>(step >> 32),
                        static_cast<std::uint32_t>(step));
                for (std::int32_t frames : {884, 1, 317}) {
                    mix(frames);
                    ASSERT_EQ(v.sample, &s->sample);
                    // The loop starts at 0, so the loop length is also the highest position
                    // allowed.
                    ASSERT_LE(v.position, loopLength) << hertz;
                    ASSERT_TRUE(v.direction == 1 || v.direction == 2);
                }
            }
        }
    }
}

TEST_F(Mixer, AZeroStepNeitherDividesByZeroNorLeavesTheData) {
    for (std::uint8_t kind : {LoopForward, LoopPingPong, LoopNone}) {
        for (std::uint32_t loopStart : {0u, 3u}) {
            SetUp();
            // For LoopNone makeSample resets the loop to 0..12, so the bound checked is the sample
            // end.
            auto s = makeSample(ascending(12, 1000), kind, loopStart, 6);
            Voice& v = steadyVoice(0, &s->sample, 127, 127);
            setStep(v, 0, 0);
            v.position = 4;
            // Stops early if the voice goes idle; otherwise fifty calls with no movement at all.
            for (std::int32_t call = 0; call < 50 && v.sample; ++call) {
                const auto out = mix(884);
                ASSERT_LE(v.position, s->sample.loopStart + s->sample.loopLength);
                for (float x : out)
                    ASSERT_TRUE(std::isfinite(x));
            }
        }
    }
}

TEST_F(Mixer, APositionPastTheEndIsNotMixedBeyondTheData) {
    auto s = makeSample(ascending(16, 100), LoopForward, 2, 4);
    Voice& v = steadyVoice(0, &s->sample, 127, 127);
    v.position = 40; // beyond the sample: only a corrupt voice gets here
    mix(884);
    // The corrupt position ends inside loop 2..6.
    EXPECT_LE(v.position, 6u);
    EXPECT_GE(v.position, 2u);
}

} // namespace
