// The later ticks of a row: each effect's running part, traced tick by tick.
#include "playback_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvolin;
using fixture::Playback;

namespace {

// E4 is four note steps above C4.
constexpr std::uint8_t C4 = 49, E4 = 53;

using Probe = std::function<std::int32_t(const Channel&, const Module&)>;

std::int32_t periodOf(const Channel& ch, const Module&) {
    return ch.period;
}
std::int32_t periodDeltaOf(const Channel& ch, const Module&) {
    return ch.periodDelta;
}
std::int32_t volumeOf(const Channel& ch, const Module&) {
    return ch.volume;
}
std::int32_t volumeDeltaOf(const Channel& ch, const Module&) {
    return ch.volumeDelta;
}
std::int32_t panningOf(const Channel& ch, const Module&) {
    return ch.panning;
}
// Turns the new-note flag into 0 or 1.
std::int32_t newNoteOf(const Channel& ch, const Module&) {
    return (ch.updateFlags & FlagNewNote) != 0;
}
// Reads the song, not the channel, for the effects that change the global volume.
std::int32_t globalVolumeOf(const Channel&, const Module& song) {
    return song.globalVolume;
}

struct TraceCase {
    const char* what;
    std::vector<std::vector<xmw::Cell>> rows; // rows of channel cells from row 0
    std::uint16_t speed;
    Probe probe; // channel 0 after each tick
    std::vector<std::int32_t> trace;
    // linear picks the linear period table over the amiga one; samplePanning sets the sample's
    // panning, the start for the panning cases.
    bool linear = true;
    std::uint8_t samplePanning = 128;
};

class Trace : public testing::TestWithParam<TraceCase> {};

TEST_P(Trace, FollowsTheRowTickByTick) {
    const TraceCase& c = GetParam();
    const int channels = static_cast<int>(c.rows[0].size());
    // An eight-row pattern with as many channels as row 0 has cells. Trace entry k is the probe
    // after tick k, so a new row starts at every multiple of speed.
    xmw::Module m = fixture::singlePattern(channels, 8, c.speed, c.linear);
    m.instruments[0].samples[0].panning = c.samplePanning;
    for (std::size_t row = 0; row < c.rows.size(); ++row)
        for (int ch = 0; ch < channels; ++ch)
            m.patterns[0].at(static_cast<int>(row), ch) = c.rows[row][static_cast<std::size_t>(ch)];
    Playback play(m);
    ASSERT_TRUE(play);
    std::vector<std::int32_t> trace;
    for (std::size_t k = 0; k < c.trace.size(); ++k) {
        play.tick();
        trace.push_back(c.probe(Playback::channel(0), play.song()));
    }
    EXPECT_EQ(trace, c.trace);
}

constexpr std::uint8_t E = 14;

INSTANTIATE_TEST_SUITE_P(
    Cases, Trace,
    testing::Values(
        TraceCase{"arpeggio 037 linear",
                  {{{C4, 1, 0, 0, 0x37}}},
                  6,
                  periodDeltaOf,
                  {0, 192, 448, 0, 192, 448}},
        TraceCase{"arpeggio keeps the period",
                  {{{C4, 1, 0, 0, 0x37}}},
                  6,
                  periodOf,
                  {4608, 4608, 4608, 4608, 4608, 4608}},
        TraceCase{"arpeggio 0C0 amiga takes the period difference",
                  {{{C4, 1, 0, 0, 0xC0}}},
                  6,
                  periodDeltaOf,
                  {0, -856, 0, 0, -856, 0},
                  false},
        TraceCase{"arpeggio counts on through a pattern delay",
                  {{{C4, 1, 0, 0, 0x37}, {0, 0, 0, E, 0xE1}}},
                  3,
                  periodDeltaOf,
                  {0, 192, 448, 0, 192, 448, 0}},
        TraceCase{"portamento up stops at 56",
                  {{{C4, 1, 0, 1, 0xFF}}},
                  6,
                  periodOf,
                  {4608, 3588, 2568, 1548, 528, 56}},
        TraceCase{"portamento down has no upper bound",
                  {{{C4, 1, 0, 2, 0xFF}}},
                  6,
                  periodOf,
                  {4608, 5628, 6648, 7668, 8688, 9708}},
        TraceCase{"portamento repeats its memory",
                  {{{C4, 1, 0, 2, 0x04}}, {{0, 0, 0, 2, 0}}},
                  3,
                  periodOf,
                  {4608, 4624, 4640, 4640, 4656, 4672}},
        TraceCase{"tone portamento down to its note",
                  {{{C4, 1, 0, 0, 0}}, {{E4, 0, 0, 3, 0x20}}},
                  3,
                  periodOf,
                  {4608, 4608, 4608, 4608, 4480, 4352, 4352}},
        TraceCase{"tone portamento up never overshoots",
                  {{{E4, 1, 0, 0, 0}}, {{C4, 0, 0, 3, 0x30}}},
                  3,
                  periodOf,
                  {4352, 4352, 4352, 4352, 4544, 4608, 4608}},
        TraceCase{"5xy slides the volume",
                  {{{C4, 1, 0x30, 0, 0}}, {{E4, 0, 0, 3, 0x20}}, {{0, 0, 0, 5, 0x02}}},
                  2,
                  volumeOf,
                  {32, 32, 32, 32, 32, 30}},
        TraceCase{"5xy moves the period too",
                  {{{C4, 1, 0x30, 0, 0}}, {{E4, 0, 0, 3, 0x20}}, {{0, 0, 0, 5, 0x02}}},
                  2,
                  periodOf,
                  {4608, 4608, 4608, 4480, 4480, 4352}},
        TraceCase{"volume slide up stops at 64",
                  {{{C4, 1, 0x30, 10, 0xF0}}},
                  6,
                  volumeOf,
                  {32, 47, 62, 64, 64, 64}},
        TraceCase{"volume slide down stops at 0",
                  {{{C4, 1, 0x30, 10, 0x0F}}},
                  6,
                  volumeOf,
                  {32, 17, 2, 0, 0, 0}},
        TraceCase{"volume slide: the high nibble wins",
                  {{{C4, 1, 0x30, 10, 0x23}}},
                  3,
                  volumeOf,
                  {32, 34, 36}},
        TraceCase{"vibrato sine advances from the second tick",
                  {{{C4, 1, 0, 4, 0x8F}}, {{0, 0, 0, 4, 0}}},
                  6,
                  periodDeltaOf,
                  {0, 0, -84, -116, -84, 0, 84, 84, 116}},
        TraceCase{"vibrato with volume slide",
                  {{{C4, 1, 0x30, 4, 0x8F}}, {{0, 0, 0, 6, 0x01}}},
                  6,
                  volumeOf,
                  {32, 32, 32, 32, 32, 32, 32, 31, 30}},
        TraceCase{"6xy keeps the vibrato going",
                  {{{C4, 1, 0x30, 4, 0x8F}}, {{0, 0, 0, 6, 0x01}}},
                  6,
                  periodDeltaOf,
                  {0, 0, -84, -116, -84, 0, 84, 84, 116}},
        TraceCase{"tremolo sine is capped at 64",
                  {{{C4, 1, 0x30, 7, 0x4F}}},
                  6,
                  volumeDeltaOf,
                  {0, 0, 22, 32, 32, 32}},
        TraceCase{"tremolo below zero is capped at the volume",
                  {{{C4, 1, 0x30, 7, 0x4F}}, {{0, 0, 0, 7, 0}}, {{0, 0, 0, 7, 0}}},
                  6,
                  volumeDeltaOf,
                  {0, 0, 22, 32, 32, 32, 0, 32, 32, 22, 0, -22, 0, -32, -32, -32, -32, -32}},
        TraceCase{
            "E93 retriggers on tick 3", {{{C4, 1, 0, E, 0x93}}}, 6, newNoteOf, {1, 0, 0, 1, 0, 0}},
        TraceCase{"E93 through a pattern delay",
                  {{{0, 0, 0, E, 0x93}, {0, 0, 0, E, 0xE1}}},
                  6,
                  newNoteOf,
                  {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
        TraceCase{
            "EC2 cuts on tick 2", {{{C4, 1, 0x30, E, 0xC2}}}, 6, volumeOf, {32, 32, 0, 0, 0, 0}},
        TraceCase{
            "EC3 at speed 3 never cuts", {{{C4, 1, 0x30, E, 0xC3}}}, 3, volumeOf, {32, 32, 32}},
        TraceCase{"EC0 never cuts", {{{C4, 1, 0x30, E, 0xC0}}}, 3, volumeOf, {32, 32, 32}},
        TraceCase{"ED2 starts the note on tick 2",
                  {{{C4, 1, 0, E, 0xD2}}},
                  6,
                  newNoteOf,
                  {0, 0, 1, 0, 0, 0}},
        TraceCase{"ED applies the volume column again",
                  {{{C4, 1, 0x30, 0, 0}}, {{C4, 1, 0x20, E, 0xD2}}},
                  3,
                  volumeOf,
                  {32, 32, 32, 32, 32, 16}},
        TraceCase{"ED0 never sounds", {{{C4, 1, 0, E, 0xD0}}}, 6, newNoteOf, {0, 0, 0, 0, 0, 0}},
        TraceCase{"R81 retriggers every tick and bounds the volume",
                  {{{C4, 1, 0, 12, 0x50}}, {{0, 0, 0, 27, 0x81}}},
                  3,
                  volumeOf,
                  {80, 80, 80, 80, 64, 64}},
        TraceCase{"R81 retriggers on every later tick",
                  {{{C4, 1, 0, 12, 0x50}}, {{0, 0, 0, 27, 0x81}}},
                  3,
                  newNoteOf,
                  {1, 0, 0, 0, 1, 1}},
        TraceCase{"R with interval 2 and action 1",
                  {{{C4, 1, 0x30, 27, 0x12}}},
                  6,
                  volumeOf,
                  {32, 32, 31, 31, 30, 30}},
        TraceCase{"R00 repeats the last interval and action",
                  {{{C4, 1, 0x30, 27, 0x12}}, {{0, 0, 0, 27, 0}}},
                  3,
                  volumeOf,
                  {32, 32, 31, 31, 31, 30}},
        TraceCase{"H slides the global volume",
                  {{{0, 0, 0, 17, 0x03}}},
                  4,
                  globalVolumeOf,
                  {64, 61, 58, 55}},
        TraceCase{"H on two channels slides twice a tick",
                  {{{0, 0, 0, 17, 0x03}, {0, 0, 0, 17, 0}}},
                  3,
                  globalVolumeOf,
                  {64, 58, 52}},
        TraceCase{"H up stops at 64",
                  {{{0, 0, 0, 16, 0x3E}}, {{0, 0, 0, 17, 0x10}}},
                  4,
                  globalVolumeOf,
                  {62, 62, 62, 62, 62, 63, 64, 64}},
        TraceCase{"P04 stops at 0",
                  {{{C4, 1, 0, 25, 0x04}}},
                  6,
                  panningOf,
                  {10, 6, 2, 0, 0, 0},
                  true,
                  10},
        TraceCase{"P40 stops at 255",
                  {{{C4, 1, 0, 25, 0x40}}},
                  4,
                  panningOf,
                  {250, 254, 255, 255},
                  true,
                  250},
        TraceCase{
            "tremor T21", {{{C4, 1, 0x30, 29, 0x21}}}, 6, volumeDeltaOf, {0, 0, 0, -32, -32, 0}},
        TraceCase{"tremor runs on across rows",
                  {{{C4, 1, 0x30, 29, 0x10}}, {{0, 0, 0, 29, 0}}},
                  3,
                  volumeDeltaOf,
                  {0, 0, -32, 0, 0, -32}},
        TraceCase{"volume column 0x62 slides on every tick",
                  {{{C4, 1, 0x62, 0, 0}}},
                  6,
                  volumeOf,
                  {62, 60, 58, 56, 54, 52}},
        TraceCase{"volume column 0x72 slides up to 64",
                  {{{C4, 1, 0x72, 12, 0x38}}},
                  6,
                  volumeOf,
                  {56, 58, 60, 62, 64, 64}},
        TraceCase{
            "volume column 0x82 slides once", {{{C4, 1, 0x82, 0, 0}}}, 3, volumeOf, {62, 62, 62}},
        TraceCase{"volume column 0x92 slides once",
                  {{{C4, 1, 0x30, 0, 0}}, {{0, 0, 0x92, 0, 0}}},
                  3,
                  volumeOf,
                  {32, 32, 32, 34, 34, 34}},
        TraceCase{"volume column D4 leaves 0..255",
                  {{{C4, 1, 0xD4, 0, 0}}},
                  6,
                  panningOf,
                  {6, 2, -2, -6, -10, -14},
                  true,
                  10},
        TraceCase{"volume column E8 leaves 0..255",
                  {{{C4, 1, 0xE8, 0, 0}}},
                  3,
                  panningOf,
                  {258, 266, 274},
                  true,
                  250},
        TraceCase{"volume column B vibrato with A's speed",
                  {{{C4, 1, 0xA8, 0, 0}}, {{0, 0, 0xBF, 0, 0}}},
                  6,
                  periodDeltaOf,
                  {0, 0, 0, 0, 0, 0, 0, 0, -84, -116, -84, 0}},
        TraceCase{"volume column F glides",
                  {{{C4, 1, 0, 0, 0}}, {{E4, 0, 0, 3, 0}}, {{0, 0, 0xF2, 0, 0}}},
                  3,
                  periodOf,
                  {4608, 4608, 4608, 4608, 4608, 4608, 4608, 4480, 4352}}),
    fixture::caseName<TraceCase>);

TEST(Arpeggio, PlaysTheThreeNotesOnTheVoice) {
    xmw::Module m = fixture::singlePattern(1, 2, 6);
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0x37};
    Playback play(m);
    std::vector<std::int32_t> hertz;
    for (int k = 0; k < 6; ++k) {
        play.tick();
        hertz.push_back(Playback::voice(0).frequency);
    }
    // The three notes sound in turn as voice frequencies 8363, 9945 and 12530 Hz.
    EXPECT_EQ(hertz, (std::vector<std::int32_t>{8363, 9945, 12530, 8363, 9945, 12530}));
}

struct RetriggerVolumeCase {
    std::uint8_t action;
    std::uint8_t volume; // set with C on the row before
    // after is the channel volume once R has fired with the given action.
    std::int32_t after;
};

TEST(RetriggerVolume, ActionsChangeTheVolumeAndBoundIt) {
    // Actions traced: 1 to 5 take 1, 2, 4, 8 and 16; 6 takes two thirds, e.g. 64 × 2 / 3 = 42.
    // Action 7 halves, 41 giving 20, and 8 keeps the volume. Actions 9 to 13 add 1, 2, 4, 8 and
    // 16, 14 takes three halves and 15 doubles. Results are kept within 0..64, e.g. 60 + 16 ends
    // at 64.
    const RetriggerVolumeCase cases[] = {
        {0, 80, 80},  {1, 40, 39},  {2, 40, 38},  {3, 40, 36},  {4, 40, 32},
        {5, 40, 24},  {5, 10, 0},   {6, 64, 42},  {7, 41, 20},  {8, 80, 64},
        {9, 40, 41},  {10, 40, 42}, {11, 40, 44}, {12, 40, 48}, {13, 40, 56},
        {13, 60, 64}, {14, 40, 60}, {15, 40, 64}, {15, 20, 40}, {6, 80, 53},
    };
    for (const RetriggerVolumeCase& c : cases) {
        // Speed 2. Row 0 sets the volume with C, row 1 holds R with interval 1, so after four
        // ticks the retrigger on row 1, tick 1 has just fired.
        xmw::Module m = fixture::singlePattern(1, 2, 2);
        m.patterns[0].at(0, 0) = {C4, 1, 0, 12, c.volume};
        m.patterns[0].at(1, 0) = {0, 0, 0, 27, static_cast<std::uint8_t>(c.action << 4 | 1)};
        Playback play(m);
        play.ticks(4);
        EXPECT_EQ(Playback::channel(0).volume, c.after)
            << "action " << int{c.action} << " on " << int{c.volume};
        EXPECT_TRUE(Playback::channel(0).updateFlags & FlagNewNote);
        // Only a non-zero action raises FlagVolume.
        EXPECT_EQ((Playback::channel(0).updateFlags & FlagVolume) != 0, c.action != 0);
    }
}

TEST(NoteDelay, KeepsVolumeAndPanningAwayFromTheVoiceAroundTheStart) {
    xmw::Module m = fixture::singlePattern(1, 2, 6);
    // An envelope raises FlagVolume on every tick; the delay must still keep it off.
    m.instruments[0].volume.points = {{0, 64}, {100, 0}};
    m.instruments[0].volume.type = 1;
    m.patterns[0].at(0, 0) = {C4, 1, 0x30, E, 0xD2};
    Playback play(m);
    // Only the start, volume and panning flags are kept, to check they stay off before tick 2 and
    // after it.
    std::vector<int> flags, sounding;
    for (int k = 0; k < 6; ++k) {
        play.tick();
        flags.push_back(Playback::channel(0).updateFlags &
                        (FlagNewNote | FlagVolume | FlagPanning));
        sounding.push_back(Playback::voice(0).sample != nullptr);
    }
    const int start = FlagNewNote | FlagVolume | FlagPanning;
    EXPECT_EQ(flags, (std::vector<int>{0, 0, start, 0, 0, 0}));
    EXPECT_EQ(sounding, (std::vector<int>{0, 0, 1, 1, 1, 1}));
    // Tick 2's trigger reset restarts the envelope at 64: 32 × 64 gives 63, frozen from then on.
    EXPECT_EQ(Playback::voice(0).volume, 63);
    // The envelope went on from tick 2, so its output is below 64 while the voice volume stays
    // frozen.
    EXPECT_LT(Playback::channel(0).volEnvOutput, 64) << "the envelope went on meanwhile";
}

TEST(GlobalVolumeSlide, OtherChannelsHearItOnlyWithTheirOwnVolumeChange) {
    xmw::Module m = fixture::singlePattern(2, 4, 4);
    // Channel 0 slides the global volume down 8 on each later tick: 64 - 3 × 8 = 40 after four
    // ticks at speed 4.
    m.patterns[0].at(0, 0) = {C4, 1, 0, 17, 0x08};
    m.patterns[0].at(0, 1) = {C4, 1, 0, 0, 0};
    Playback play(m);
    play.ticks(4);
    EXPECT_EQ(play.song().globalVolume, 40);
    EXPECT_EQ(Playback::voice(1).volume, 127) << "no flag on the later ticks";
    play.tick();
    // Tick 0 of the next row sets voice 1's volume again with global volume 40: 127 × 40 / 64
    // gives 79.
    EXPECT_EQ(Playback::voice(1).volume, 79);
}

} // namespace
