// Renders every image with our engine and both peer players and checks what a listener would: it
// plays through every order, every channel sounds, nothing clips, the loudness sits with the rest
// of the bank, the stereo field is used, the engine takes as long as libopenmpt, and libxmp
// agrees that it loads and plays.
#include "images.h"
#include "render_meter.h"
#include "xm_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Loudness of every image, measured at the engine's level (see render_meter.h).
constexpr double targetLufs = -18.0;
constexpr double lufsTolerance = 1.5;
constexpr double peakLimitDb = -1.0;
constexpr double maxSeconds = 600;

class ImageRender : public testing::TestWithParam<int> {};

TEST_P(ImageRender, OpenmptPlaysEveryOrderAndChannelWithinLevels) {
    const auto bytes = images::read(GetParam());
    const walk::Module m = walk::read(bytes);
    const meter::Render r = meter::renderOpenmpt(bytes, meter::engineGainDb, maxSeconds);
    ASSERT_TRUE(r.loaded) << r.log;
    RecordProperty("libopenmpt_log", r.log); // the cut images load without a word, so far
    EXPECT_GT(r.seconds, 30.0);
    EXPECT_LT(r.seconds, maxSeconds);
    for (int o = 0; o < m.songLength; ++o)
        EXPECT_TRUE(r.orders.count(o)) << "order " << o << " never plays";
    ASSERT_EQ(r.channelLevel.size(), static_cast<std::size_t>(m.channels));
    for (int c = 0; c < m.channels; ++c)
        EXPECT_GT(r.channelLevel[static_cast<std::size_t>(c)], 0.02) << "channel " << c;
    EXPECT_LE(meter::toDb(r.peak), peakLimitDb);
    EXPECT_NEAR(r.loudness, targetLufs, lufsTolerance);
    EXPECT_GT(r.sideToMid, -30.0) << "no stereo placement";
}

TEST_P(ImageRender, EnginePlaysEveryOrderAndChannelWithinLevels) {
    const auto bytes = images::read(GetParam());
    const walk::Module m = walk::read(bytes);
    const meter::Render r = meter::renderEngine(bytes, maxSeconds);
    ASSERT_TRUE(r.loaded);
    for (int o = 0; o < m.songLength; ++o)
        EXPECT_TRUE(r.orders.count(o)) << "order " << o << " never plays";
    ASSERT_EQ(r.channelLevel.size(), static_cast<std::size_t>(m.channels));
    for (int c = 0; c < m.channels; ++c)
        EXPECT_GT(r.channelLevel[static_cast<std::size_t>(c)], 0.02) << "channel " << c;
    EXPECT_LE(meter::toDb(r.peak), peakLimitDb);
    EXPECT_NEAR(r.loudness, targetLufs, lufsTolerance);
    EXPECT_GT(r.sideToMid, -30.0) << "no stereo placement";
    // The song takes as long as in libopenmpt: nothing in it leans on a player's quirks.
    const meter::Render peer = meter::renderOpenmpt(bytes, meter::engineGainDb, maxSeconds);
    EXPECT_NEAR(r.seconds, peer.seconds, 0.5);
}

TEST_P(ImageRender, XmpLoadsAndPlaysEveryOrder) {
    const auto bytes = images::read(GetParam());
    const walk::Module m = walk::read(bytes);
    const meter::Render r = meter::renderXmp(bytes, maxSeconds);
    ASSERT_TRUE(r.loaded) << r.log;
    EXPECT_GT(r.seconds, 30.0);
    EXPECT_GT(r.loudness, targetLufs - 12.0);
    for (int o = 0; o < m.songLength; ++o)
        EXPECT_TRUE(r.orders.count(o)) << "order " << o << " never plays";
}

std::string imageName(const testing::TestParamInfo<int>& param) {
    return param.param ? "image" + std::to_string(param.param) : std::string("java");
}

INSTANTIATE_TEST_SUITE_P(Bank, ImageRender, testing::Range(0, 28), imageName);

TEST(LoudnessMeter, ReadsASineAsTheStandardSays) {
    // A 997 Hz sine at −20 dBFS in both channels measures −20.0 LUFS (−23.0 in one channel).
    std::vector<float> stereo;
    for (int k = 0; k < 44100 * 5; ++k) {
        const auto v = static_cast<float>(0.1 * std::sin(2 * M_PI * 997.0 * k / 44100.0));
        stereo.push_back(v);
        stereo.push_back(v);
    }
    EXPECT_NEAR(meter::integratedLoudness(stereo, 44100), -20.0, 0.05);
    // Silence as long again is gated out: only the blocks across the edge move the reading.
    stereo.resize(stereo.size() * 2, 0.0f);
    EXPECT_NEAR(meter::integratedLoudness(stereo, 44100), -20.0, 0.2);
}

} // namespace
