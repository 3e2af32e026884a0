// The output ring: the 16-bit conversion, the segment bookkeeping of renderSegment, and the start
// and stop protocol with a real device and render thread (SDL's dummy driver off Windows).
#include "module_fixture.h"
#include "xm_writer.h"

#include "allocation.h"
#include "mixer.h"
#include "output.h"
#include "stream.h"
#include "tick_driver.h"
#include "voice.h"

#include "platform/render_thread.h"
#include "platform/wave_out.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

using namespace tarvolin;

namespace {

TEST(OutputConstants, FollowFromTheSampleRate) {
    // A segment is 884 frames and the ring holds 100 of them. At 4 bytes per stereo 16-bit frame,
    // that is 88400 * 4 = 353600 bytes. The ramp takes 128 frames, and its inverse is exactly
    // 1/128.
    EXPECT_EQ(segmentFrames, 884);
    EXPECT_EQ(ringFrames, 88400);
    EXPECT_EQ(segmentCount, 100);
    EXPECT_EQ(ringBytes, 353600);
    EXPECT_EQ(rampFrames, 128);
    EXPECT_EQ(inverseRampFrames, 0.0078125f);
}

// --- Conversion
// -----------------------------------------------------------------------------------

struct PcmCase {
    const char* what;
    float in;
    std::int16_t out;
};

class Pcm16 : public testing::TestWithParam<PcmCase> {};

TEST_P(Pcm16, RoundsTiesToEvenAndClamps) {
    // Both sides of a frame, so that left and right stay where they are.
    const float source[4] = {GetParam().in, -7.0f, 9.0f, GetParam().in};
    std::int16_t destination[4] = {1, 1, 1, 1};
    convertToPcm16(destination, source, 2);
    EXPECT_EQ(destination[0], GetParam().out);
    EXPECT_EQ(destination[1], -7);
    EXPECT_EQ(destination[2], 9);
    EXPECT_EQ(destination[3], GetParam().out);
}

// Ties round to the even integer: 2.5 becomes 2 and -1.5 becomes -2. Values beyond the 16-bit
// range clamp to -32768 or 32767.
INSTANTIATE_TEST_SUITE_P(Cases, Pcm16,
                         testing::Values(PcmCase{"2.5 to 2", 2.5f, 2}, PcmCase{"3.5 to 4", 3.5f, 4},
                                         PcmCase{"minus 0.5 to 0", -0.5f, 0},
                                         PcmCase{"minus 1.5 to minus 2", -1.5f, -2},
                                         PcmCase{"1.49 to 1", 1.49f, 1},
                                         PcmCase{"minus 2.51 to minus 3", -2.51f, -3},
                                         PcmCase{"32767.4 to 32767", 32767.4f, 32767},
                                         PcmCase{"32766.5 to 32766", 32766.5f, 32766},
                                         PcmCase{"32767.5 clamps", 32767.5f, 32767},
                                         PcmCase{"40000 clamps", 40000.0f, 32767},
                                         PcmCase{"minus 32768.5 clamps", -32768.5f, -32768},
                                         PcmCase{"minus 40000 clamps", -40000.0f, -32768}),
                         fixture::caseName<PcmCase>);

TEST(Pcm16, LongBuffersConvertLikeSingleSamples) {
    // Long enough for the eight-at-a-time path and a tail; every value at every position.
    const PcmCase cases[] = {{"", 2.5f, 2},         {"", 3.5f, 4},           {"", -0.5f, 0},
                             {"", -1.5f, -2},       {"", 32767.4f, 32767},   {"", 32767.5f, 32767},
                             {"", 40000.0f, 32767}, {"", -32768.5f, -32768}, {"", -1e9f, -32768},
                             {"", 0.49999997f, 0},  {"", 12345.5f, 12346},   {"", -7.5f, -8}};
    // 37 frames, 74 floats. Each of the 12 shifts rotates the pattern, so every value appears at
    // every position modulo 12.
    constexpr std::size_t count = 2 * 37;
    for (std::size_t shift = 0; shift < std::size(cases); ++shift) {
        std::vector<float> source(count);
        for (std::size_t i = 0; i < count; ++i)
            source[i] = cases[(i + shift) % std::size(cases)].in;
        // One extra element holding 99 catches any write past the last frame.
        std::vector<std::int16_t> destination(count + 1, 99);
        convertToPcm16(destination.data(), source.data(), count / 2);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(destination[i], cases[(i + shift) % std::size(cases)].out) << i;
        EXPECT_EQ(destination[count], 99);
    }
}

TEST(Pcm16, NothingForNoFramesOrNullPointers) {
    const float source[2] = {5.0f, 6.0f};
    std::int16_t destination[2] = {1, 2};
    // Zero or negative frame counts and null pointers must leave the destination untouched.
    convertToPcm16(destination, source, 0);
    convertToPcm16(destination, source, -1);
    convertToPcm16(nullptr, source, 1);
    convertToPcm16(destination, nullptr, 1);
    EXPECT_EQ(destination[0], 1);
    EXPECT_EQ(destination[1], 2);
}

// --- Segment bookkeeping
// --------------------------------------------------------------------------

TEST(SegmentPlaying, FollowsTheDevicePositionAroundTheRing) {
    // 4 bytes per frame. The segment index is the byte position divided by this, modulo
    // segmentCount: 3 rings plus 7 segments plus 5 bytes gives 7.
    const std::uint64_t segmentBytes = 4 * segmentFrames;
    EXPECT_EQ(segmentPlayingAt(0), 0);
    EXPECT_EQ(segmentPlayingAt(segmentBytes - 1), 0);
    EXPECT_EQ(segmentPlayingAt(segmentBytes), 1);
    EXPECT_EQ(segmentPlayingAt(99 * segmentBytes), 99);
    EXPECT_EQ(segmentPlayingAt(ringBytes), 0);
    EXPECT_EQ(segmentPlayingAt(3 * ringBytes + 7 * segmentBytes + 5), 7);
    // Past 2^32 bytes (6 h 46 min) the count goes on without a jump.
    const std::uint64_t beyond = (std::uint64_t{1} << 32) + segmentBytes;
    EXPECT_EQ(segmentPlayingAt(beyond), segmentPlayingAt(beyond - segmentBytes) + 1);
}

// Ticks record where they fall: voice 0 plays a long silent sample at a step of 1.0, so its
// position is the count of frames mixed so far.
std::vector<std::uint32_t> tickFrames;
// When set, the tick that makes tickFrames this long changes samplesPerTick to 100 from inside its
// own handler.
std::int32_t changeTempoAtTick = -1;

void recordTick(Module* module) {
    tickFrames.push_back(voiceTable[0].position);
    if (static_cast<std::int32_t>(tickFrames.size()) == changeTempoAtTick)
        module->samplesPerTick = 100;
}

class RenderSegment : public testing::Test {
  protected:
    // Voice 0 plays a 299990-frame zeroed sample with a forward loop at step 1, so its position
    // counts the mixed frames. Every other voice is reset with its index.
    void SetUp() override {
        for (std::int32_t i = 0; i < VoiceTableSize; ++i) {
            voiceTable[i] = Voice{};
            voiceTable[i].index = i;
            voiceTable[i].stepInteger = 1;
        }
        data.assign(300000, 0);
        sample.data = data.data();
        sample.length = 299990;
        sample.loopLength = sample.length;
        sample.loopKind = LoopForward;
        voiceTable[0].sample = &sample;
        voiceTable[0].direction = 1;
        module.tickHandler = recordTick;
        module.samplesPerTick = 882;
        tickFrames.clear();
        changeTempoAtTick = -1;
        output.ring = ring.data();
        output.mixBuffer = mix.data();
        output.playingModule = &module;
        output.renderIndex = 0;
    }
    // output is shared global state; it is cleared so a later test starts from no ring, buffer or
    // module.
    void TearDown() override { output = OutputState{}; }

