// Modules no tracker writes, played tick by tick: every one plays on without reading or writing
// outside its records (the sanitizer build watches), and where a choice had to be made the test
// pins it.
#include "playback_fixture.h"

#include "pattern_rows.h"
#include "periods.h"
#include "volume_slides.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

using namespace tarvolin;
using fixture::Playback;

namespace {

// XM note number of C-4 (notes run from 1 to 96, and 97 is key off); channels hold it as note
// index 48, one less.
constexpr std::uint8_t C4 = 49;

// The invariants every tick must keep, whatever the module.
void expectSane(const Module& song) {
    // The order index must stay a valid slot of the order table on every tick, even when song
    // length or restart point outside it.
    ASSERT_GE(song.orderIndex, 0);
    ASSERT_LT(song.orderIndex, OrderTableSize);
    // Only the channels the song plays are checked: envelope outputs stay in 0..64, fadeout is
    // never negative, and period and panning stay within their symmetric limits.
    for (int i = 0; i < playedChannelCount(song); ++i) {
        const Channel& ch = Playback::channel(i);
        ASSERT_GE(ch.volEnvOutput, 0) << "channel " << i;
        ASSERT_LE(ch.volEnvOutput, 64) << "channel " << i;
        ASSERT_GE(ch.panEnvOutput, 0) << "channel " << i;
        ASSERT_LE(ch.panEnvOutput, 64) << "channel " << i;
        ASSERT_GE(ch.fadeoutVolume, 0) << "channel " << i;
        ASSERT_LE(ch.period, PeriodLimit) << "channel " << i;
        ASSERT_GE(ch.period, -PeriodLimit) << "channel " << i;
        ASSERT_LE(ch.panning, PanningLimit) << "channel " << i;
        ASSERT_GE(ch.panning, -PanningLimit) << "channel " << i;
        // Pointer arithmetic gives the voice's index in voiceTable; a channel may own only its own
        // voice or its partner VoicePairOffset slots on, so no channel can drive another channel's
        // voice.
        const auto voice = ch.voice - voiceTable;
        ASSERT_TRUE(voice == i || voice == i + VoicePairOffset) << "channel " << i;
    }
}

// Ticks once per step and records the (order, row) reached after each tick, checking the
// invariants every time; at speed 1 each tick is a new row. An ASSERT failing inside expectSane
// only leaves that call, so the walk goes on and gtest reports the failure at the end.
std::vector<std::pair<int, int>> walk(Playback& play, int rows) {
    std::vector<std::pair<int, int>> visited;
    for (int k = 0; k < rows; ++k) {
        play.tick();
        visited.emplace_back(play.song().orderIndex, play.song().row);
        expectSane(play.song());
    }
    return visited;
}

// Two channels, speed 1, patterns of the given rows, every cell of pattern 1 a note: a row that
// is played from pattern 1 retriggers channel 0.
xmw::Module positions(std::vector<int> rows, std::vector<std::uint8_t> orders) {
    // Patterns are rebuilt from the given list, so pattern k has rows[k] rows, and the order list
    // is replaced by the one given.
    xmw::Module m = fixture::singlePattern(2, 1, 1);
    m.patterns.clear();
    m.orders = std::move(orders);
    for (int r : rows)
        m.addPattern(r);
    // Only pattern 1 gets notes (channel 0, instrument 1), so a new note on channel 0 shows that a
    // row of pattern 1 was played.
    if (m.patterns.size() > 1)
        for (int r = 0; r < m.patterns[1].rows; ++r)
            m.patterns[1].at(r, 0) = {C4, 1, 0, 0, 0};
    return m;
}

TEST(HostileRows, BreakPastAShorterPatternPlaysAnEmptyRow) {
    xmw::Module m = positions({4, 4}, {0, 1});
    // Effect 13 (D) with 0x40 breaks to row 40 of the next order, since the parameter is read as
    // two decimal digits; pattern 1 has only 4 rows.
    m.patterns[0].at(0, 0) = {0, 0, 0, 13, 0x40};
    Playback play(m);
    // The first tick plays order 0 row 0, and the second lands on order 1 row 40.
    play.tick();
    play.tick();
    EXPECT_EQ(play.song().orderIndex, 1);
    EXPECT_EQ(play.song().row, 40);
    EXPECT_EQ(Playback::channel(0).updateFlags & FlagNewNote, 0) << "row 40 is empty";
    // The song wraps to order 0, whose row 0 breaks to the missing row again.
    EXPECT_EQ(walk(play, 2), (std::vector<std::pair<int, int>>{{0, 0}, {1, 40}}));
}

TEST(HostileRows, LoopStartFromALongerPatternPlaysAnEmptyRow) {
    // Pattern 0 has 8 rows and pattern 1 only 4, so a loop start set in pattern 0 points past the
    // end of pattern 1.
    xmw::Module m = positions({8, 4}, {0, 1});
    // E60 on channel 1 marks row 6 as loop start; E61 in pattern 1 jumps back once to that row,
    // which pattern 1 does not have.
    m.patterns[0].at(6, 1) = {0, 0, 0, 14, 0x60};
    m.patterns[1].at(1, 1) = {0, 0, 0, 14, 0x61};
    Playback play(m);
    const auto visited = walk(play, 12);
    // After {1, 6} plays as an empty row, the next tick ends the pattern and the song wraps to
    // order 0 instead of looping again.
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{0, 0},
                                                         {0, 1},
                                                         {0, 2},
                                                         {0, 3},
                                                         {0, 4},
                                                         {0, 5},
                                                         {0, 6},
                                                         {0, 7},
                                                         {1, 0},
                                                         {1, 1},
                                                         {1, 6},
                                                         {0, 0}}));
}

