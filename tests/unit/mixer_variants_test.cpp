// The mixer's loop variants (portable, SSE2, AVX2, AVX-512: whichever this processor offers) give
// the same bits: the same voices, mixed in the same calls, leave the same buffer and the same voice
// records, whatever the loop kind, ramp, step, direction or frame count.
#include "mixer.h"
#include "module.h"
#include "output.h"
#include "repeated_loop.h"
#include "voice.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tarvolin;

namespace {

// A fixed generator, so that every variant sees the same voices and calls.
struct Lcg {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state >> 32);
    }
    std::uint32_t below(std::uint32_t bound) { return next() % bound; }
    std::int32_t between(std::int32_t low, std::int32_t high) {
        return low + static_cast<std::int32_t>(below(static_cast<std::uint32_t>(high - low + 1)));
    }
};

// Samples laid out as the loader leaves them: 8 zeroed frames after the data, the guard frame at
// the loop end.
struct Bank {
    std::vector<std::vector<std::int16_t>> data;
    std::vector<Sample> samples;
};

Bank makeBank(Lcg& lcg) {
    struct Shape {
        std::uint8_t kind;
        std::uint32_t length, loopStart, loopLength;
    };
    const Shape shapes[] = {
        {LoopForward, 2048, 512, 1536},
        {LoopForward, 700, 0, 700},
        {LoopForward, 5, 0, 1},
        {LoopForward, 40, 37, 3},
        {LoopPingPong, 1500, 375, 1125},
        {LoopPingPong, 64, 0, 64},
        {LoopPingPong, 9, 4, 2},
        {LoopPingPong, 3, 0, 1},
        {LoopNone, 6000, 0, 6000},
        {LoopNone, 37, 0, 37},
        {LoopNone, 1, 0, 1},
        {LoopNone, 0, 0, 0},
        {LoopForward, 300, 100, 0},
        {LoopForward, 120, 40, 32},
        {LoopForward, 64, 0, 64},
        {LoopForward, 70, 5, 17},
    };
    Bank bank;
    for (const Shape& shape : shapes) {
        std::vector<std::int16_t> frames(shape.length + 8, 0);
        for (std::uint32_t i = 0; i < shape.length; ++i) {
            // Full-scale extremes now and then, so that differences need all 17 bits.
            const std::uint32_t pick = lcg.below(16);
            frames[i] = pick == 0   ? std::int16_t{-32768}
                        : pick == 1 ? std::int16_t{32767}
                                    : static_cast<std::int16_t>(lcg.between(-32768, 32767));
        }
        const std::uint32_t loopEnd = shape.loopStart + shape.loopLength;
        if (shape.kind == LoopForward && shape.loopLength > 0)
            frames[loopEnd] = frames[shape.loopStart];
        if (shape.kind == LoopPingPong) frames[loopEnd] = frames[loopEnd - 1];
        bank.data.push_back(std::move(frames));
        Sample sample{};
        sample.length = shape.length;
        sample.loopStart = shape.loopStart;
        sample.loopLength = shape.loopLength;
        sample.loopKind = shape.kind;
        bank.samples.push_back(sample);
    }
    for (std::size_t i = 0; i < bank.samples.size(); ++i)
        bank.samples[i].data = bank.samples[i].length > 0 ? bank.data[i].data() : nullptr;
    return bank;
}

// Short forward loops repeated in copies of their own, as the loader prepares them.
std::vector<std::vector<std::int16_t>> repeatLoops(std::vector<Sample>& samples) {
    std::vector<std::vector<std::int16_t>> copies;
    for (Sample& sample : samples) {
        const std::uint32_t frames = repeatedLoopBufferFrames(sample);
        if (frames == 0) continue;
        copies.emplace_back(frames, std::int16_t{0});
        attachRepeatedLoop(sample, copies.back().data());
    }
    return copies;
}

// Volumes far beyond the usual 0..127 (some scenarios only: they drown the others' low bits)
// leave the range where a ramp's gains can be computed several frames at once.
bool hugeVolumes = false;

