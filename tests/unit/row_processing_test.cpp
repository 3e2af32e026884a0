// A row's first tick: what a cell latches, what it triggers, and every first-tick effect with its
// parameter memory.
#include "playback_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvolin;
using fixture::Playback;

namespace {

// Cell notes count from 1, so cell 49 latches note index 48 and cell 53 latches index 52. The
// periods are the linear ones, 7680 - 64 × index, which gives 4608 and 4352.
constexpr std::uint8_t C4 = 49, E4 = 53; // cell notes; E-4 is note index 52
constexpr std::int32_t periodC4 = 4608, periodE4 = 4352;

// Instrument 1: volume 40, panning 60. Instrument 2: volume 20, panning 200, an octave up.
xmw::Module twoInstruments(int rows = 4, std::uint16_t speed = 6) {
    xmw::Module m = fixture::singlePattern(1, rows, speed);
    // The fixture's instrument is dropped, so instruments 1 and 2 are exactly the two built here.
    m.instruments.clear();
    m.instruments.push_back(xmw::instrumentWith(fixture::loopedSample(64, 40, 60)));
    xmw::Sample high = fixture::loopedSample(64, 20, 200);
    // A relative note of 12 makes E-4 on instrument 2 sound as real note 64, with period 7680 - 64
    // × 64 = 3584.
    high.relativeNote = 12;
    m.instruments.push_back(xmw::instrumentWith(high));
    return m;
}

// The expected channel state on row 1's first tick.
struct LatchCase {
    const char* what;
    xmw::Cell cell; // row 1, after C-4 with instrument 1 and volume 16 on row 0
    std::uint8_t noteIndex, instrumentIndex, realNote;
    std::int32_t notePeriod, period, volume, panning;
    bool newNote;
};

// An instrument alone reloads volume and panning without a retrigger and keeps realNote 48. 3xx
// and 5xx keep the old noteIndex and period and move only notePeriod to E-4 as the target. 3xx
// with an instrument takes volume 40 from the sample still playing. Volume column F0 latches and
// jumps the period with no retrigger. Instrument 9 is index 8, beyond both instruments, and gives
// volume and panning 0.
class Latch : public testing::TestWithParam<LatchCase> {};

TEST_P(Latch, TakesNoteAndInstrumentAsTheCellSays) {
    const LatchCase& c = GetParam();
    xmw::Module m = twoInstruments();
    // Row 0's volume column 0x20 sets volume 16, the value kept by cases that carry no instrument.
    m.patterns[0].at(0, 0) = {C4, 1, 0x20, 0, 0};
    m.patterns[0].at(1, 0) = c.cell;
    Playback play(m);
    // At speed 6, six ticks finish row 0 and the seventh is row 1's first tick.
    play.ticks(7);
    const Channel& ch = Playback::channel(0);
    EXPECT_EQ(ch.noteIndex, c.noteIndex);
    EXPECT_EQ(ch.instrumentIndex, c.instrumentIndex);
    EXPECT_EQ(ch.realNote, c.realNote);
    EXPECT_EQ(ch.notePeriod, c.notePeriod);
    EXPECT_EQ(ch.period, c.period);
    EXPECT_EQ(ch.volume, c.volume);
    EXPECT_EQ(ch.panning, c.panning);
    EXPECT_EQ((ch.updateFlags & FlagNewNote) != 0, c.newNote);
    // Only a retrigger moves the channel onto voice 32; without one it stays on voice 0.
    EXPECT_EQ(ch.voice->index, c.newNote ? 32 : 0) << "a retrigger hands the old note over";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Latch,
    testing::Values(
        LatchCase{"note and instrument", {E4, 2, 0, 0, 0}, 52, 1, 64, 3584, 3584, 20, 200, true},
        LatchCase{"note alone keeps the volume",
                  {E4, 0, 0, 0, 0},
                  52,
                  0,
                  52,
                  periodE4,
                  periodE4,
                  16,
                  60,
                  true},
        LatchCase{"instrument alone resets without a retrigger",
                  {0, 2, 0, 0, 0},
                  48,
                  1,
                  48,
                  periodC4,
                  periodC4,
                  20,
                  200,
                  false},
        LatchCase{"3xx glides on the old latch",
                  {E4, 0, 0, 3, 0x10},
                  48,
                  0,
                  52,
                  periodE4,
                  periodC4,
                  16,
                  60,
                  false},
        LatchCase{"3xx with an instrument resets with the old sample",
                  {E4, 2, 0, 3, 0x10},
                  48,
                  0,
                  52,
                  periodE4,
                  periodC4,
                  40,
                  60,
                  false},
        LatchCase{"5xx glides on the old latch",
                  {E4, 0, 0, 5, 0},
                  48,
                  0,
                  52,
                  periodE4,
                  periodC4,
                  16,
                  60,
                  false},
        LatchCase{"volume column Fx latches and jumps without a retrigger",
                  {E4, 0, 0xF0, 0, 0},
                  52,
                  0,
                  52,
                  periodE4,
                  periodE4,
                  16,
                  60,
                  false},
        LatchCase{"instrument beyond the module is silent",
                  {0, 9, 0, 0, 0},
                  48,
                  8,
                  48,
                  periodC4,
                  periodC4,
                  0,
                  0,
                  false}),
    fixture::caseName<LatchCase>);

TEST(Latch, TonePortamentoTakesItsTargetFromTheNewNote) {
    xmw::Module m = twoInstruments();
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
    m.patterns[0].at(1, 0) = {E4, 0, 0, 3, 0x10};
    // Row 2's volume column F4 sets speed 4 × 16 = 0x40 and retargets the slide to C-4.
    m.patterns[0].at(2, 0) = {C4, 0, 0xF4, 0, 0};
    Playback play(m);
    play.ticks(7);
    EXPECT_EQ(Playback::channel(0).portaTarget, periodE4);
    EXPECT_EQ(Playback::channel(0).portaSpeed, 0x10);
    // Six more ticks reach row 2's first tick.
    play.ticks(6);
    EXPECT_EQ(Playback::channel(0).portaTarget, periodC4);
    EXPECT_EQ(Playback::channel(0).portaSpeed, 0x40);
}

TEST(Latch, SampleMapEntryOf16OrMorePlaysTheEmptySample) {
    xmw::Module m = twoInstruments();
    // A map entry of 16 or more selects the shared emptySample. The volume becomes 0, and the
    // period is E-4's own, without instrument 2's relative note.
    m.instruments[1].sampleMap[52] = 16;
    m.patterns[0].at(0, 0) = {E4, 2, 0, 0, 0};
    Playback play(m);
    play.tick();
    EXPECT_EQ(Playback::voice(0).sample, &emptySample);
    EXPECT_EQ(Playback::channel(0).volume, 0);
    EXPECT_EQ(Playback::channel(0).notePeriod, periodE4);
}

struct KeyOffCase {
    const char* what;
    xmw::Cell cell;
    bool envelope;
    std::int32_t volEnvOutput, volume, fadeoutVolume;
};

// Both note 97 and effect 20 (K) release the note. Without an envelope, volEnvOutput drops to 0.
// An instrument on the key-off row resets the volume to 40 first. With an envelope, the output
// holds at 48 and only the fadeout acts.
class KeyOff : public testing::TestWithParam<KeyOffCase> {};

TEST_P(KeyOff, ReleasesTheNoteOnItsOwnTick) {
    const KeyOffCase& c = GetParam();
    xmw::Module m = twoInstruments();
    m.instruments[0].fadeout = 1000; // 2000 a tick
    // Type 1 turns the envelope on; its two points hold it flat at 48.
    if (c.envelope) {
        m.instruments[0].volume.points = {{0, 48}, {100, 48}};
        m.instruments[0].volume.type = 1;
    }
    // Volume column 0x30 sets volume 32.
    m.patterns[0].at(0, 0) = {C4, 1, 0x30, 0, 0};
    m.patterns[0].at(1, 0) = c.cell;
    Playback play(m);
    play.ticks(6);
    EXPECT_EQ(Playback::channel(0).keyOff, 0);
    play.tick();
    const Channel& ch = Playback::channel(0);
    EXPECT_EQ(ch.keyOff, 1);
    EXPECT_EQ(ch.volEnvOutput, c.volEnvOutput);
    EXPECT_EQ(ch.volume, c.volume);
    // 65536 - 2000 = 63536, so the fadeout already acts on the key-off tick itself.
    EXPECT_EQ(ch.fadeoutVolume, c.fadeoutVolume);
    EXPECT_TRUE(ch.updateFlags & FlagVolume);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyOff,
    testing::Values(
        KeyOffCase{"key-off note without envelope silences", {97, 0, 0, 0, 0}, false, 0, 32, 63536},
        KeyOffCase{"K with any parameter", {0, 0, 0, 20, 0x33}, false, 0, 32, 63536},
        KeyOffCase{
            "key-off with an instrument resets first", {97, 1, 0, 0, 0}, false, 0, 40, 63536},
        KeyOffCase{
            "with a volume envelope only the fadeout acts", {97, 0, 0, 0, 0}, true, 48, 32, 63536}),
    fixture::caseName<KeyOffCase>);

TEST(KeyOff, NoteWithoutInstrumentAfterKeyOffStaysReleased) {
    // At speed 2, five ticks reach row 2's first tick. There, E-4 without an instrument
    // retriggers, yet keyOff stays 1 and the envelope output stays 0.
    xmw::Module m = twoInstruments(4, 2);
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
    m.patterns[0].at(1, 0) = {97, 0, 0, 0, 0};
    m.patterns[0].at(2, 0) = {E4, 0, 0, 0, 0};
    Playback play(m);
    play.ticks(5);
    const Channel& ch = Playback::channel(0);
    EXPECT_TRUE(ch.updateFlags & FlagNewNote);
    EXPECT_EQ(ch.keyOff, 1);
    EXPECT_EQ(ch.volEnvOutput, 0);
}

struct MemoryCase {
    const char* what;
    xmw::Cell first, second; // rows 0 and 1, speed 1: first ticks only
    // The check receives the song as well, for memories kept once per module.
    std::function<void(const Channel&, const Module&)> check;
};

// A zero parameter reuses the stored one. 4xy and 7xy keep a nibble only where it is zero. R
// stores both nibbles as given. 1/2, E1/E2 and X1/X2 each keep their own memory, while A, 5 and 6
// share one memory and EA and EB share another.
class Memory : public testing::TestWithParam<MemoryCase> {};

TEST_P(Memory, ZeroParameterRepeatsTheLastOne) {
    const MemoryCase& c = GetParam();
    xmw::Module m = twoInstruments(4, 1);
    m.patterns[0].at(0, 0) = c.first;
    m.patterns[0].at(1, 0) = c.second;
    Playback play(m);
    // At speed 1, two ticks are exactly the first ticks of rows 0 and 1.
    play.ticks(2);
    c.check(Playback::channel(0), play.song());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Memory,
    testing::Values(MemoryCase{"1xx",
                               {0, 0, 0, 1, 0x21},
                               {0, 0, 0, 1, 0},
                               [](auto& ch, auto&) { EXPECT_EQ(ch.portaUpMemory, 0x21); }},
                    MemoryCase{"1xx and 2xx apart",
                               {0, 0, 0, 1, 0x21},
                               {0, 0, 0, 2, 0x05},
                               [](auto& ch, auto&) {
                                   EXPECT_EQ(ch.portaUpMemory, 0x21);
                                   EXPECT_EQ(ch.portaDownMemory, 0x05);
                               }},
                    MemoryCase{"2xx",
                               {0, 0, 0, 2, 0x13},
                               {0, 0, 0, 2, 0},
                               [](auto& ch, auto&) { EXPECT_EQ(ch.portaDownMemory, 0x13); }},
                    MemoryCase{"3xx speed",
                               {0, 0, 0, 3, 0x13},
                               {0, 0, 0, 3, 0},
                               [](auto& ch, auto&) { EXPECT_EQ(ch.portaSpeed, 0x13); }},
                    MemoryCase{"4xy nibble by nibble",
                               {0, 0, 0, 4, 0x35},
                               {0, 0, 0, 4, 0x07},
                               [](auto& ch, auto&) {
                                   // The zero speed nibble of 0x07 keeps 3 from 0x35, while its
                                   // depth 7 replaces 5.
                                   EXPECT_EQ(ch.vibratoSpeed, 3);
                                   EXPECT_EQ(ch.vibratoDepth, 7);
                               }},
                    MemoryCase{"A, 5 and 6 share one memory",
                               {0, 0, 0, 10, 0x24},
                               {0, 0, 0, 5, 0},
                               [](auto& ch, auto&) { EXPECT_EQ(ch.volumeSlideMemory, 0x24); }},
                    MemoryCase{"6xx writes the shared memory",
                               {0, 0, 0, 10, 0x24},
                               {0, 0, 0, 6, 0x30},
                               [](auto& ch, auto&) { EXPECT_EQ(ch.volumeSlideMemory, 0x30); }},
                    MemoryCase{"7xy nibble by nibble",
                               {0, 0, 0, 7, 0x35},
                               {0, 0, 0, 7, 0x60},
                               [](auto& ch, auto&) {
                                   // 0x60 brings speed 6, while its zero depth nibble keeps 5.
                                   EXPECT_EQ(ch.tremoloSpeed, 6);
                                   EXPECT_EQ(ch.tremoloDepth, 5);
                               }},
                    MemoryCase{"9xx",
                               {0, 0, 0, 9, 0x02},
                               {0, 0, 0, 9, 0},
                               [](auto& ch, auto&) { EXPECT_EQ(ch.sampleOffsetMemory, 2); }},
                    MemoryCase{
                        "H is one memory for the module",
                        {0, 0, 0, 17, 0x04},
                        {0, 0, 0, 17, 0},
                        [](auto&, auto& song) { EXPECT_EQ(song.globalVolumeSlideMemory, 0x04); }},
                    MemoryCase{"P",
                               {0, 0, 0, 25, 0x40},
                               {0, 0, 0, 25, 0},
                               [](auto& ch, auto&) { EXPECT_EQ(ch.panningSlideMemory, 0x40); }},
                    MemoryCase{"R keeps both nibbles together",
                               {0, 0, 0, 27, 0x93},
                               {0, 0, 0, 27, 0},
                               [](auto& ch, auto&) {
                                   EXPECT_EQ(ch.retrigVolumeAction, 9);
                                   EXPECT_EQ(ch.retrigInterval, 3);
                               }},
                    MemoryCase{"R with a zero nibble still stores it",
                               {0, 0, 0, 27, 0x93},
                               {0, 0, 0, 27, 0x05},
                               [](auto& ch, auto&) {
                                   // Unlike 4xy, R's zero nibble overwrites, so 0x05 leaves action
                                   // 0.
                                   EXPECT_EQ(ch.retrigVolumeAction, 0);
                                   EXPECT_EQ(ch.retrigInterval, 5);
                               }},
                    MemoryCase{"T",
                               {0, 0, 0, 29, 0x21},
                               {0, 0, 0, 29, 0},
                               [](auto& ch, auto&) {
                                   // Each nibble plus one: 0x21 gives 3 on-ticks and 2 off-ticks.
                                   EXPECT_EQ(ch.tremorOnTicks, 3);
                                   EXPECT_EQ(ch.tremorOffTicks, 2);
                               }},
                    MemoryCase{"X1 and X2 apart",
                               {0, 0, 0, 33, 0x13},
                               {0, 0, 0, 33, 0x25},
                               [](auto& ch, auto&) {
                                   EXPECT_EQ(ch.extraFineUpMemory, 3);
                                   EXPECT_EQ(ch.extraFineDownMemory, 5);
                               }},
                    MemoryCase{"E1 and E2 apart",
                               {0, 0, 0, 14, 0x13},
                               {0, 0, 0, 14, 0x25},
                               [](auto& ch, auto&) {
                                   // 0x13 stores 3 for E1 and 0x25 stores 5 for E2, and neither
                                   // clears the other.
                                   EXPECT_EQ(ch.finePortaUpMemory, 3);
                                   EXPECT_EQ(ch.finePortaDownMemory, 5);
                               }},
                    MemoryCase{"EA and EB share one memory",
                               {0, 0, 0, 14, 0xA3},
                               {0, 0, 0, 14, 0xB0},
                               [](auto& ch, auto&) { EXPECT_EQ(ch.fineVolumeSlideMemory, 3); }}),
    fixture::caseName<MemoryCase>);

struct FirstTickCase {
    const char* what;
    // This field lists rows from row 1 on.
    std::vector<xmw::Cell> rows; // row 0 carries C-4, instrument 1 and volume 48 unless it is set
    std::function<void(const Channel&, const Module&)> check;
};

// E8F gives 15 × 16 = 240. E47 then E73 makes waveControl 0x37, with E7 in the high nibble and E4
// in the low one. E13 moves 3 × 4 = 12 and E10 repeats it, giving 24. EA9 then EA0 reaches 57,
// then 66 capped at 64. Four EBF steps take 48 past 0 and stop at 0.
class FirstTick : public testing::TestWithParam<FirstTickCase> {};

TEST_P(FirstTick, ActsOnTheRowsFirstTick) {
    const FirstTickCase& c = GetParam();
    // At speed 1, every tick is a row's first tick.
    xmw::Module m = twoInstruments(8, 1);
    // Volume column 0x40 sets volume 48 on row 0.
    m.patterns[0].at(0, 0) = {C4, 1, 0x40, 0, 0};
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
        xmw::Cell& cell = m.patterns[0].at(static_cast<int>(row) + 1, 0);
        cell = c.rows[row];
    }
    Playback play(m);
    // One tick for row 0, plus one for each case row.
    play.ticks(1 + static_cast<int>(c.rows.size()));
    c.check(Playback::channel(0), play.song());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstTick,
    testing::Values(
        FirstTickCase{"8xx sets the panning",
                      {{0, 0, 0, 8, 0xB3}},
                      [](auto& ch, auto&) {
                          EXPECT_EQ(ch.panning, 0xB3);
                          EXPECT_TRUE(ch.updateFlags & FlagPanning);
                      }},
        FirstTickCase{"C50 sets volume 80",
                      {{0, 0, 0, 12, 0x50}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.volume, 80); }},
        FirstTickCase{"G50 caps the global volume at 64",
                      {{0, 0, 0, 16, 0x50}},
                      [](auto& ch, auto& song) {
                          // G clamps 0x50 (80) to 64, whereas C50 leaves the channel volume at 80.
                          EXPECT_EQ(song.globalVolume, 64);
                          EXPECT_TRUE(ch.updateFlags & FlagVolume);
                      }},
        FirstTickCase{"G20",
                      {{0, 0, 0, 16, 0x20}},
                      [](auto&, auto& song) { EXPECT_EQ(song.globalVolume, 32); }},
        FirstTickCase{"E8y sets 16 times y",
                      {{0, 0, 0, 14, 0x8F}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.panning, 240); }},
        FirstTickCase{"E4y and E7y set the wave control nibbles",
                      {{0, 0, 0, 14, 0x47}, {0, 0, 0, 14, 0x73}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.waveControl, 0x37); }},
        FirstTickCase{"E1y moves 4 units a step and remembers",
                      {{0, 0, 0, 14, 0x13}, {0, 0, 0, 14, 0x10}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.period, periodC4 - 24); }},
        FirstTickCase{"E2y",
                      {{0, 0, 0, 14, 0x23}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.period, periodC4 + 12); }},
        FirstTickCase{"X1y moves one unit a step and remembers",
                      {{0, 0, 0, 33, 0x13}, {0, 0, 0, 33, 0x10}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.period, periodC4 - 6); }},
        FirstTickCase{"X2y",
                      {{0, 0, 0, 33, 0x23}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.period, periodC4 + 3); }},
        FirstTickCase{"other X sub-commands do nothing",
                      {{0, 0, 0, 33, 0x33}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.period, periodC4); }},
        FirstTickCase{"EAy stops at 64",
                      {{0, 0, 0, 14, 0xA9}, {0, 0, 0, 14, 0xA0}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.volume, 64); }},
        FirstTickCase{"EBy with EA's memory",
                      {{0, 0, 0, 14, 0xA5}, {0, 0, 0, 14, 0xB0}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.volume, 48); }},
        FirstTickCase{
            "EBy stops at 0",
            {{0, 0, 0, 14, 0xBF}, {0, 0, 0, 14, 0xBF}, {0, 0, 0, 14, 0xBF}, {0, 0, 0, 14, 0xBF}},
            [](auto& ch, auto&) { EXPECT_EQ(ch.volume, 0); }},
        FirstTickCase{"EAy pulls a volume above 64 down",
                      {{0, 0, 0, 12, 0x50}, {0, 0, 0, 14, 0xA1}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.volume, 64); }},
        FirstTickCase{"T applies the tremor once",
                      {{0, 0, 0, 29, 0x00}},
                      [](auto& ch, auto&) {
                          // Never given lengths, the gate is shut from the start.
                          EXPECT_EQ(ch.volumeDelta, -48);
                          // With zero lengths the count stays 0 and the whole volume of 48 is
                          // cancelled.
                          EXPECT_EQ(ch.tremorCount, 0);
                      }},
        FirstTickCase{"T21 opens for three ticks",
                      {{0, 0, 0, 29, 0x21}},
                      [](auto& ch, auto&) {
                          // On the tremor's first tick the gate is open, and one of the three open
                          // ticks has been counted.
                          EXPECT_EQ(ch.volumeDelta, 0);
                          EXPECT_EQ(ch.tremorCount, 1);
                      }},
        FirstTickCase{"E5y changes only later notes",
                      {{C4, 0, 0, 14, 0x57}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.period, periodC4); }},
        FirstTickCase{"E5y reaches the next note, unsigned",
                      {{0, 0, 0, 14, 0x57}, {C4, 0, 0, 0, 0}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.period, periodC4 - 3); }},
        FirstTickCase{"E5F is finetune 15, not -1",
                      {{0, 0, 0, 14, 0x5F}, {C4, 0, 0, 0, 0}},
                      [](auto& ch, auto&) { EXPECT_EQ(ch.period, periodC4 - 7); }}),
    fixture::caseName<FirstTickCase>);