    std::vector<std::int16_t> data;
    Sample sample{};
    Module module{};
    std::vector<std::int16_t> ring = std::vector<std::int16_t>(2 * ringFrames);
    std::vector<float> mix = std::vector<float>(2 * ringFrames);
};

// The first segment ticks at frames 0 and 882 and carries 882 - 2 = 880 to the next tick. The
// second segment ticks at 1764 and carries 1764 + 882 - 1768 = 878.
TEST_F(RenderSegment, TicksBeforeTheFramesThatBelongToThemAndCarriesTheRest) {
    renderSegment();
    EXPECT_EQ(tickFrames, (std::vector<std::uint32_t>{0, 882}));
    EXPECT_EQ(module.samplesToNextTick, 880);
    EXPECT_EQ(output.renderIndex, 1);
    renderSegment();
    EXPECT_EQ(tickFrames, (std::vector<std::uint32_t>{0, 882, 1764}));
    EXPECT_EQ(module.samplesToNextTick, 878);
    EXPECT_EQ(output.renderIndex, 2);
}

TEST_F(RenderSegment, TheWholeRingRunsInOrderAndWrapsTheIndex) {
    for (std::int32_t k = 0; k < segmentCount; ++k)
        renderSegment();
    EXPECT_EQ(output.renderIndex, 0);
    // 100 segments cover 88400 frames, so ticks fall at 0 through 88200. The carry is 88200 + 882
    // - 88400 = 682 and renderIndex wraps to 0.
    ASSERT_EQ(tickFrames.size(), 101u); // frames 0, 882, ..., 88200
    for (std::size_t i = 0; i < tickFrames.size(); ++i)
        EXPECT_EQ(tickFrames[i], 882 * i) << i;
    EXPECT_EQ(module.samplesToNextTick, 88200 + 882 - ringFrames);
}

TEST_F(RenderSegment, ATempoChangeSetsTheLengthOfItsOwnTick) {
    // The handler at frame 882 shortens ticks to 100, so the next tick falls at 982: 98 frames
    // into the second segment. That segment then ticks at 982, 1082 and onward through 1682, which
    // is 8 ticks.
    changeTempoAtTick = 2;
    renderSegment();
    EXPECT_EQ(tickFrames, (std::vector<std::uint32_t>{0, 882}));
    EXPECT_EQ(module.samplesToNextTick, 98);
    renderSegment();
    EXPECT_EQ(tickFrames.size(), 2u + 1u + (884 - 98) / 100);
    EXPECT_EQ(tickFrames[2], 982u);
    EXPECT_EQ(tickFrames.back(), 982u + 100 * (tickFrames.size() - 3));
}

TEST_F(RenderSegment, ConvertsItsOwnSliceIntoItsOwnPartOfTheRing) {
    std::vector<std::int16_t> ramp;
    for (std::int32_t i = 0; i < 4000; ++i)
        ramp.push_back(static_cast<std::int16_t>(i * 7 - 9000));
    std::copy(ramp.begin(), ramp.end(), data.begin());
    voiceTable[0].targetLeft = voiceTable[0].rampTargetLeft = 127;
    voiceTable[0].currentLeft = 127 * 256;
    // 0x40000000 is a quarter of 2^32, so the voice moves 1.25 source frames per output frame.
    // With the level already at its target of 127, there is no ramp.
    voiceTable[0].stepFraction = 0x40000000; // 1.25 frames per frame
    renderSegment();
    renderSegment();
    // Segment 1 is re-rendered over a ring filled with 0x5555. Only its own slice may change, and
    // it must match the mix buffer's slice converted separately.
    std::fill(ring.begin(), ring.end(), std::int16_t{0x5555});
    output.renderIndex = 1;
    renderSegment();
    std::vector<std::int16_t> expected(2 * segmentFrames);
    const std::size_t first = 2 * segmentFrames;
    convertToPcm16(expected.data(), mix.data() + first, segmentFrames);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ring.begin() + first));
    // A non-zero first value shows the ramp sample really reached the ring.
    EXPECT_NE(expected[0], 0);
    EXPECT_EQ(ring[first - 1], 0x5555);
    EXPECT_EQ(ring[first + 2 * segmentFrames], 0x5555);
}