TEST(HostileRows, PatternWithoutRowsPlaysOneEmptyRow) {
    // Orders 0 and 2 name the pattern of zero rows; each takes exactly one tick at row 0 before
    // moving on, and the song wraps after order 2.
    xmw::Module m = positions({0, 2}, {0, 1, 0});
    Playback play(m);
    // The module must still load.
    ASSERT_TRUE(play);
    EXPECT_EQ(walk(play, 5),
              (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {0, 0}}));
}

TEST(HostileRows, OrderNamingAMissingPatternPlaysEmptyRows) {
    // The only order names pattern 5, while just patterns 0 and 1 exist.
    xmw::Module m = positions({4, 4}, {5});
    m.songLengthOverride = 0; // no song: nothing makes pattern 5 up
    Playback play(m);
    ASSERT_TRUE(play);
    // No pattern is added for the missing index, so the count stays at the two built.
    ASSERT_EQ(play.song().patternCount, 2);
    // Every tick plays the one empty row of order 0 and wraps back to it.
    for (const auto& position : walk(play, 20))
        EXPECT_EQ(position, (std::pair<int, int>{0, 0}));
    // No note ever triggers, so voice 0 never gets a sample.
    EXPECT_EQ(Playback::voice(0).sample, nullptr);
}

TEST(HostileRows, SongLengthZeroStillPlaysTheFirstOrdersPattern) {
    // Song length 0 still plays order 0, here pattern 1 with its 2 rows, and wraps after the last
    // row.
    xmw::Module m = positions({2, 2}, {1});
    m.songLengthOverride = 0;
    Playback play(m);
    EXPECT_EQ(walk(play, 3), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 0}}));
    // Pattern 1's notes reach voice 0, which shows that the pattern really played.
    EXPECT_NE(Playback::voice(0).sample, nullptr);
}