TEST(FirstTick, TremoloLeavesItsLastOffsetInTheVolume) {
    for (const std::uint8_t nextEffect : {std::uint8_t{0}, std::uint8_t{7}}) {
        // At speed 3 the tremolo runs with speed 4 and depth 15, starting from volume 32.
        xmw::Module m = twoInstruments(4, 3);
        m.patterns[0].at(0, 0) = {C4, 1, 0x30, 7, 0x4F};
        m.patterns[0].at(1, 0) = {0, 0, 0, nextEffect, 0};
        Playback play(m);
        // Three ticks finish row 0, leaving the tremolo at phase 4.
        play.ticks(3);
        // Phase 4 of the sine is 97: 15 × 97 >> 6 = 22.
        EXPECT_EQ(Playback::channel(0).volumeDelta, 22);
        play.tick();
        // Row 1's first tick without tremolo folds the offset in, giving 32 + 22 = 54. With effect
        // 7 it drops the offset, so the volume stays 32. The delta is cleared either way.
        EXPECT_EQ(Playback::channel(0).volume, nextEffect == 7 ? 32 : 54);
        EXPECT_EQ(Playback::channel(0).volumeDelta, 0);
    }
}

TEST(FirstTick, GlobalVolumeReachesOtherChannelsWithTheirNextVolumeChange) {
    xmw::Module m = twoInstruments(4, 3);
    m.channels = 2;
    m.patterns[0] = xmw::Pattern(4, 2);
    m.patterns[0].at(0, 0) = {C4, 1, 0, 0, 0};
    m.patterns[0].at(0, 1) = {C4, 1, 0, 0, 0};
    // Only channel 0 carries G20, which sets a global volume of 32.
    m.patterns[0].at(1, 0) = {0, 0, 0, 16, 0x20};
    Playback play(m);
    // Three ticks run all of row 0 at the full global volume.
    play.ticks(3);
    EXPECT_EQ(Playback::voice(1).volume, 79); // 40 × 64 × 65536 × 64 × 255 / 2^35 = 79.7
    play.tick();
    // Every channel sets FlagVolume on a row's first tick.
    EXPECT_EQ(Playback::voice(0).volume, 39);
    // A global volume of 32 out of 64 halves 79.7 to about 39.8, which truncates to 39. Channel 1
    // picks this up although its own row is empty.
    EXPECT_EQ(Playback::voice(1).volume, 39);
}

