// The clock: tempo, the first tick, the walk through rows and orders, jumps, breaks, loops and
// delays, and speed 0.
#include "playback_fixture.h"

#include "case_name.h"
#include "tick_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace tarvolin;
using fixture::Playback;

namespace {

// samplesPerTick is the truncated quotient 110250 / bpm. Example: 110250 / 32 = 3445.3, which
// gives 3445, and 110250 / 1000 = 110.25, which gives 110. setTempo also stores the bpm it was
// given.
TEST(Tempo, SamplesPerTickFollowsTheBpm) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{125, 882},  {32, 3445}, {255, 432},
                                                           {1, 110250}, {140, 787}, {1000, 110}};
    for (const auto& [bpm, frames] : cases) {
        Module m{};
        setTempo(&m, bpm);
        EXPECT_EQ(m.bpm, bpm);
        EXPECT_EQ(m.samplesPerTick, frames) << "bpm " << bpm;
    }
}

// Covers every bpm from 1 to 1000, so a table or a rounding step that strays from the integer
// quotient anywhere shows up.
TEST(Tempo, EqualsTheExactQuotientOverTheWholeRange) {
    for (std::int32_t bpm = 1; bpm <= 1000; ++bpm) {
        Module m{};
        setTempo(&m, bpm);
        ASSERT_EQ(m.samplesPerTick, 110250 / bpm) << "bpm " << bpm;
    }
}

TEST(PlaybackReset, StartsAtOrderZeroWithTheHeaderTempoAndFreshTables) {
    xmw::Module m = fixture::singlePattern(3, 4, 3);
    m.bpm = 140;
    m.patterns[0].at(0, 1) = {xmw::note("C-4"), 1, 0, 0, 0};
    // Leftovers of an earlier song.
    channelTable[2].volume = 99;
    channelTable[31].keyOff = 1;
    voiceTable[200].sample = &emptySample;
    voiceTable[5].position = 77;
    Playback play(m);
    ASSERT_TRUE(play);
    Module& song = play.song();
    EXPECT_EQ(song.speed, 3);
    EXPECT_EQ(song.bpm, 140);
    // 110250 / 140 = 787.5, truncated to 787.
    EXPECT_EQ(song.samplesPerTick, 787);
    EXPECT_EQ(song.samplesToNextTick, 0);
    EXPECT_EQ(song.tick, 0);
    // -1 in nextOrder and nextRow means no jump or break is pending.
    EXPECT_EQ(song.nextOrder, -1);
    EXPECT_EQ(song.nextRow, -1);
    EXPECT_EQ(song.globalVolume, 64);
    for (int i = 0; i < ChannelTableSize; ++i) {
        // Channel i is bound to voice i after every reset.
        EXPECT_EQ(channelTable[i].voice, &voiceTable[i]);
        EXPECT_EQ(channelTable[i].volume, 0);
        EXPECT_EQ(channelTable[i].keyOff, 0);
    }
    for (int v = 0; v < VoiceTableSize; ++v) {
        EXPECT_EQ(voiceTable[v].index, v);
        EXPECT_EQ(voiceTable[v].stepInteger, 1u);
        EXPECT_EQ(voiceTable[v].sample, nullptr);
        EXPECT_EQ(voiceTable[v].position, 0u);
    }
    // The first tick reads order 0, row 0 before anything is mixed.
    play.tick();
    EXPECT_EQ(Playback::channel(1).noteIndex, 48);
    EXPECT_EQ(Playback::voice(1).sample, song.instruments[0].samples[0]);
    // Playing a tick moves the tick counter from 0 to 1 at speed 3.
    EXPECT_EQ(song.tick, 1);
}

// Rows of each pattern, the order list and the restart position; speed 1 makes every tick a row.
xmw::Module positionModule(std::vector<int> rows, std::vector<std::uint8_t> orders,
                           std::uint16_t restart = 0) {
    // Two channels at speed 1, one pattern for each entry of rows, with that many rows.
    xmw::Module m;
    m.channels = 2;
    m.speed = 1;
    m.orders = std::move(orders);
    m.restart = restart;
    for (int r : rows)
        m.addPattern(r);
    return m;
}

struct PositionCase {
    const char* what;
    std::function<xmw::Module()> build;
    std::vector<std::pair<int, int>> visited; // (order, row) of each row played, from the start
};

class RowWalk : public testing::TestWithParam<PositionCase> {};

TEST_P(RowWalk, VisitsTheNamedRows) {
    const PositionCase& c = GetParam();
    Playback play(c.build());
    ASSERT_TRUE(play);
    std::vector<std::pair<int, int>> visited;
    // At speed 1 each tick starts a row, so reading orderIndex and row after each tick lists the
    // rows in the order they play.
    for (std::size_t k = 0; k < c.visited.size(); ++k) {
        play.tick();
        visited.emplace_back(play.song().orderIndex, play.song().row);
    }
    EXPECT_EQ(visited, c.visited);
}

// The effect numbers for the letters B, D and E.
constexpr std::uint8_t B = 11, D = 13, E = 14;