std::int32_t volume(Lcg& lcg) {
    const std::uint32_t pick = lcg.below(8);
    if (pick == 0) return 0;
    if (pick == 1) return 127;
    if (pick == 2 && hugeVolumes) return lcg.between(100000, 3000000);
    return lcg.between(1, 127);
}

// A voice somewhere in its sample, at any step up to 256 frames per frame.
void startVoice(Voice& voice, Bank& bank, Lcg& lcg) {
    Sample& sample = bank.samples[lcg.below(static_cast<std::uint32_t>(bank.samples.size()))];
    voice.sample = &sample;
    voice.position = sample.length > 0 ? lcg.below(sample.length) : 0;
    voice.fraction = lcg.next();
    const std::uint32_t pick = lcg.below(8);
    voice.stepInteger = pick == 0 ? 0 : pick == 1 ? lcg.below(256) : lcg.below(3);
    voice.stepFraction = pick == 2 ? 0 : lcg.next();
    voice.direction = sample.loopKind == LoopPingPong && lcg.below(2) == 0 ? 2 : 1;
    voice.targetLeft = volume(lcg);
    voice.targetRight = volume(lcg);
    voice.currentLeft = lcg.below(3) == 0 ? voice.targetLeft * 256 : lcg.between(0, 127 * 256);
    voice.currentRight = lcg.below(3) == 0 ? voice.targetRight * 256 : lcg.between(0, 127 * 256);
    voice.rampTargetLeft = voice.targetLeft;
    voice.rampTargetRight = voice.targetRight;
    voice.rampFramesLeft = 0;
    voice.rampStepLeft = voice.rampStepRight = 0.0f;
}

struct Outcome {
    std::vector<float> out;
    std::vector<Voice> voices;
    std::vector<std::ptrdiff_t> samples; // each voice's sample in the bank, −1 for none
    std::int32_t ended = 0;              // voices that went idle at a sample end
    std::int32_t backward = 0;           // voice records seen moving backward after a call
    std::int32_t ramping = 0;            // voice records seen inside a ramp after a call
};

// The same calls for every variant: odd and even frame counts from 1 to a whole segment, targets
// that change between calls (new ramps, ramps cut short), voices retriggered and left to end.
Outcome mixScenario(std::uint64_t seed, bool repeated = false) {
    Lcg lcg{seed};
    hugeVolumes = seed > 4;
    static Bank bank;
    static std::vector<std::vector<std::int16_t>> copies;
    bank = makeBank(lcg);
    copies.clear();
    if (repeated) copies = repeatLoops(bank.samples);
    for (std::int32_t i = 0; i < VoiceTableSize; ++i) {
        voiceTable[i] = Voice{};
        voiceTable[i].index = i;
        voiceTable[i].stepInteger = 1;
    }
    for (std::int32_t v = 0; v < PlayingVoices; ++v)
        if (lcg.below(8) != 0) startVoice(voiceTable[v], bank, lcg);

    Outcome outcome;
    std::size_t at = 0;
    for (int call = 0; call < 160; ++call) {
        const std::uint32_t pick = lcg.below(6);
        const std::int32_t frames = pick == 0   ? lcg.between(1, 9)
                                    : pick == 1 ? 884
                                                : lcg.between(1, 884);
        outcome.out.resize(at + 2 * static_cast<std::size_t>(frames));
        for (std::size_t i = at; i < outcome.out.size(); ++i)
            outcome.out[i] = lcg.below(4) == 0 ? 0.0f
                                               : static_cast<float>(lcg.between(-40000, 40000)) /
                                                     static_cast<float>(lcg.between(1, 64));
        bool playing[PlayingVoices];
        for (std::int32_t v = 0; v < PlayingVoices; ++v)
            playing[v] = voiceTable[v].sample != nullptr;
        mixVoices(outcome.out.data() + at, frames);
        at = outcome.out.size();
        for (std::int32_t v = 0; v < PlayingVoices; ++v) {
            Voice& voice = voiceTable[v];
            if (playing[v] && !voice.sample) ++outcome.ended;
            if (voice.sample && voice.direction == 2) ++outcome.backward;
            if (voice.rampFramesLeft != 0) ++outcome.ramping;
            // Between calls, as a tick would: new targets, retriggers, new pitches.
            const std::uint32_t change = lcg.below(16);
            if (change == 0 || (!voice.sample && change < 4)) {
                startVoice(voice, bank, lcg);
            } else if (change < 4) {
                voice.targetLeft = volume(lcg);
                voice.targetRight = volume(lcg);
            } else if (change == 4) {
                voice.stepFraction = lcg.next();
            }
        }
    }
    outcome.voices.assign(voiceTable, voiceTable + VoiceTableSize);
    for (const Voice& voice : outcome.voices)
        outcome.samples.push_back(voice.sample ? voice.sample - bank.samples.data() : -1);
    return outcome;
}