struct OffsetCase {
    const char* what;
    std::vector<xmw::Cell> rows;
    std::uint32_t position; // of the live voice after the last row's first tick
    std::uint32_t startOffset;
    int liveVoice;
    std::uint8_t flags; // FlagNewNote | FlagOffsetBeyondEnd
};

// 9xx offsets by 256 frames per step. 9 1 gives 256, inside the sample. 9 2 gives 512, which
// equals the loop end and counts as beyond. A 9xx without a note stores startOffset 256 and leaves
// the position alone until the next note starts there on voice 32. 9 3 gives 768, which restarts
// at 0 without FlagNewNote.
class SampleOffset : public testing::TestWithParam<OffsetCase> {};

TEST_P(SampleOffset, StartsTheNoteOrRestartsTheSample) {
    const OffsetCase& c = GetParam();
    xmw::Module m = twoInstruments(4, 1);
    // 1024 frames, looped from 256 for 256: the loop end at 512 ends what plays.
    xmw::Sample s = fixture::loopedSample(1024);
    s.loopStart = 256;
    s.loopLength = 256;
    m.instruments[0] = xmw::instrumentWith(s);
    // Here the case rows start at row 0, since each case sets its own first note.
    for (std::size_t row = 0; row < c.rows.size(); ++row)
        m.patterns[0].at(static_cast<int>(row), 0) = c.rows[row];
    Playback play(m);
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
        Playback::voice(0).position = 100; // where the mixer would have taken it
        // At speed 1, each tick is the next row's first tick.
        play.tick();
    }
    EXPECT_EQ(Playback::voice(0).index, c.liveVoice);
    EXPECT_EQ(Playback::voice(0).position, c.position);
    EXPECT_EQ(Playback::voice(0).startOffset, c.startOffset);
    EXPECT_EQ(Playback::channel(0).updateFlags & (FlagNewNote | FlagOffsetBeyondEnd), c.flags);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleOffset,
    testing::Values(
        OffsetCase{"with a note inside the loop", {{C4, 1, 0, 9, 1}}, 256, 0, 0, FlagNewNote},
        OffsetCase{"at the loop end is beyond",
                   {{C4, 1, 0, 0, 0}, {C4, 0, 0, 9, 2}},
                   0,
                   0,
                   0,
                   FlagOffsetBeyondEnd},
        OffsetCase{"without a note waits for the next one",
                   {{C4, 1, 0, 0, 0}, {0, 0, 0, 9, 1}},
                   100,
                   256,
                   0,
                   0},
        OffsetCase{"the waiting offset starts the next note",
                   {{C4, 1, 0, 0, 0}, {0, 0, 0, 9, 1}, {C4, 0, 0, 0, 0}},
                   256,
                   0,
                   32,
                   FlagNewNote},
        OffsetCase{"beyond without a note restarts the sample",
                   {{C4, 1, 0, 0, 0}, {0, 0, 0, 9, 3}},
                   0,
                   0,
                   0,
                   FlagOffsetBeyondEnd}),
    fixture::caseName<OffsetCase>);