// --- Start and stop with a device
// -----------------------------------------------------------------

thread_local bool onHostThread = false;
std::atomic<std::int32_t> hostTicks{0};
std::atomic<std::int32_t> renderTicks{0};
std::atomic<bool> slowTicks{false};
std::atomic<bool> inSlowTick{false};
std::atomic<bool> slowTickDone{false};
std::atomic<Module*> watched{nullptr};
std::atomic<std::int32_t> watchedTicks{0};

// Counts each tick by thread and by module. When slowTicks is set, the first render-thread tick
// sleeps 150 ms, so a stop can arrive mid-segment. It then plays the tick normally.
void countingTick(Module* module) {
    if (module == watched.load()) watchedTicks.fetch_add(1);
    if (onHostThread) {
        hostTicks.fetch_add(1);
    } else {
        renderTicks.fetch_add(1);
        if (slowTicks.load() && !slowTickDone.load()) {
            inSlowTick.store(true);
            platform::sleepMilliseconds(150);
            slowTickDone.store(true);
        }
    }
    handleTick(module);
}

std::vector<std::uint8_t> songBytes() {
    xmw::Module m;
    m.channels = 4;
    auto& p = m.addPattern(16);
    for (int row = 0; row < 16; row += 2)
        p.at(row, row / 2 % 4) = {static_cast<std::uint8_t>(xmw::note("C-4") + row), 1, 0, 0, 0};
    xmw::Sample s;
    for (int i = 0; i < 256; ++i)
        s.frames.push_back(static_cast<std::int16_t>((i * 37) % 200 - 100));
    s.loop = xmw::Loop::Forward;
    s.loopStart = 0;
    s.loopLength = 256;
    m.instruments.push_back(xmw::instrumentWith(s));
    return xmw::write(m);
}