TEST(HostileRows, SongLengthAndRestartBeyondTheOrderTableStayInside) {
    xmw::Module m = positions({1, 1}, {0, 1});
    m.patterns[0].at(0, 1) = {0, 0, 0, 13, 0}; // D00: the next order, row 0
    Playback play(m);
    // Only a module made by other means gets here: the loader keeps both inside the song.
    play.song().songLength = 1000;
    // At speed 1 with one-row patterns, each tick moves to the next order, so 600 ticks walk far
    // past the two real orders; expectSane then checks that the order index never leaves the
    // table.
    play.song().restartPosition = 700;
    for (int k = 0; k < 600; ++k) {
        play.tick();
        expectSane(play.song());
    }
}

TEST(HostileNotes, NotesAbove96AreNoNotes) {
    // 98 and up lie past the 96 notes and past key off (97), so each must be dropped as a note.
    for (const std::uint8_t note : {std::uint8_t{98}, std::uint8_t{150}, std::uint8_t{254}}) {
        xmw::Module m = fixture::singlePattern(1, 4, 1);
        m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
        // Volume column 0x20 sets volume 0x20 − 0x10 = 16, and it must still apply although the
        // note is dropped.
        m.patterns[0].at(1, 0) = {note, 1, 0x20, 0, 0};
        Playback play(m);
        // At speed 1 the second tick plays row 1.
        play.ticks(2);
        const Channel& ch = Playback::channel(0);
        // C4 (note 49) stays as index 48, and 4608 equals 7680 − 48 × 64, the period of that note
        // with no finetune.
        EXPECT_EQ(ch.noteIndex, 48) << int{note};
        EXPECT_EQ(ch.period, 4608) << int{note};
        EXPECT_EQ(ch.updateFlags & FlagNewNote, 0) << int{note};
        EXPECT_EQ(ch.volume, 16) << "the rest of the cell plays";
        // The bad note is not read as key off either.
        EXPECT_EQ(ch.keyOff, 0);
    }
}

TEST(HostileNotes, RelativeNotesFarOutStayPlayable) {
    for (const bool linear : {true, false}) {
        // The extreme relative notes push the note index far below 0 or far above 96, on linear
        // and amiga periods alike.
        for (const std::int8_t relative : {std::int8_t{127}, std::int8_t{-128}}) {
            xmw::Module m = fixture::singlePattern(1, 4, 6, linear);
            m.instruments[0].samples[0].relativeNote = relative;
            // Note 96, then note 1, with arpeggio 0xFF, which adds 15 semitones on two ticks of
            // every three and pushes the high case further still.
            m.patterns[0].at(0, 0) = {96, 1, 0, 0, 0xFF};
            m.patterns[0].at(1, 0) = {1, 1, 0, 0, 0xFF};
            Playback play(m);
            // 24 ticks at speed 6 cover all four rows.
            for (int k = 0; k < 24; ++k) {
                play.tick();
                expectSane(play.song());
            }
        }
    }
}

// One envelope shape, set on both the volume and panning envelopes of instrument 0, and the volume
// outputs it must end on.
struct EnvelopeHostileCase {
    const char* what;
    std::function<void(xmw::Envelope&)> change;
    std::set<std::int32_t> lastOutputs; // volume envelope outputs of ticks 288..299; {}: any
};

class HostileEnvelope : public testing::TestWithParam<EnvelopeHostileCase> {};