bool sameBits(const Voice& a, const Voice& b) {
    // Every field the mixer reads or writes but the sample, the float steps bit for bit.
    return a.position == b.position && a.fraction == b.fraction && a.direction == b.direction &&
           a.stepInteger == b.stepInteger && a.stepFraction == b.stepFraction &&
           a.targetLeft == b.targetLeft && a.targetRight == b.targetRight &&
           a.rampTargetLeft == b.rampTargetLeft && a.rampTargetRight == b.rampTargetRight &&
           a.currentLeft == b.currentLeft && a.currentRight == b.currentRight &&
           a.rampFramesLeft == b.rampFramesLeft &&
           std::memcmp(&a.rampStepLeft, &b.rampStepLeft, sizeof(float)) == 0 &&
           std::memcmp(&a.rampStepRight, &b.rampStepRight, sizeof(float)) == 0;
}

void expectSameBits(const Outcome& outcome, const Outcome& expected, const std::string& what) {
    ASSERT_EQ(outcome.out.size(), expected.out.size()) << what;
    std::size_t firstDifference = outcome.out.size();
    for (std::size_t i = 0; i < outcome.out.size() && firstDifference == outcome.out.size(); ++i)
        if (std::memcmp(&outcome.out[i], &expected.out[i], sizeof(float)) != 0) firstDifference = i;
    EXPECT_EQ(firstDifference, outcome.out.size())
        << what << ": float " << firstDifference << " is " << outcome.out[firstDifference]
        << ", not " << expected.out[firstDifference];
    EXPECT_EQ(outcome.samples, expected.samples) << what;
    for (std::int32_t v = 0; v < VoiceTableSize; ++v)
        EXPECT_TRUE(sameBits(outcome.voices[static_cast<std::size_t>(v)],
                             expected.voices[static_cast<std::size_t>(v)]))
            << what << ", voice " << v;
}

class MixerVariants : public testing::Test {
  protected:
    void TearDown() override {
        useMixVariant(chosen);
        useLoopShortcut(true);
    }
    MixVariant chosen = currentMixVariant();
};

TEST_F(MixerVariants, EveryAvailableVariantGivesThePortableBits) {
    ASSERT_TRUE(mixVariantAvailable(MixVariant::Portable));
    ASSERT_TRUE(mixVariantAvailable(currentMixVariant()));
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
    EXPECT_TRUE(mixVariantAvailable(MixVariant::Sse2));
#endif
    std::string compared;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        ASSERT_TRUE(useMixVariant(MixVariant::Portable));
        const Outcome expected = mixScenario(seed);
        // The scenario reaches what it is meant to: sound, sample ends, backward runs, ramps.
        std::size_t audible = 0;
        for (float x : expected.out)
            audible += x != 0.0f;
        EXPECT_GT(audible, expected.out.size() / 2);
        EXPECT_GT(expected.ended, 0);
        EXPECT_GT(expected.backward, 0);
        EXPECT_GT(expected.ramping, 0);

        for (const MixVariant variant : mixVariants) {
            if (variant == MixVariant::Portable || !useMixVariant(variant)) continue;
            if (seed == 1) compared += std::string(" ") + mixVariantName(variant);
            expectSameBits(mixScenario(seed), expected,
                           std::string(mixVariantName(variant)) + ", seed " + std::to_string(seed));
        }
    }
    std::printf("compared with the portable loops:%s\n", compared.c_str());
}

