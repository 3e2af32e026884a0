// The voice update: the retrigger hand-over between a channel's two voices, the final volume, the
// panning law, the volume targets, and the frequency and 32.32 step.
#include "channel.h"
#include "module.h"
#include "voice.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace tarvolin;

namespace {

// Resets every slot of voiceTable to a default Voice. It restores each slot's index to its slot
// number and sets stepInteger to 1. The fixture runs it before each test, so voice state set by
// one test never reaches the next.
void clearVoices() {
    for (std::int32_t i = 0; i < VoiceTableSize; ++i) {
        voiceTable[i] = Voice{};
        voiceTable[i].index = i;
        voiceTable[i].stepInteger = 1;
    }
}

// Builds a channel bound to voiceTable[voice] with neutral inputs that the cases then vary one at
// a time. Volume 64, volume envelope 64 and fadeout 65536 are full scale. Panning is 128 with the
// panning envelope at its neutral 32. Period 4608 is the one the linear cases turn into 8363 Hz.
// updateFlags stays 0, so each test chooses which parts of the update run.
Channel channelOn(std::int32_t voice) {
    Channel channel{};
    channel.voice = &voiceTable[voice];
    channel.volEnvOutput = 64;
    channel.panEnvOutput = 32;
    channel.fadeoutVolume = 65536;
    channel.panning = 128;
    channel.volume = 64;
    channel.period = 4608;
    return channel;
}

// Compares the listed fields one by one; a Voice field missing from this list goes unchecked in
// FlagsThatAreNotSetChangeNothing.
bool sameVoice(const Voice& a, const Voice& b) {
    return a.index == b.index && a.volume == b.volume && a.frequency == b.frequency &&
           a.panning == b.panning && a.splitVolume == b.splitVolume &&
           a.splitPanning == b.splitPanning && a.startOffset == b.startOffset &&
           a.sample == b.sample && a.targetLeft == b.targetLeft && a.targetRight == b.targetRight &&
           a.position == b.position && a.fraction == b.fraction &&
           a.stepFraction == b.stepFraction && a.stepInteger == b.stepInteger &&
           a.direction == b.direction && a.rampTargetLeft == b.rampTargetLeft &&
           a.rampTargetRight == b.rampTargetRight && a.currentLeft == b.currentLeft &&
           a.currentRight == b.currentRight && a.rampStepLeft == b.rampStepLeft &&
           a.rampStepRight == b.rampStepRight && a.rampFramesLeft == b.rampFramesLeft;
}

// Linear frequencies and a global volume of 64, the value the volume cases treat as full scale.
Module linearModule() {
    Module module{};
    module.flags = FlagLinearFrequencies;
    module.globalVolume = 64;
    return module;
}

// The sample ends exactly where the loop ends (length = loopStart + loopLength), so the loop end
// is also one past the last frame.
Sample loopedSample(std::uint32_t loopStart, std::uint32_t loopLength) {
    Sample sample{};
    sample.length = loopStart + loopLength;
    sample.loopStart = loopStart;
    sample.loopLength = loopLength;
    sample.loopKind = LoopForward;
    return sample;
}

class VoiceUpdate : public testing::Test {
  protected:
    void SetUp() override { clearVoices(); }
    Module module = linearModule();
};

// --- Final volume -------------------------------------------------------------------------------

struct VolumeCase {
    const char* what;
    // volume and volumeDelta are added together. envelope, fadeout and global are the other
    // factors, with 64, 65536 and 64 as their full scale.
    std::int32_t volume, volumeDelta, envelope, fadeout, global;
    std::int32_t expected;
};

class FinalVolume : public VoiceUpdate, public testing::WithParamInterface<VolumeCase> {};

// The same result lands in both volume and splitVolume. From the table, full scale 64·64·65536·64
// gives 127, and halving any single factor gives 63, not 64, because the product is truncated. 48
// with a delta of −16 is the half-volume case again. The last case shows that a volume above 64 is
// not clamped: 255 gives 508.
TEST_P(FinalVolume, IsTheTruncatedProductScaledTo127) {
    const VolumeCase& c = GetParam();
    Channel channel = channelOn(3);
    channel.volume = c.volume;
    channel.volumeDelta = c.volumeDelta;
    channel.volEnvOutput = c.envelope;
    channel.fadeoutVolume = c.fadeout;
    module.globalVolume = c.global;
    channel.updateFlags = FlagVolume;
    updateVoice(channel, &emptySample, module);
    EXPECT_EQ(voiceTable[3].volume, c.expected);
    EXPECT_EQ(voiceTable[3].splitVolume, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinalVolume,
    testing::Values(VolumeCase{"full scale is 127 not 128", 64, 0, 64, 65536, 64, 127},
                    VolumeCase{"half volume", 32, 0, 64, 65536, 64, 63},
                    VolumeCase{"half envelope", 64, 0, 32, 65536, 64, 63},
                    VolumeCase{"half fadeout", 64, 0, 64, 32768, 64, 63},
                    VolumeCase{"half global volume", 64, 0, 64, 65536, 32, 63},
                    VolumeCase{"tremolo delta adds to the volume", 48, -16, 64, 65536, 64, 63},
                    VolumeCase{"one step below full scale still truncates to 127", 64, 0, 64, 65535,
                               64, 127},
                    VolumeCase{"tiny products truncate to 0", 1, 0, 1, 1, 1, 0},
                    VolumeCase{"silence", 0, 0, 64, 65536, 64, 0},
                    VolumeCase{"a volume of 255 from effect C", 255, 0, 64, 65536, 64, 508}),
    fixture::caseName<VolumeCase>);

// --- Panning law and targets
// ----------------------------------------------------------------------

struct PanningCase {
    const char* what;
    // panning is the channel's 0..255 position; envelope is the panning envelope output, with 32
    // as neutral and 0 and 64 as its ends.
    std::int32_t panning, envelope;
    std::int32_t expected;
};

class PanningLaw : public VoiceUpdate, public testing::WithParamInterface<PanningCase> {};

// Both panning and splitPanning receive the result. Per the table, a neutral envelope leaves the
// panning unchanged. The centre swings over the whole range and is clamped at 255. Panning 0 and
// 255 stay put for any envelope value. 100 at the envelope top becomes 196, and 200 at the bottom
// becomes 168.
TEST_P(PanningLaw, MovesLessNearTheSides) {
    const PanningCase& c = GetParam();
    Channel channel = channelOn(0);
    channel.panning = c.panning;
    channel.panEnvOutput = c.envelope;
    channel.updateFlags = FlagPanning;
    updateVoice(channel, &emptySample, module);
    EXPECT_EQ(voiceTable[0].panning, c.expected);
    EXPECT_EQ(voiceTable[0].splitPanning, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanningLaw,
                         testing::Values(PanningCase{"centre with envelope top clamps to 255", 128,
                                                     64, 255},
                                         PanningCase{"centre with envelope bottom", 128, 0, 0},
                                         PanningCase{"centre with neutral envelope", 128, 32, 128},
                                         PanningCase{"100 with envelope top", 100, 64, 196},
                                         PanningCase{"200 with envelope bottom", 200, 0, 168},
                                         PanningCase{"60 with envelope 10", 60, 10, 38},
                                         PanningCase{"hard right is never moved", 0, 64, 0},
                                         PanningCase{"hard left is never moved", 255, 0, 255}),
                         fixture::caseName<PanningCase>);

struct TargetCase {
    const char* what;
    std::int32_t panning;
    // The expected targetLeft and targetRight for the full-scale volume of 127 that channelOn
    // gives.
    std::int32_t left, right;
};

class Targets : public VoiceUpdate, public testing::WithParamInterface<TargetCase> {};

// The cases fit left = 127 × panning / 255 and right = 127 × (255 − panning) / 255, truncated. The
// quarter case gives 127·64/255 = 31 and 127·191/255 = 95, and the centre gives 63 on both sides.
// Both halves of the test must give the same targets, whether the panning comes from this update
// or is already on the voice.
TEST_P(Targets, SplitTheFinalVolumeByPanning) {
    const TargetCase& c = GetParam();
    Channel channel = channelOn(1);
    channel.panning = c.panning;
    channel.updateFlags = FlagVolume | FlagPanning;
    updateVoice(channel, &emptySample, module);
    EXPECT_EQ(voiceTable[1].targetLeft, c.left);
    EXPECT_EQ(voiceTable[1].targetRight, c.right);

    // A volume change alone splits with the panning already on the voice.
    clearVoices();
    // clearVoices wiped the panning the first half set, so it is written back as splitPanning
    // before the volume-only update.
    voiceTable[1].splitPanning = c.panning;
    channel.updateFlags = FlagVolume;
    updateVoice(channel, &emptySample, module);
    EXPECT_EQ(voiceTable[1].targetLeft, c.left);
    EXPECT_EQ(voiceTable[1].targetRight, c.right);
}

INSTANTIATE_TEST_SUITE_P(Cases, Targets,
                         testing::Values(TargetCase{"panning 0 is all right", 0, 0, 127},
                                         TargetCase{"panning 255 is all left", 255, 127, 0},
                                         TargetCase{"centre", 128, 63, 63},
                                         TargetCase{"quarter", 64, 31, 95}),
                         fixture::caseName<TargetCase>);

// With only FlagPanning, the volume side of the split is the splitVolume already on the voice,
// here 100. Left gets 100·64/255 = 25 and right 100·191/255 = 74.
TEST_F(VoiceUpdate, PanningAloneSplitsTheVolumeAlreadyOnTheVoice) {
    Channel channel = channelOn(2);
    voiceTable[2].splitVolume = 100;
    channel.panning = 64;
    channel.updateFlags = FlagPanning;
    updateVoice(channel, &emptySample, module);
    EXPECT_EQ(voiceTable[2].targetLeft, 100 * 64 / 255);
    EXPECT_EQ(voiceTable[2].targetRight, 100 * 191 / 255);
}

// --- Frequency and step -------------------------------------------------------------------------

struct FrequencyCase {
    const char* what;
    bool linear;
    std::int32_t period, periodDelta;
    std::int32_t frequency;
    std::uint32_t stepInteger, stepFraction;
};

class Frequency : public VoiceUpdate, public testing::WithParamInterface<FrequencyCase> {};

// In the linear cases there are 768 period units per octave around 4608 = 8363 Hz, and a positive
// periodDelta raises the pitch. The Amiga cases fit 14317056 / period: 428 gives 33451, and 428 +
// 28 = 456 gives 31397, so there the delta lowers the pitch. stepFraction doubles along with the
// frequency, from 814485521 to 1628971042.
TEST_P(Frequency, GivesThe32Point32Step) {
    const FrequencyCase& c = GetParam();
    module.flags = c.linear ? FlagLinearFrequencies : 0;
    Channel channel = channelOn(4);
    channel.period = c.period;
    channel.periodDelta = c.periodDelta;
    channel.updateFlags = FlagFrequency;
    updateVoice(channel, &emptySample, module);
    EXPECT_EQ(voiceTable[4].frequency, c.frequency);
    EXPECT_EQ(voiceTable[4].stepInteger, c.stepInteger);
    EXPECT_EQ(voiceTable[4].stepFraction, c.stepFraction);
}

// 9984 lies seven octaves below 4608, so 8363 / 128 truncates to 65. Frequencies under 100 Hz,
// including negative ones, are stored as computed but stepped as 100 Hz. Period 1 caps the step at
// 255 whole frames with a fraction still below 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, Frequency,
    testing::Values(
        FrequencyCase{"linear middle C", true, 4608, 0, 8363, 0, 814485521},
        FrequencyCase{"linear an octave up", true, 3840, 0, 16726, 0, 1628971042},
        FrequencyCase{"linear an octave down", true, 5376, 0, 4181, 0, 407194064},
        FrequencyCase{"linear positive delta raises the pitch", true, 4608, 64, 8860, 0, 862889121},
        FrequencyCase{"linear below 100 Hz steps at 100 Hz", true, 9984, 0, 65, 0, 9739154},
        FrequencyCase{"amiga 428", false, 428, 0, 33451, 0, 3257844694u},
        FrequencyCase{"amiga positive delta lowers the pitch", false, 428, 28, 31397, 0,
                      3057802453u},
        FrequencyCase{"amiga 50 Hz is stored and steps at 100 Hz", false, 286341, 0, 50, 0,
                      9739154},
        FrequencyCase{"amiga negative frequency steps at 100 Hz", false, -428, 0, -33451, 0,
                      9739154},
        FrequencyCase{"steps stay below 256 frames", false, 1, 0, 14317056, 255, 4294869904u}),
    fixture::caseName<FrequencyCase>);

// 428 plus a delta of −428 is a zero period, so the voice keeps its step and frequency. Only
// FlagFrequency is removed from the channel's flags: FlagVolume stays set, and the volume part
// still runs and gives 127.
TEST_F(VoiceUpdate, ZeroPeriodKeepsTheStepAndClearsTheFlag) {
    module.flags = 0;
    Channel channel = channelOn(5);
    channel.period = 428;
    channel.periodDelta = -428;
    voiceTable[5].stepInteger = 3;
    voiceTable[5].stepFraction = 77;
    voiceTable[5].frequency = 1234;
    channel.updateFlags = FlagFrequency | FlagVolume;
    updateVoice(channel, &emptySample, module);
    EXPECT_EQ(channel.updateFlags, FlagVolume);
    EXPECT_EQ(voiceTable[5].stepInteger, 3u);
    EXPECT_EQ(voiceTable[5].stepFraction, 77u);
    EXPECT_EQ(voiceTable[5].frequency, 1234);
    EXPECT_EQ(voiceTable[5].volume, 127);
}

// With no update flags the voice stays field for field as it was, and the channel keeps its voice.
TEST_F(VoiceUpdate, FlagsThatAreNotSetChangeNothing) {
    Channel channel = channelOn(6);
    channel.updateFlags = 0;
    voiceTable[6].splitVolume = 90;
    voiceTable[6].stepFraction = 5;
    const Voice before = voiceTable[6];
    updateVoice(channel, &emptySample, module);
    EXPECT_TRUE(sameVoice(before, voiceTable[6]));
    EXPECT_EQ(channel.voice, &voiceTable[6]);
}

// --- Retrigger
// ------------------------------------------------------------------------------------

TEST_F(VoiceUpdate, RetriggerOfAnIdleVoiceReusesIt) {
    // A voice with no sample counts as idle, so a retrigger reuses it in place rather than moving
    // to its partner, voice 39. Across the retrigger tests, the partner index is 32 above (8 to
    // 40, 31 to 63).
    Sample sample = loopedSample(0, 1000);
    Channel channel = channelOn(7);
    voiceTable[7].startOffset = 300;
    voiceTable[7].position = 55;
    voiceTable[7].fraction = 99;
    voiceTable[7].direction = 2;
    voiceTable[7].currentLeft = 500;
    voiceTable[7].rampFramesLeft = 20;
    voiceTable[7].targetLeft = 40;
    voiceTable[7].stepInteger = 2;
    voiceTable[7].splitPanning = 90;
    voiceTable[39].position = 1234; // the partner is left as it was
    channel.updateFlags = FlagNewNote;
    updateVoice(channel, &sample, module);
    EXPECT_EQ(channel.voice, &voiceTable[7]);
    const Voice& v = voiceTable[7];
    EXPECT_EQ(v.sample, &sample);
    // The pending offset of 300 lies inside the 1000-frame sample, so it becomes the start
    // position and is then cleared. Fraction, direction and the current ramp levels start afresh.
    EXPECT_EQ(v.position, 300u);
    EXPECT_EQ(v.fraction, 0u);
    EXPECT_EQ(v.direction, 1);
    EXPECT_EQ(v.startOffset, 0u);
    EXPECT_EQ(v.currentLeft, 0);
    EXPECT_EQ(v.rampFramesLeft, 0);
    // Carried over: the new note ramps in from silence towards these.
    EXPECT_EQ(v.targetLeft, 40);
    EXPECT_EQ(v.stepInteger, 2u);
    EXPECT_EQ(v.splitPanning, 90);
    EXPECT_EQ(voiceTable[39].position, 1234u);
    EXPECT_EQ(voiceTable[39].sample, nullptr);
}

// Voice 8 already has a sample, so the note moves to its partner, 40. That slot gets a copy of
// voice 8 with its own index, the new sample and a fresh start. Voice 8 keeps playing its old
// sample with volumes and targets at 0, so it ramps down from its current levels.
TEST_F(VoiceUpdate, RetriggerOfASoundingVoiceHandsItToThePartnerToFade) {
    Sample old = loopedSample(10, 100);
    Sample fresh = loopedSample(0, 500);
    Channel channel = channelOn(8);
    Voice& first = voiceTable[8];
    first.sample = &old;
    first.position = 42;
    first.fraction = 7;
    first.volume = first.splitVolume = 100;
    first.targetLeft = 50;
    first.targetRight = 49;
    first.currentLeft = 50 * 256;
    first.currentRight = 49 * 256;
    first.rampFramesLeft = 30;
    first.rampStepLeft = 0.25f;
    first.stepInteger = 0;
    first.stepFraction = 12345;
    first.splitPanning = 128;
    first.startOffset = 200;
    // Voice 8 carries a pending offset of 200 and a ramp in progress; the checks below show which
    // of these stay behind and which move to voice 40.
    channel.updateFlags = FlagNewNote | FlagVolume;
    updateVoice(channel, &fresh, module);

    ASSERT_EQ(channel.voice, &voiceTable[40]);
    const Voice& fading = voiceTable[8];
    EXPECT_EQ(fading.index, 8);
    EXPECT_EQ(fading.sample, &old);
    EXPECT_EQ(fading.position, 42u);
    EXPECT_EQ(fading.fraction, 7u);
    EXPECT_EQ(fading.volume, 0);
    EXPECT_EQ(fading.splitVolume, 0);
    EXPECT_EQ(fading.targetLeft, 0);
    EXPECT_EQ(fading.targetRight, 0);
    EXPECT_EQ(fading.currentLeft, 50 * 256); // ramps down from where it is
    EXPECT_EQ(fading.rampFramesLeft, 30);
    EXPECT_EQ(fading.rampStepLeft, 0.25f);

    const Voice& live = voiceTable[40];
    EXPECT_EQ(live.index, 40);
    EXPECT_EQ(live.sample, &fresh);
    EXPECT_EQ(live.position, 200u); // the pending offset travelled with the copy
    EXPECT_EQ(live.startOffset, 0u);
    EXPECT_EQ(live.currentLeft, 0);
    EXPECT_EQ(live.currentRight, 0);
    EXPECT_EQ(live.rampFramesLeft, 0);
    // stepFraction and rampStepLeft come across with the copy; the current levels and the ramp
    // count do not.
    EXPECT_EQ(live.stepFraction, 12345u);
    EXPECT_EQ(live.rampStepLeft, 0.25f);
    // The volume step of the same update lands on the new live voice.
    EXPECT_EQ(live.volume, 127);
    EXPECT_EQ(live.targetLeft, 63);
}

// Voice 31 starts idle, so the first retrigger reuses it. From then on the live voice always has a
// sample, so each retrigger switches to the other voice of the pair 31 and 63, and both end up
// holding the sample.
TEST_F(VoiceUpdate, ThePairAlternatesOnEveryRetriggerThatFindsASound) {
    Sample sample = loopedSample(0, 100);
    Channel channel = channelOn(31);
    const std::int32_t expected[] = {31, 63, 31, 63};
    for (std::int32_t voice : expected) {
        channel.updateFlags = FlagNewNote;
        updateVoice(channel, &sample, module);
        EXPECT_EQ(channel.voice, &voiceTable[voice]);
        EXPECT_EQ(channel.voice->index, voice);
    }
    EXPECT_EQ(voiceTable[31].sample, &sample);
    EXPECT_EQ(voiceTable[63].sample, &sample);
}

// A null sample is replaced by emptySample. The pending offset of 40 is not applied, so the
// position stays at 0.
TEST_F(VoiceUpdate, RetriggerWithoutASamplePlaysTheEmptyOne) {
    Channel channel = channelOn(12);
    voiceTable[12].startOffset = 40;
    channel.updateFlags = FlagNewNote;
    updateVoice(channel, nullptr, module);
    EXPECT_EQ(voiceTable[12].sample, &emptySample);
    EXPECT_EQ(voiceTable[12].position, 0u);
}

struct OffsetCase {
    const char* what;
    std::uint32_t startOffset;
    std::uint32_t position;
};

class StartOffset : public VoiceUpdate, public testing::WithParamInterface<OffsetCase> {};

// The offset is kept only when it is below the sample's loop end, 500 here; at or past that point
// the voice starts at 0. Either way startOffset is cleared.
TEST_P(StartOffset, AppliesOnlyInsideThePlayedRegion) {
    Sample sample = loopedSample(100, 400); // loop end 500
    Channel channel = channelOn(9);
    voiceTable[9].startOffset = GetParam().startOffset;
    channel.updateFlags = FlagNewNote;
    updateVoice(channel, &sample, module);
    EXPECT_EQ(voiceTable[9].position, GetParam().position);
    EXPECT_EQ(voiceTable[9].startOffset, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartOffset,
                         testing::Values(OffsetCase{"inside", 256, 256},
                                         OffsetCase{"last frame", 499, 499},
                                         OffsetCase{"at the loop end", 500, 0},
                                         OffsetCase{"beyond", 0xFFFFFF00u, 0}),
                         fixture::caseName<OffsetCase>);

// FlagOffsetBeyondEnd rewinds a sounding voice to frame 0 with direction 1 and a cleared offset.
// Unlike a retrigger, it neither switches voices nor resets the volume ramp, so currentLeft and
// rampFramesLeft stay as they were.
TEST_F(VoiceUpdate, OffsetBeyondTheEndRewindsWithoutRetrigger) {
    Sample sample = loopedSample(0, 100);
    Channel channel = channelOn(10);
    Voice& v = voiceTable[10];
    v.sample = &sample;
    v.position = 80;
    v.fraction = 5;
    v.direction = 2;
    v.startOffset = 9;
    v.currentLeft = 3000;
    v.rampFramesLeft = 12;
    channel.updateFlags = FlagOffsetBeyondEnd;
    updateVoice(channel, &sample, module);
    EXPECT_EQ(channel.voice, &v);
    EXPECT_EQ(v.sample, &sample);
    EXPECT_EQ(v.position, 0u);
    EXPECT_EQ(v.fraction, 0u);
    EXPECT_EQ(v.direction, 1);
    EXPECT_EQ(v.startOffset, 0u);
    EXPECT_EQ(v.currentLeft, 3000);
    EXPECT_EQ(v.rampFramesLeft, 12);

    // An idle voice stays idle.
    Channel idle = channelOn(11);
    idle.updateFlags = FlagOffsetBeyondEnd;
    updateVoice(idle, &sample, module);
    // The rewind does not give a sample to a voice that has none.
    EXPECT_EQ(voiceTable[11].sample, nullptr);
}

} // namespace