TEST_P(HostileEnvelope, StaysInsideItsPointsAndRange) {
    const EnvelopeHostileCase& c = GetParam();
    // One channel, 64 rows, speed 6: 300 ticks reach only row 50, so the note is never
    // retriggered.
    xmw::Module m = fixture::singlePattern(1, 64, 6);
    xmw::Envelope e;
    // Base shape of three points; type 7 turns on the envelope, sustain and loop flags together,
    // and each case then breaks one rule.
    e.points = {{0, 10}, {4, 40}, {8, 20}};
    e.type = 7;
    c.change(e);
    m.instruments[0].volume = e;
    m.instruments[0].panning = e;
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
    // L03 sets the envelope position to 3 on row 20, which is tick 120.
    m.patterns[0].at(20, 0) = {0, 0, 0, 21, 0x03}; // L
    // Note 97 is key off on row 30, tick 180, which releases sustain well before the sampled
    // ticks.
    m.patterns[0].at(30, 0) = {97, 0, 0, 0, 0};
    Playback play(m);
    ASSERT_TRUE(play);
    std::set<std::int32_t> outputs;
    for (int k = 0; k < 300; ++k) {
        play.tick();
        expectSane(play.song());
        // Ticks 288..299 are rows 48 and 49, long after key off, where the envelope has settled or
        // is looping.
        if (k >= 288) outputs.insert(Playback::channel(0).volEnvOutput);
    }
    // An empty set means only the range checks in expectSane apply.
    if (!c.lastOutputs.empty()) {
        EXPECT_EQ(outputs, c.lastOutputs);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileEnvelope,
    testing::Values(EnvelopeHostileCase{"sustain and loop far beyond the points",
                                        [](auto& e) {
                                            // Sustain and loop indexes lie far past the three
                                            // points, and the envelope ends on its last value, 20.
                                            e.sustain = 200;
                                            e.loopStart = 250;
                                            e.loopEnd = 255;
                                        },
                                        {20}},
                    EnvelopeHostileCase{"loop start beyond the points is no loop",
                                        [](auto& e) {
                                            // A loop starting past the points is ignored even
                                            // though its end lies before it, and sustain index 9
                                            // is past the points too.
                                            e.loopStart = 40;
                                            e.loopEnd = 1;
                                            e.sustain = 9;
                                        },
                                        {20}},
                    EnvelopeHostileCase{"loop start at point 12",
                                        [](auto& e) {
                                            // Nine copies of the last point fill out 12 points;
                                            // loop start 12 is one past the last valid index, 11.
                                            e.points.resize(12, {8, 20});
                                            e.loopStart = 12;
                                            e.loopEnd = 11;
                                        },
                                        {20}},
                    EnvelopeHostileCase{"twelve points looping on the last",
                                        [](auto& e) {
                                            e.points.clear();
                                            // Points at x = 3k with value 5k, up to (33, 55).
                                            for (std::uint16_t k = 0; k < 12; ++k)
                                                e.points.push_back(
                                                    {static_cast<std::uint16_t>(3 * k),
                                                     static_cast<std::uint16_t>(5 * k)});
                                            // After key off the envelope loops from point 10 (x
                                            // 30, value 50) to point 11 (x 33, value 55). x 30, 31
                                            // and 32 give 50, 50 + 5/3 = 51.67 → 51 and 50 + 10/3
                                            // = 53.33 → 53, then it jumps back to x 30, so only
                                            // these three values appear.
                                            e.loopStart = 10;
                                            e.loopEnd = 11;
                                            e.sustain = 11;
                                        },
                                        {50, 51, 53}},
                    EnvelopeHostileCase{"point count above twelve",
                                        [](auto& e) {
                                            // A stored count of 200 while only three points are
                                            // given; the output is pinned at 64.
                                            e.countOverride = 200;
                                            e.sustain = 100;
                                        },
                                        {64}},
                    EnvelopeHostileCase{"points out of order",
                                        [](auto& e) {
                                            // The third point's x goes backwards, and with type 1
                                            // (no sustain or loop) the output settles on the value
                                            // at x 10, not on that of the last point listed: 64
                                            // here, 0 in the falling case.
                                            e.points = {{0, 0}, {10, 64}, {5, 0}};
                                            e.type = 1;
                                        },
                                        {64}},
                    EnvelopeHostileCase{"points out of order falling",
                                        [](auto& e) {
                                            // Mirror of the case above, so the result cannot come
                                            // from a clamp to 64 alone.
                                            e.points = {{0, 64}, {10, 0}, {5, 64}};
                                            e.type = 1;
                                        },
                                        {0}},
                    EnvelopeHostileCase{"values beyond 64 count as 64",
                                        [](auto& e) {
                                            // Values up to 65535 must come out as 64, never above
                                            // it.
                                            e.points = {{0, 1000}, {4, 40000}, {400, 65535}};
                                            e.type = 1;
                                        },
                                        {64}},
                    EnvelopeHostileCase{"first point after tick 0",
                                        [](auto& e) {
                                            // The first point sits at x 50, so the envelope has no
                                            // point at the start; only the range is checked.
                                            e.points = {{50, 64}, {60, 0}, {300, 10}};
                                            e.type = 1;
                                        },
                                        {}}),
    fixture::caseName<EnvelopeHostileCase>);

TEST(HostileEnvelopePosition, EffectLBeforeTheFirstPointStaysInRange) {
    xmw::Module m = fixture::singlePattern(1, 4, 3);
    // The first point is at x 5, and the line falls by 64 over 5 ticks.
    m.instruments[0].volume.points = {{5, 64}, {10, 0}};
    m.instruments[0].volume.type = 1;
    // L01 moves the envelope to x 1, before the first point, on tick 0.
    m.patterns[0].at(0, 0) = {C4, 1, 0, 21, 0x01};
    Playback play(m);
    play.tick();
    // 64 + (1 − 5) × slope would be 115: the value stops at 64.
    EXPECT_EQ(Playback::channel(0).volEnvOutput, 64);
}

TEST(HostileInstrument, AutoVibratoTypesWithoutAWaveformAddNothing) {
    // XM defines auto-vibrato waveforms 0 to 3, and these types have none.
    for (const std::uint8_t type : {std::uint8_t{4}, std::uint8_t{100}, std::uint8_t{255}}) {
        xmw::Module m = fixture::singlePattern(1, 4, 6);
        m.instruments[0].vibratoType = type;
        // Full depth and a fast rate would show at once if any waveform were read.
        m.instruments[0].vibratoDepth = 15;
        m.instruments[0].vibratoRate = 10;
        m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
        Playback play(m);
        for (int k = 0; k < 12; ++k) {
            play.tick();
            // periodDelta stays 0 on every tick, not just on average.
            ASSERT_EQ(Playback::channel(0).periodDelta, 0) << int{type};
        }
    }
}

TEST(HostileInstrument, SetFinetuneOnTheEmptySampleLeavesItAlone) {
    xmw::Module m = fixture::singlePattern(1, 4, 3);
    // E57 asks to set finetune 7 on the sample that instrument 9 plays, which the checks below
    // take to be the shared emptySample.
    m.patterns[0].at(0, 0) = {C4, 9, 0, 14, 0x57};
    // Effect 9 with 0x10 asks for offset 0x1000, which lies past the end of the empty sample.
    m.patterns[0].at(1, 0) = {C4, 9, 0, 9, 0x10};
    Playback play(m);
    // At speed 3 the fourth tick plays row 1.
    play.ticks(4);
    // The shared empty sample must keep finetune 0 for every other channel that falls back on it.
    EXPECT_EQ(emptySample.finetune, 0);
    EXPECT_TRUE(Playback::channel(0).updateFlags & FlagOffsetBeyondEnd);
}

// One slide cell repeated on all 64 rows, plus the period type, speed and tick count, and a check
// run on the channel at the end.
struct SlideCase {
    const char* what;
    xmw::Cell cell; // on every row
    bool linear;
    std::uint16_t speed;
    int ticks;
    std::function<void(const Channel&)> check;
};

class EndlessSlide : public testing::TestWithParam<SlideCase> {};

TEST_P(EndlessSlide, StopsAtItsBound) {
    const SlideCase& c = GetParam();
    xmw::Module m = fixture::singlePattern(1, 1, c.speed, c.linear);
    // Pattern 0 plays one C4 once, and restart 1 then loops pattern 1 forever, so the slide never
    // meets a new note.
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
    m.orders = {0, 1};
    m.restart = 1;
    xmw::Pattern& slides = m.addPattern(64);
    for (int row = 0; row < 64; ++row)
        slides.at(row, 0) = c.cell;
    Playback play(m);
    for (int k = 0; k < c.ticks; ++k)
        play.tick();
    expectSane(play.song());
    c.check(Playback::channel(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndlessSlide,
                         testing::Values(SlideCase{"portamento down linear",
                                                   {0, 0, 0, 2, 0xFF},
                                                   true,
                                                   31,
                                                   3000,
                                                   [](const Channel& ch) {
                                                       // The period stops at PeriodLimit, which on linear
                                                       // periods gives frequency 0.
                                                       EXPECT_EQ(ch.period, PeriodLimit);
                                                       EXPECT_EQ(ch.voice->frequency, 0);
                                                   }},
                                         SlideCase{"portamento down amiga",
                                                   {0, 0, 0, 2, 0xFF},
                                                   false,
                                                   31,
                                                   3000,
                                                   [](const Channel& ch) {
                                                       EXPECT_EQ(ch.period, PeriodLimit);
                                                       // On amiga periods the same limit still gives a
                                                       // small frequency, 13.
                                                       EXPECT_EQ(ch.voice->frequency, 13);
                                                   }},
                                         SlideCase{"fine portamento up",
                                                   {0, 0, 0, 14, 0x1F},
                                                   true,
                                                   1,
                                                   20000,
                                                   [](const Channel& ch) {
                                                       // E1F slides up by 15 once per row; 20000 rows at
                                                       // speed 1 drive the period to −PeriodLimit, where
                                                       // the frequency stops at 2147483647, the largest
                                                       // signed 32-bit value.
                                                       EXPECT_EQ(ch.period, -PeriodLimit);
                                                       EXPECT_EQ(ch.voice->frequency, 2147483647);
                                                   }},
                                         SlideCase{"extra fine portamento down",
                                                   {0, 0, 0, 33, 0x2F},
                                                   false,
                                                   1,
                                                   71000,
                                                   [](const Channel& ch) {
                                                       // X2F (effect 33) slides down in quarter steps, yet
                                                       // 71000 rows still reach PeriodLimit.
                                                       EXPECT_EQ(ch.period, PeriodLimit);
                                                   }},
                                         SlideCase{"volume column panning left",
                                                   {0, 0, 0xDF, 0, 0},
                                                   true,
                                                   31,
                                                   71000,
                                                   [](const Channel& ch) {
                                                       // Volume column 0xDF slides panning left by 15,
                                                       // stopping at −PanningLimit, which the voice sees as
                                                       // 0.
                                                       EXPECT_EQ(ch.panning, -PanningLimit);
                                                       EXPECT_EQ(ch.voice->panning, 0);
                                                   }},
                                         SlideCase{"volume column panning right",
                                                   {0, 0, 0xEF, 0, 0},
                                                   true,
                                                   31,
                                                   71000,
                                                   [](const Channel& ch) {
                                                       // The right slide ends at PanningLimit, and the
                                                       // voice sees 255.
                                                       EXPECT_EQ(ch.panning, PanningLimit);
                                                       EXPECT_EQ(ch.voice->panning, 255);
                                                   }}),
                         fixture::caseName<SlideCase>);

TEST(HostileTempo, SpeedBelowOnePlaysARowEveryTick) {
    // Both speeds must act as speed 1, so every tick starts a new row.
    for (const std::uint16_t speed : {std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
        xmw::Module m = fixture::singlePattern(1, 8, speed);
        m.patterns[0].at(1, 0) = {0, 0, 0, 14, 0xEF}; // a pattern delay of 15 × speed
        Playback play(m);
        for (int k = 0; k < 8; ++k) {
            play.tick();
            // The pattern delay on row 1 adds no ticks, so row k plays on tick k.
            EXPECT_EQ(play.song().row, k);
            EXPECT_EQ(play.song().tick, 0);
        }
    }
}

TEST(HostileTempo, HighestBpmStillTicks) {
    xmw::Module m = fixture::singlePattern();
    // Even this tempo must leave a tick of some length, and the test pins it at 3 samples.
    m.bpm = 0x7FFF;
    Playback play(m);
    EXPECT_EQ(play.song().samplesPerTick, 3);
}

// Cells of every kind at random, on instruments with hostile envelopes and maps: a catch-all for
// the sanitizer build.
TEST(HostileCells, RandomRowsPlayOn) {
    // The fixed seed makes each run build the same modules, so a failure can be replayed.
    std::mt19937 random(20240611);
    // Uniform value in 0..below − 1, returned as a byte.
    const auto byte = [&](int below = 256) {
        return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, below - 1)(random));
    };
    for (int round = 0; round < 6; ++round) {
        xmw::Module m;
        // 1 to 32 channels.
        m.channels = 1 + byte(32);
        m.linear = round % 2 == 0;
        // Speeds 0 to 7, so speed 0 turns up too.
        m.speed = static_cast<std::uint16_t>(byte(8));
        m.orders = {0, 1, 2, 3, 1};
        // Restart 0 to 4 over the five orders.
        m.restart = byte(5);
        for (int p = 0; p < 4; ++p) {
            xmw::Pattern& pattern = m.addPattern(1 + byte(40));
            for (xmw::Cell& cell : pattern.cells) {
                // One cell in three stays empty; the others take any note byte, instruments 0 to 5
                // although only 4 are added, and effects 0 to 39.
                if (byte(3) == 0) continue;
                cell = {byte(), byte(6), byte(), byte(40), byte()};
                // Half of those get a real note from 1 to 96, so notes actually trigger.
                if (byte(2) == 0) cell.note = static_cast<std::uint8_t>(1 + byte(96));
            }
        }
        for (int i = 0; i < 4; ++i) {
            xmw::Sample s = fixture::loopedSample(1 + byte(200));
            // Loop start lies inside the frames, and the length runs from 1 up to what remains, so
            // the loop never leaves the sample.
            s.loopStart = byte(static_cast<int>(s.frames.size()));
            s.loopLength =
                1 + byte(static_cast<int>(s.frames.size()) - static_cast<int>(s.loopStart));
            s.loop = byte(2) ? xmw::Loop::Forward : xmw::Loop::PingPong;
            // After the cast, finetune and relative note span all of −128..127.
            s.finetune = static_cast<std::int8_t>(byte());
            s.relativeNote = static_cast<std::int8_t>(byte());
            s.volume = byte(80);
            s.panning = byte();
            xmw::Instrument ins = xmw::instrumentWith(s);
            for (auto& slot : ins.sampleMap)
                slot = byte(20);
            for (xmw::Envelope* e : {&ins.volume, &ins.panning}) {
                // 2 to 12 points with x a multiple of 3 up to 765, in no order, and values up to
                // 69, above 64.
                const int points = 2 + byte(11);
                for (int k = 0; k < points; ++k)
                    e->points.push_back({static_cast<std::uint16_t>(byte() * 3), byte(70)});
                // Any mix of the three flags, with sustain and loop indexes 0 to 15 that may lie
                // past the points.
                e->type = byte(8);
                e->sustain = byte(16);
                e->loopStart = byte(16);
                e->loopEnd = byte(16);
            }
            // Vibrato types 4 and 5 have no waveform.
            ins.vibratoType = byte(6);
            ins.vibratoSweep = byte();
            ins.vibratoDepth = byte();
            ins.vibratoRate = byte();
            // Fadeout from 0 to 4080 in steps of 16.
            ins.fadeout = static_cast<std::uint16_t>(byte() * 16);
            m.instruments.push_back(ins);
        }
        Playback play(m);
        ASSERT_TRUE(play) << "round " << round;
        // 20000 ticks per round.
        for (int k = 0; k < 20000; ++k) {
            play.tick();
            expectSane(play.song());
            // An ASSERT in expectSane only returns from that helper, so this check stops the test
            // at the first failure instead of repeating it every tick.
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

} // namespace