// Voices on forward loops take their runs through a shortcut, and short loops repeated in a copy
// let the mixer take many loop passes as one run; the bits stay those of taking every run the
// general way, in every variant.
TEST_F(MixerVariants, TheLoopShortcutAndRepeatedLoopsGiveTheSameBits) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        for (const MixVariant variant : mixVariants) {
            if (!useMixVariant(variant)) continue;
            useLoopShortcut(false);
            const Outcome expected = mixScenario(seed);
            useLoopShortcut(true);
            const std::string what =
                std::string(mixVariantName(variant)) + ", seed " + std::to_string(seed);
            expectSameBits(mixScenario(seed), expected, what + ", shortcut");
            expectSameBits(mixScenario(seed, true), expected, what + ", shortcut and copies");
        }
    }
}

// The steps and fractions that make a run end a hair short of the loop end or a frame past it
// (the run length is computed on truncated values): the runs around those wraps read frames
// outside the loop, which the repeated copy does not hold.
Outcome edgeScenario(bool repeated) {
    static std::vector<std::int16_t> data;
    static std::vector<std::vector<std::int16_t>> copies;
    static std::vector<Sample> samples;
    Lcg lcg{77};
    data.assign(80 + 8, 0);
    for (std::size_t i = 0; i < 80; ++i)
        data[i] = static_cast<std::int16_t>(lcg.between(-32768, 32767));
    samples.assign(2, Sample{});
    const std::uint32_t loopStarts[] = {16, 0};
    for (std::size_t k = 0; k < samples.size(); ++k) {
        Sample& sample = samples[k];
        sample.data = data.data();
        sample.length = 80;
        sample.loopStart = loopStarts[k];
        sample.loopLength = 24;
        sample.loopKind = LoopForward;
    }
    // Both samples share the data; their guard frames differ, so the second gets its own data.
    static std::vector<std::int16_t> second;
    second = data;
    samples[1].data = second.data();
    data[40] = data[16];
    second[24] = second[0];
    copies.clear();
    if (repeated) copies = repeatLoops(samples);

    const std::uint64_t steps[] = {(1ull << 32) + 1,   (1ull << 32) - 1,   (1ull << 31) + 1,
                                   (3ull << 31) + 1,   (1ull << 32) + 3,   (24ull << 32) + 1,
                                   (1ull << 32) + 257, (5ull << 29) - 255, (1ull << 32) + 255};
    // 2^32 + 255 from 19 + (2^32 − 5000) / 2^32 (3 + … in the loop from 0) computes 21 frames to
    // the loop end, and its frame 20 reads past it.
    const std::uint32_t fractions[] = {0,          1,          2,          3,         0x80000000,
                                       0x80000001, 0xfffffffe, 0xffffffff, 0xffffec78};
    Outcome outcome;
    std::int32_t v = 0;
    for (std::size_t k = 0; k < samples.size(); ++k)
        for (const std::uint64_t step : steps)
            for (const std::uint32_t fraction : fractions)
                for (std::uint32_t position = 0; position < 40; ++position) {
                    Voice& voice = voiceTable[v];
                    voice = Voice{};
                    voice.index = v;
                    voice.sample = &samples[k];
                    voice.position = position;
                    voice.fraction = fraction;
                    voice.stepInteger = static_cast<std::uint32_t>(step >> 32);
                    voice.stepFraction = static_cast<std::uint32_t>(step);
                    voice.direction = 1;
                    // Every third voice silent: it only moves on.
                    const std::int32_t gain = v % 3 == 0 ? 0 : 1;
                    voice.targetLeft = voice.rampTargetLeft = 64 * gain;
                    voice.targetRight = voice.rampTargetRight = 100 * gain;
                    voice.currentLeft = voice.targetLeft * 256;
                    voice.currentRight = voice.targetRight * 256;
                    if (++v < PlayingVoices) continue;
                    for (const std::int32_t frames : {884, 7, 301}) {
                        const std::size_t at = outcome.out.size();
                        outcome.out.resize(at + 2 * static_cast<std::size_t>(frames), 0.25f);
                        mixVoices(outcome.out.data() + at, frames);
                    }
                    for (std::int32_t w = 0; w < PlayingVoices; ++w)
                        outcome.voices.push_back(voiceTable[w]);
                    v = 0;
                }
    for (const Voice& voice : outcome.voices)
        outcome.samples.push_back(voice.sample ? voice.sample - samples.data() : -1);
    return outcome;
}