// Waits, without a time limit that a loaded machine could miss, for the render thread to tick.
bool renderThreadTicks() {
    const std::int32_t before = renderTicks.load();
    // Polls for up to 2000 * 5 ms, about 10 s.
    for (int i = 0; i < 2000; ++i) {
        if (renderTicks.load() > before) return true;
        platform::sleepMilliseconds(5);
    }
    return false;
}

void expectIdle() {
    EXPECT_EQ(output.device, nullptr);
    EXPECT_EQ(output.ring, nullptr);
    EXPECT_EQ(output.mixBlock, nullptr);
    EXPECT_EQ(output.mixBuffer, nullptr);
    EXPECT_EQ(output.renderThread, nullptr);
    EXPECT_EQ(output.playingModule, nullptr);
    EXPECT_EQ(output.renderIndex, 0);
    EXPECT_TRUE(threadEnded.load());
}

void useAudioDriver(const char* driver) {
#ifdef _WIN32
    (void)driver;
#else
    // On other systems the driver is chosen through SDL's SDL_AUDIODRIVER environment variable;
    // the third argument overwrites any earlier value.
    setenv("SDL_AUDIODRIVER", driver, 1);
#endif
}

class Output : public testing::Test {
  protected:
    void SetUp() override {
        onHostThread = true;
        useAudioDriver("dummy");
        // A probe open and close first, so a machine without an audio device fails with a clear
        // message instead of inside a test.
        platform::WaveOut* probe = platform::openWaveOut();
        // SDL's dummy driver on Linux; winmm under Wine needs the sound server scripts/test starts.
        ASSERT_NE(probe, nullptr) << "no wave-out device could be opened";
        platform::closeWaveOut(probe);
        bytes = songBytes();
        first = fixture::load(bytes);
        second = fixture::load(bytes);
        ASSERT_TRUE(first && second);
        first->tickHandler = countingTick;
        second->tickHandler = countingTick;
        hostTicks = 0;
        renderTicks = 0;
        slowTicks = false;
        inSlowTick = false;
        slowTickDone = false;
        watched = nullptr;
        watchedTicks = 0;
    }
    void TearDown() override {
        Module any{};
        // stopOutput accepts a module that is not playing, so this stops whatever a failed test
        // left running.
        stopOutput(&any);
        failAllocationsAfter(-1);
        useAudioDriver("dummy");
    }

    std::vector<std::uint8_t> bytes;
    fixture::ModulePtr first;
    fixture::ModulePtr second;
};

