// One pass of every song-bank image and of the song-end fixtures, against libopenmpt's duration
// of the same bytes. Both follow the same rows for these songs. At 125 BPM (every fixture, most
// images) a tick is exactly 882 frames for both and the lengths agree to the millisecond. At other
// tempos the two count time differently: the engine's tick drops the fraction of a frame
// (110250 / bpm, truncated), and libopenmpt's duration estimate rounds each row to whole
// milliseconds (image 2 at 127 BPM: 1024 rows of 118.1 ms, estimated 1024 × 118 ms = 120.832 s,
// where the engine's ticks give 120.930 s). Those images agree to a tenth of a percent.
#include "images.h"
#include "module_fixture.h"
#include "song_end_cases.h"

#include "song_end.h"

#include <libopenmpt/libopenmpt.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

constexpr std::int64_t limitFrames = std::int64_t{3600} * 44100;

double openmptSeconds(const std::vector<std::uint8_t>& bytes) {
    std::ostringstream log;
    openmpt::module mod(bytes, log);
    return mod.get_duration_seconds();
}

struct Measured {
    double seconds;
    bool whole; // 125 BPM from the start: ticks of exactly 882 frames
};

Measured engineSeconds(const std::vector<std::uint8_t>& bytes) {
    fixture::ModulePtr module = fixture::load(bytes);
    if (!module) return {-1, false};
    const bool whole = module->defaultBpm == 125;
    const tarvolin::SongLength length = tarvolin::measureSongLength(module.get(), limitFrames);
    if (length.kind != tarvolin::SongLengthKind::Ended) return {-1, false};
    return {static_cast<double>(length.frames) / 44100.0, whole};
}

class ImageDuration : public testing::TestWithParam<int> {};

TEST_P(ImageDuration, OnePassLastsAsLongAsInLibopenmpt) {
    const auto bytes = images::read(GetParam());
    const Measured engine = engineSeconds(bytes);
    ASSERT_GT(engine.seconds, 0) << "no end found";
    const double peer = openmptSeconds(bytes);
    RecordProperty("engine_seconds", std::to_string(engine.seconds));
    RecordProperty("libopenmpt_seconds", std::to_string(peer));
    // Image 5 slows down from 125 BPM near its end: a few rounded rows, a millisecond apart.
    if (engine.whole)
        EXPECT_NEAR(engine.seconds, peer, 0.005);
    else
        EXPECT_NEAR(engine.seconds, peer, 0.001 * peer);
}

std::string imageName(const testing::TestParamInfo<int>& param) {
    return param.param ? "image" + std::to_string(param.param) : std::string("java");
}

INSTANTIATE_TEST_SUITE_P(Bank, ImageDuration, testing::Range(0, 28), imageName);

class FixtureDuration : public testing::TestWithParam<fixture::SongEndCase> {};

TEST_P(FixtureDuration, OnePassLastsAsLongAsInLibopenmpt) {
    const auto bytes = xmw::write(GetParam().module);
    const Measured engine = engineSeconds(bytes);
    ASSERT_GT(engine.seconds, 0) << "no end found";
    // Every fixture tick is a whole number of frames: the two must agree to the millisecond.
    EXPECT_NEAR(engine.seconds, openmptSeconds(bytes), 0.001);
    EXPECT_EQ(std::llround(engine.seconds * 44100.0), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Songs, FixtureDuration, testing::ValuesIn(fixture::songEndCases()),
                         [](const testing::TestParamInfo<fixture::SongEndCase>& p) {
                             std::string name = p.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