void expectSameEdgeBits(const Outcome& outcome, const Outcome& expected, const std::string& what) {
    ASSERT_EQ(outcome.voices.size(), expected.voices.size());
    ASSERT_EQ(outcome.out.size(), expected.out.size());
    EXPECT_EQ(
        std::memcmp(outcome.out.data(), expected.out.data(), outcome.out.size() * sizeof(float)), 0)
        << what;
    EXPECT_EQ(outcome.samples, expected.samples) << what;
    for (std::size_t i = 0; i < outcome.voices.size(); ++i)
        EXPECT_TRUE(sameBits(outcome.voices[i], expected.voices[i]))
            << what << ", voice record " << i;
}

TEST_F(MixerVariants, TheLoopShortcutKeepsTheBitsAtUnevenWraps) {
    for (const MixVariant variant : mixVariants) {
        if (!useMixVariant(variant)) continue;
        useLoopShortcut(false);
        const Outcome expected = edgeScenario(false);
        EXPECT_GT(expected.voices.size(), std::size_t{10 * PlayingVoices});
        useLoopShortcut(true);
        expectSameEdgeBits(edgeScenario(false), expected,
                           std::string(mixVariantName(variant)) + ", shortcut");
        expectSameEdgeBits(edgeScenario(true), expected,
                           std::string(mixVariantName(variant)) + ", shortcut and copies");
    }
}

TEST_F(MixerVariants, TheWidestAvailableVariantIsChosen) {
    MixVariant widest = MixVariant::Portable;
    for (const MixVariant variant : mixVariants)
        if (mixVariantAvailable(variant)) widest = variant;
    EXPECT_EQ(chosen, widest) << mixVariantName(chosen);
    EXPECT_FALSE(useMixVariant(static_cast<MixVariant>(99)));
    EXPECT_EQ(currentMixVariant(), chosen);
}

} // namespace

namespace {

// The conversion to 16 bits goes with the mixer's variant (16, 8 or 1 floats at a time).
TEST_F(MixerVariants, EveryVariantConvertsTo16BitsAlike) {
    std::vector<float> source = {0.5f,      1.5f,      2.5f,        -0.5f,    -1.5f,    -2.5f,
                                 32766.5f,  32767.0f,  32767.49f,   32767.5f, 1e9f,     -32768.0f,
                                 -32768.4f, -32768.5f, -32769.0f,   -1e9f,    0.0f,     -0.0f,
                                 1e-30f,    -1e-30f,   0.49999997f, 100.25f,  -100.75f, 7.5f};
    Lcg lcg{99};
    while (source.size() < 2 * 333) // odd frame counts leave tails for every loop width
        source.push_back(static_cast<float>(lcg.between(-40000, 40000)) / 2.0f +
                         static_cast<float>(lcg.below(4)) * 0.25f);
    const auto frames = static_cast<std::int32_t>(source.size() / 2);
    ASSERT_TRUE(useMixVariant(MixVariant::Portable));
    std::vector<std::int16_t> expected(source.size());
    convertToPcm16(expected.data(), source.data(), frames);
    EXPECT_EQ(expected[0], 0);
    EXPECT_EQ(expected[1], 2);
    EXPECT_EQ(expected[2], 2);
    EXPECT_EQ(expected[9], 32767);
    EXPECT_EQ(expected[13], -32768);
    for (const MixVariant variant : mixVariants) {
        if (variant == MixVariant::Portable || !useMixVariant(variant)) continue;
        std::vector<std::int16_t> converted(source.size());
        convertToPcm16(converted.data(), source.data(), frames);
        EXPECT_EQ(converted, expected) << mixVariantName(variant);
    }
}

} // namespace