TEST_F(Output, StopWithNothingStartedIsHarmlessAndNullIsRefused) {
    Module any{};
    EXPECT_FALSE(stopOutput(nullptr));
    EXPECT_TRUE(stopOutput(&any));
    EXPECT_TRUE(stopOutput(&any));
    expectIdle();
    EXPECT_FALSE(startOutput(nullptr));
    expectIdle();
}

TEST_F(Output, StartPreRendersTheRingThenTheRenderThreadTakesOver) {
    ASSERT_TRUE(startOutput(first.get()));
    // 100 segments from the first tick: ticks at frames 0, 882, ..., 88200.
    EXPECT_EQ(hostTicks.load(), 101);
    EXPECT_NE(output.device, nullptr);
    EXPECT_NE(output.renderThread, nullptr);
    EXPECT_EQ(output.playingModule, first.get());
    // The mix buffer must be 16-byte aligned.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(output.mixBuffer) % 16, 0u);
    EXPECT_FALSE(threadEnded.load());
    EXPECT_TRUE(renderThreadTicks());
    EXPECT_TRUE(stopOutput(first.get()));
    expectIdle();
    EXPECT_EQ(hostTicks.load(), 101);
    const std::int32_t ticks = renderTicks.load();
    // No render tick in 60 ms after the stop shows the thread really ended.
    platform::sleepMilliseconds(60);
    EXPECT_EQ(renderTicks.load(), ticks);
}

TEST_F(Output, StartWhilePlayingEndsTheOldOutputFirst) {
    watched = first.get();
    ASSERT_TRUE(startOutput(first.get()));
    ASSERT_TRUE(renderThreadTicks());
    ASSERT_TRUE(startOutput(second.get()));
    // The old thread has ended: the first module is not ticked any more.
    const std::int32_t firstTicks = watchedTicks.load();
    // Two full pre-renders of 101 ticks each; the second start stopped the first output before
    // rendering its own ring.
    EXPECT_EQ(hostTicks.load(), 202);
    EXPECT_EQ(output.playingModule, second.get());
    EXPECT_TRUE(renderThreadTicks());
    EXPECT_EQ(watchedTicks.load(), firstTicks);
    EXPECT_TRUE(stopOutput(second.get()));
    expectIdle();
}

TEST_F(Output, AHeldDeviceOutlivesTheStopsAndServesTheNextStart) {
    watched = first.get();
    ASSERT_TRUE(startOutput(first.get()));
    ASSERT_TRUE(renderThreadTicks());
    platform::WaveOut* device = output.device;
    // The held device stays open through stops of the old module. The next start reuses it and
    // ends the hold.
    holdDeviceForNextStart();
    // The replacing front end stops the old module twice: once itself, once when it frees it.
    EXPECT_TRUE(stopOutput(first.get()));
    EXPECT_TRUE(stopOutput(first.get()));
    EXPECT_EQ(output.device, device);
    EXPECT_EQ(output.ring, nullptr);
    EXPECT_EQ(output.renderThread, nullptr);
    EXPECT_EQ(output.playingModule, nullptr);
    EXPECT_TRUE(threadEnded.load());
    const std::int32_t firstTicks = watchedTicks.load();
    ASSERT_TRUE(startOutput(second.get()));
    EXPECT_EQ(output.device, device);
    EXPECT_EQ(output.playingModule, second.get());
    EXPECT_TRUE(renderThreadTicks());
    EXPECT_EQ(watchedTicks.load(), firstTicks);
    // The start ended the hold: a stop closes the device again.
    EXPECT_TRUE(stopOutput(second.get()));
    expectIdle();
}