INSTANTIATE_TEST_SUITE_P(
    Cases, RowWalk,
    testing::Values(
        PositionCase{"orders in turn then the restart position",
                     [] {
                         // Order 2 is pattern 0 with two rows; after it the song goes to the
                         // restart order 1, not to order 0.
                         return positionModule({2, 3}, {0, 1, 0}, 1);
                     },
                     {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {1, 0}, {1, 1}}},
        PositionCase{"B jumps to row 0 of its order",
                     [] {
                         auto m = positionModule({4, 4}, {0, 1, 0});
                         // Order 2 plays pattern 0 again, so its row 1 meets the same B 2 and goes
                         // back to order 2, row 0.
                         m.patterns[0].at(1, 0) = {0, 0, 0, B, 2};
                         return m;
                     },
                     {{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 0}}},
        PositionCase{"B to the song length goes to order 0",
                     [] {
                         // B 2 names an order equal to the order count of two, so play goes to
                         // order 0 rather than to restart 1.
                         auto m = positionModule({2, 2}, {0, 1}, 1);
                         m.patterns[1].at(0, 1) = {0, 0, 0, B, 2};
                         return m;
                     },
                     {{0, 0}, {0, 1}, {1, 0}, {0, 0}}},
        PositionCase{"D reads its nibbles as digits",
                     [] {
                         auto m = positionModule({2, 64}, {0, 1});
                         // Nibbles 1 and F are read as tens and units: 1 × 10 + 15 = 25.
                         m.patterns[0].at(0, 0) = {0, 0, 0, D, 0x1F};
                         return m;
                     },
                     {{0, 0}, {1, 25}, {1, 26}}},
        PositionCase{"D above 63 names row 0",
                     [] {
                         auto m = positionModule({2, 64}, {0, 1});
                         // 6 × 10 + 4 = 64, which is past row 63, so the break lands on row 0.
                         m.patterns[0].at(0, 0) = {0, 0, 0, D, 0x64};
                         return m;
                     },
                     {{0, 0}, {1, 0}, {1, 1}}},
        PositionCase{"D 63 names the last row",
                     [] {
                         auto m = positionModule({2, 64}, {0, 1});
                         // After row 63 of the last order the song wraps to order 0, because
                         // restart is 0.
                         m.patterns[0].at(0, 0) = {0, 0, 0, D, 0x63};
                         return m;
                     },
                     {{0, 0}, {1, 63}, {0, 0}}},
        PositionCase{"D on the last order goes to order 0, not the restart",
                     [] {
                         // A break on the last order wraps to order 0 even though restart is 1.
                         auto m = positionModule({2, 2}, {0, 1}, 1);
                         m.patterns[1].at(0, 0) = {0, 0, 0, D, 0};
                         return m;
                     },
                     {{0, 0}, {0, 1}, {1, 0}, {0, 0}}},
        PositionCase{"B then D takes B's order at D's row",
                     [] {
                         auto m = positionModule({2, 4, 4}, {0, 1, 2});
                         // B on channel 0 chooses the order; D on channel 1 then supplies row 2.
                         m.patterns[0].at(0, 0) = {0, 0, 0, B, 2};
                         m.patterns[0].at(0, 1) = {0, 0, 0, D, 2};
                         return m;
                     },
                     {{0, 0}, {2, 2}, {2, 3}}},
        PositionCase{"D then B takes B's order at row 0",
                     [] {
                         auto m = positionModule({2, 4, 4}, {0, 1, 2});
                         // Here B comes on the later channel and puts the row back to 0.
                         m.patterns[0].at(0, 0) = {0, 0, 0, D, 2};
                         m.patterns[0].at(0, 1) = {0, 0, 0, B, 2};
                         return m;
                     },
                     {{0, 0}, {2, 0}, {2, 1}}},
        PositionCase{"E62 plays the looped rows three times",
                     [] {
                         auto m = positionModule({4}, {0});
                         // E60 marks row 1 as the loop start. E62 on row 2 jumps back twice, so
                         // rows 1 and 2 play three times; row 3 follows, then the song wraps to
                         // order 0.
                         m.patterns[0].at(1, 0) = {0, 0, 0, E, 0x60};
                         m.patterns[0].at(2, 0) = {0, 0, 0, E, 0x62};
                         return m;
                     },
                     {{0, 0}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 3}, {0, 0}}},
        PositionCase{"loops on two channels count apart and the later jump wins",
                     [] {
                         // On the first pass over row 2 both channels jump, and channel 1 comes
                         // later, so play goes to its start, row 1, and never to row 0. On the
                         // second pass both counts run out and play goes on to row 3.
                         auto m = positionModule({4}, {0});
                         m.patterns[0].at(0, 0) = {0, 0, 0, E, 0x60};
                         m.patterns[0].at(1, 1) = {0, 0, 0, E, 0x60};
                         m.patterns[0].at(2, 0) = {0, 0, 0, E, 0x61};
                         m.patterns[0].at(2, 1) = {0, 0, 0, E, 0x61};
                         return m;
                     },
                     {{0, 0}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 3}}},
        PositionCase{"a loop after D on an earlier channel goes to the next order",
                     [] {
                         // The D on channel 0 still moves play to the next order; the loop on
                         // channel 1 only supplies row 1 as the row there.
                         auto m = positionModule({4, 4}, {0, 1});
                         m.patterns[0].at(1, 1) = {0, 0, 0, E, 0x60};
                         m.patterns[0].at(2, 0) = {0, 0, 0, D, 0};
                         m.patterns[0].at(2, 1) = {0, 0, 0, E, 0x61};
                         return m;
                     },
                     {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}}},
        PositionCase{"D on a later channel overrides a loop",
                     [] {
                         // Channel 0 asks for a loop back to row 1, but the D on channel 1 sends
                         // play to order 1, row 0.
                         auto m = positionModule({4, 4}, {0, 1});
                         m.patterns[0].at(1, 0) = {0, 0, 0, E, 0x60};
                         m.patterns[0].at(2, 0) = {0, 0, 0, E, 0x61};
                         m.patterns[0].at(2, 1) = {0, 0, 0, D, 0};
                         return m;
                     },
                     {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}}),
    fixture::caseName<PositionCase>);