// ED3 delays the note. On the row's first tick, period, volume and panning return to row 0's
// values (C-4, 32, 60) with none of their flags set. The latch of E-4 with instrument 2 already
// holds, though: notePeriod is 3584 including relative note 12, and the fadeout is reset to 65536.
TEST(NoteDelay, FirstTickPutsPeriodVolumeAndPanningBack) {
    xmw::Module m = twoInstruments(4, 6);
    m.patterns[0].at(0, 0) = {C4, 1, 0x30, 0, 0};
    // Volume column 0x50 would set volume 64, but it is held back with the delayed note.
    m.patterns[0].at(1, 0) = {E4, 2, 0x50, 14, 0xD3};
    Playback play(m);
    play.ticks(7);
    const Channel& ch = Playback::channel(0);
    EXPECT_EQ(ch.period, periodC4);
    EXPECT_EQ(ch.volume, 32);
    EXPECT_EQ(ch.panning, 60);
    EXPECT_EQ(ch.updateFlags & (FlagVolume | FlagPanning | FlagNewNote), 0);
    // The latch and the trigger reset stay.
    EXPECT_EQ(ch.noteIndex, 52);
    EXPECT_EQ(ch.instrumentIndex, 1);
    EXPECT_EQ(ch.notePeriod, 3584);
    EXPECT_EQ(ch.fadeoutVolume, 65536);
}

} // namespace
