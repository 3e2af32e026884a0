// When a song has played once: the single pass of small songs with jumps, breaks, loops and the
// restart position; the watch a renderer consults tick by tick; what measuring leaves behind.
#include "playback_fixture.h"
#include "song_end_cases.h"

#include "case_name.h"
#include "output.h"
#include "song_end.h"
#include "stream.h"

#include <gtest/gtest.h>

using namespace tarvolin;

namespace {

constexpr std::int64_t hourFrames = std::int64_t{3600} * 44100;

class SongEndCases : public testing::TestWithParam<fixture::SongEndCase> {};

TEST_P(SongEndCases, OnePassLastsAsLongAsItsRows) {
    const auto bytes = xmw::write(GetParam().module);
    fixture::ModulePtr module = fixture::load(bytes);
    ASSERT_TRUE(module);
    const SongLength length = measureSongLength(module.get(), hourFrames);
    EXPECT_EQ(length.kind, SongLengthKind::Ended);
    EXPECT_EQ(length.frames, GetParam().frames);
}

// The watch, consulted before every tick as a renderer would, stops on the same tick: the frames
// before it are the measured length, and the sequencer is about to start a row it has played.
TEST_P(SongEndCases, TheWatchStopsWhereTheMeasureEnds) {
    fixture::Playback play(GetParam().module);
    ASSERT_TRUE(play);
    SongEndWatch watch;
    startSongEndWatch(watch);
    std::int64_t frames = 0;
    int rowsStarted = 0;
    while (frames < hourFrames && !songEndsAtTick(watch, play.song())) {
        if (play.song().tick == 0) ++rowsStarted;
        play.tick();
        frames += play.song().samplesPerTick;
    }
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_EQ(play.song().tick, 0);
    EXPECT_GT(rowsStarted, 0);
    // Once ended it stays ended: asking again before the same tick gives the same answer.
    EXPECT_TRUE(songEndsAtTick(watch, play.song()));
}

INSTANTIATE_TEST_SUITE_P(Songs, SongEndCases, testing::ValuesIn(fixture::songEndCases()),
                         fixture::caseName<fixture::SongEndCase>);

TEST(SongEnd, ASongLongerThanTheLimitStopsAtIt) {
    const auto bytes = xmw::write(fixture::songOf(3, {0, 1, 2}));
    fixture::ModulePtr module = fixture::load(bytes);
    ASSERT_TRUE(module);
    const std::int64_t limit = 10 * fixture::rowFrames + 1;
    const SongLength length = measureSongLength(module.get(), limit);
    EXPECT_EQ(length.kind, SongLengthKind::LimitPassed);
    // The tick that crosses the limit is counted whole.
    EXPECT_EQ(length.frames, 10 * fixture::rowFrames + fixture::tickFrames);
    EXPECT_EQ(measureSongLength(module.get(), 24 * fixture::rowFrames).kind, SongLengthKind::Ended);
}

TEST(SongEnd, MeasuringRestoresFinetunesAndTheStart) {
    // E5x rewrites the sample's finetune while the song plays; a measure must not keep that.
    xmw::Module m = fixture::songOf(2, {0, 1});
    m.instruments[0].samples[0].finetune = -16;
    m.patterns[1].at(3, 1) = {0, 0, 0, 0x0E, 0x57};
    m.patterns[1].at(4, 1) = {0, 0, 0, 0x0F, 0x03};
    const auto bytes = xmw::write(m);
    fixture::ModulePtr module = fixture::load(bytes);
    ASSERT_TRUE(module);
    const SongLength length = measureSongLength(module.get(), hourFrames);
    EXPECT_EQ(length.kind, SongLengthKind::Ended);
    EXPECT_EQ(length.frames, (12 * 6 + 4 * 3) * fixture::tickFrames);
    EXPECT_EQ(module->instruments[0].samples[0]->finetune, -16);
    EXPECT_EQ(module->orderIndex, 0);
    EXPECT_EQ(module->row, 0);
    EXPECT_EQ(module->speed, 6);
    EXPECT_EQ(module->tick, 0);
    EXPECT_EQ(module->nextRow, -1);
    // Measured twice, the same length.
    EXPECT_EQ(measureSongLength(module.get(), hourFrames).frames, length.frames);
}

TEST(SongEnd, RefusesWhileOutputRuns) {
    const auto bytes = xmw::write(fixture::songOf(1, {0}));
    fixture::ModulePtr module = fixture::load(bytes);
    ASSERT_TRUE(module);
    ASSERT_TRUE(startOfflineOutput(module.get()));
    renderSegment();
    const std::int32_t row = module->row;
    EXPECT_EQ(measureSongLength(module.get(), hourFrames).kind, SongLengthKind::NotMeasured);
    EXPECT_EQ(module->row, row);
    stopOutput(module.get());
    EXPECT_EQ(measureSongLength(module.get(), hourFrames).kind, SongLengthKind::Ended);
    EXPECT_EQ(measureSongLength(nullptr, hourFrames).kind, SongLengthKind::NotMeasured);
}

} // namespace