struct RowLengthCase {
    const char* what;
    std::vector<xmw::Cell> row0; // channel by channel
    // ticks is the number of ticks row 0 lasts, counted until the tick counter is back at 0.
    int ticks;                   // ticks row 0 lasts at speed 6
    std::int32_t speedAfter;
};

class RowLength : public testing::TestWithParam<RowLengthCase> {};

// Writes one cell per channel into row 0 of a four-row pattern at speed 6.
TEST_P(RowLength, CountsSpeedAndDelay) {
    const RowLengthCase& c = GetParam();
    xmw::Module m = fixture::singlePattern(static_cast<int>(c.row0.size()), 4, 6);
    for (std::size_t ch = 0; ch < c.row0.size(); ++ch)
        m.patterns[0].at(0, static_cast<int>(ch)) = c.row0[ch];
    Playback play(m);
    ASSERT_TRUE(play);
    Module& song = play.song();
    int ticks = 0;
    // Each tick before it runs must see the raw count, including the delay ticks. The cap of 1000
    // stops a row that would never end.
    do {
        EXPECT_EQ(song.tick, ticks) << "tick effects see the raw tick number";
        play.tick();
        ++ticks;
    } while (song.tick != 0 && ticks < 1000);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(song.speed, c.speedAfter);
    EXPECT_EQ(song.patternDelayTicks, 0) << "the delay ends with its row";
    // The next tick starts row 1, which shows the delay did not repeat row 0.
    play.tick();
    EXPECT_EQ(song.row, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowLength,
    testing::Values(RowLengthCase{"plain row", {{}}, 6, 6},
                    RowLengthCase{"EE2 at speed 6", {{0, 0, 0, E, 0xE2}}, 18, 6},
                    RowLengthCase{"EE3 then F03 keeps the delay of the old speed",
                                  {{0, 0, 0, E, 0xE3}, {0, 0, 0, 15, 0x03}},
                                  21,
                                  3},
                    RowLengthCase{"F03 then EE3", {{0, 0, 0, 15, 0x03}, {0, 0, 0, E, 0xE3}}, 12, 3},
                    RowLengthCase{"the last EEx of the row counts",
                                  {{0, 0, 0, E, 0xE1}, {0, 0, 0, E, 0xE3}},
                                  24,
                                  6},
                    RowLengthCase{"F1F sets speed 31", {{0, 0, 0, 15, 0x1F}}, 31, 31},
                    RowLengthCase{"F00 makes every tick a row", {{0, 0, 0, 15, 0x00}}, 1, 0}),
    fixture::caseName<RowLengthCase>);

// A value of 0x20 (32) sets the bpm rather than the speed. The tick that reads it already uses
// 110250 / 32 = 3445.
TEST(SetSpeed, F20SetsTheBpmForTheSameTick) {
    xmw::Module m = fixture::singlePattern(1, 4, 6);
    m.patterns[0].at(0, 0) = {0, 0, 0, 15, 0x20};
    Playback play(m);
    play.tick();
    EXPECT_EQ(play.song().bpm, 32);
    EXPECT_EQ(play.song().samplesPerTick, 3445);
    EXPECT_EQ(play.song().speed, 6);
}

// Volume column 0x30 sets volume 32. Every row then holds a slide down of 15 a tick, but at speed
// 0 every tick is tick 0 of a new row, so the slide never runs.
TEST(SetSpeed, SpeedZeroPlaysARowPerTickWithoutTickEffects) {
    xmw::Module m = fixture::singlePattern(1, 8, 0);
    m.patterns[0].at(0, 0) = {xmw::note("C-4"), 1, 0x30, 0, 0};
    for (int row = 1; row < 8; ++row)
        m.patterns[0].at(row, 0) = {0, 0, 0, 10, 0x0F}; // volume slide down 15 a tick
    Playback play(m);
    for (int k = 0; k < 5; ++k) {
        play.tick();
        EXPECT_EQ(play.song().row, k);
        EXPECT_EQ(play.song().tick, 0);
    }
    EXPECT_EQ(Playback::channel(0).volume, 32) << "no later tick ever runs the slide";
}

} // namespace