TEST_F(Output, AHeldDeviceIsClosedWhenNoStartFollowsOrTheStartIsRefused) {
    ASSERT_TRUE(startOutput(first.get()));
    holdDeviceForNextStart();
    EXPECT_TRUE(stopOutput(first.get()));
    EXPECT_NE(output.device, nullptr);
    // Releasing closes the held device; a second release finds nothing and changes nothing.
    releaseHeldDevice();
    expectIdle();
    releaseHeldDevice();
    expectIdle();

    ASSERT_TRUE(startOutput(first.get()));
    holdDeviceForNextStart();
    EXPECT_TRUE(stopOutput(first.get()));
    // With the stream hooks cleared, the start is refused and the held device is closed as well.
    setStreamHooks(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(startOutput(second.get()));
    expectIdle();
}

TEST_F(Output, StopWaitsForTheSegmentInProgress) {
    ASSERT_TRUE(startOutput(first.get()));
    slowTicks = true;
    // Waits until the render thread is inside the 150 ms tick. stopOutput must then return only
    // after that tick has finished.
    for (int i = 0; i < 2000 && !inSlowTick.load(); ++i)
        platform::sleepMilliseconds(5);
    ASSERT_TRUE(inSlowTick.load());
    EXPECT_TRUE(stopOutput(first.get()));
    EXPECT_TRUE(slowTickDone.load());
    expectIdle();
}

TEST_F(Output, AnIncompleteStreamTableStopsTheRunningOutputAndRefusesTheStart) {
    ASSERT_TRUE(startOutput(first.get()));
    setStreamHooks(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(startOutput(second.get()));
    expectIdle();
    // Still 101: the refused start stopped the running output without pre-rendering anything.
    EXPECT_EQ(hostTicks.load(), 101);
}

TEST_F(Output, EveryFailedAllocationFailsTheStartCleanlyOrPlaysWithoutAThread) {
    bool started = false;
    // Allocation limits from 0 upward until a start succeeds. Each failed start must leave no
    // device or ring and accept a stop.
    for (std::int32_t allowed = 0; !started; ++allowed) {
        ASSERT_LT(allowed, 10);
        failAllocationsAfter(allowed);
        started = startOutput(first.get());
        failAllocationsAfter(-1);
        if (!started) {
            EXPECT_EQ(output.device, nullptr);
            EXPECT_EQ(output.ring, nullptr);
            EXPECT_TRUE(stopOutput(first.get()));
            expectIdle();
        }
    }
    EXPECT_TRUE(stopOutput(first.get()));
    expectIdle();
}

#ifndef _WIN32
TEST_F(Output, ADeviceThatCannotOpenFailsTheStartWithThePlayStateReset) {
    // The play state is reset to order 0 before the device is opened, so it stays reset even
    // though the open fails. The module also remains the playing one until stopped.
    first->orderIndex = 5;
    useAudioDriver("no-such-driver");
    EXPECT_FALSE(startOutput(first.get()));
    EXPECT_EQ(first->orderIndex, 0);
    EXPECT_EQ(output.playingModule, first.get());
    EXPECT_EQ(output.device, nullptr);
    EXPECT_EQ(output.ring, nullptr);
    EXPECT_EQ(output.renderThread, nullptr);
    EXPECT_TRUE(stopOutput(first.get()));
    expectIdle();
}
#endif

std::vector<std::int16_t> renderOfflineRing(Module* module) {
    std::vector<std::int16_t> ring(2 * static_cast<std::size_t>(ringFrames));
    // The offline start opens no device and starts no thread. The caller drives renderSegment
    // itself until renderIndex wraps, copying each segment before the ring moves on.
    if (!startOfflineOutput(module)) return {};
    EXPECT_EQ(output.device, nullptr);
    EXPECT_EQ(output.renderThread, nullptr);
    do {
        const std::size_t at = 2 * static_cast<std::size_t>(output.renderIndex) * segmentFrames;
        renderSegment();
        std::copy(output.ring + at, output.ring + at + 2 * segmentFrames, ring.data() + at);
    } while (output.renderIndex != 0);
    return ring;
}

TEST_F(Output, TheOfflineStartResetsThePlayStateEveryTime) {
    const auto once = renderOfflineRing(first.get());
    const auto again = renderOfflineRing(first.get());
    EXPECT_TRUE(stopOutput(first.get()));
    expectIdle();
    // Each offline start pre-renders 101 ticks. Identical rings with real audio show the play
    // state restarts from the beginning each time.
    EXPECT_EQ(hostTicks.load(), 202);
    ASSERT_EQ(once.size(), 2u * ringFrames);
    EXPECT_TRUE(once == again);
    EXPECT_TRUE(std::any_of(once.begin(), once.end(), [](std::int16_t x) { return x != 0; }));
}

} // namespace
