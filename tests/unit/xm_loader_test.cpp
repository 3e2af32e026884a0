/*
 * Checks the XM loader by building modules with the xmw writer, turning them into bytes and
 * loading them through fixture::load, then inspecting the resulting Module. The tests cover the
 * header and order table, packed pattern cells, instrument fields and sample counts, and how
 * sample data is widened, looped and given a guard frame. Many tests place a marker pattern,
 * instrument or sample after the part under test, so a wrong byte count shows up as a misread
 * marker. The last test routes sample bytes through a hook in place of the file's data.
 */
#include "module_fixture.h"
#include "xm_writer.h"

#include "allocation.h"
#include "memory_stream.h"
#include "stream.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace tarvolin;

namespace {

// Builds an 8-bit writer sample; the loader widens its frames by 256 to 16 bits.
xmw::Sample sample8(std::vector<std::int16_t> frames) {
    xmw::Sample s;
    s.frames = std::move(frames);
    return s;
}

// Three orders over two patterns, with speed 5, BPM 140 and restart 1. Pattern 0 has a C-4 with
// volume, effect and parameter on row 0 of channel 0, and a key-off on row 3 of channel 1. Pattern
// 1 has an A-4 on row 1 of channel 1.
xmw::Module twoPatternModule() {
    xmw::Module m;
    m.channels = 2;
    m.orders = {0, 1, 0};
    m.speed = 5;
    m.bpm = 140;
    m.restart = 1;
    auto& p0 = m.addPattern(4);
    p0.at(0, 0) = {xmw::note("C-4"), 1, 0x40, 0x0C, 0x20};
    p0.at(3, 1) = {xmw::KeyOff, 0, 0, 0, 0};
    auto& p1 = m.addPattern(2);
    p1.at(1, 1) = {xmw::note("A-4"), 1, 0, 0, 0};
    m.instruments.push_back(xmw::instrumentWith(sample8({0, 10, 20, 30})));
    return m;
}

// Cells are stored row by row, so row r of channel c sits at r × channelCount + c. Notes count
// from 1 at C-0, twelve per octave: C-4 is 4·12 + 1 = 49, and A-4, nine semitones above, is 58.
TEST(XmLoader, ReadsTheHeaderPatternsAndInstruments) {
    const auto bytes = xmw::write(twoPatternModule());
    auto module = fixture::load(bytes);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->songLength, 3);
    EXPECT_EQ(module->restartPosition, 1);
    EXPECT_EQ(module->channelCount, 2);
    EXPECT_EQ(module->patternCount, 2);
    EXPECT_EQ(module->instrumentCount, 1);
    EXPECT_EQ(module->flags, 1);
    EXPECT_EQ(module->defaultSpeed, 5);
    EXPECT_EQ(module->defaultBpm, 140);
    EXPECT_EQ(module->initialGlobalVolume, 64);
    EXPECT_NE(module->tickHandler, nullptr);
    EXPECT_EQ(module->orderTable[1], 1);
    ASSERT_EQ(module->patterns[0].rowCount, 4);
    const PatternCell& first = module->patterns[0].cells[0];
    EXPECT_EQ(first.note, 49);
    EXPECT_EQ(first.instrument, 1);
    EXPECT_EQ(first.volume, 0x40);
    EXPECT_EQ(first.effectType, 0x0C);
    EXPECT_EQ(first.effectParam, 0x20);
    EXPECT_EQ(module->patterns[0].cells[3 * 2 + 1].note, KeyOffNote);
    EXPECT_EQ(module->patterns[1].cells[1 * 2 + 1].note, 58);
    const Sample* s = module->instruments[0].samples[0];
    ASSERT_EQ(s->length, 4u);
    EXPECT_EQ(s->data[3], 30 * 256);
    EXPECT_EQ(s->bits, 16);
    EXPECT_EQ(module->instruments[0].samples[1], &emptySample);
}

// Byte 16 of the 17-byte signature is a blank and must match too. Byte 0 is compared case for
// case, so a lower-case first letter is refused.
TEST(XmLoader, SignatureMustMatchAllSeventeenBytes) {
    auto bytes = xmw::write(twoPatternModule());
    bytes[16] = '_'; // the trailing blank
    EXPECT_FALSE(fixture::load(bytes));
    bytes[16] = ' ';
    bytes[0] = 'e';
    EXPECT_FALSE(fixture::load(bytes));
}

// A pattern number in the order table above the file's patterns creates empty 64-row patterns up
// to that number, but only orders within the song length count.
TEST(XmLoader, OrderTableCreatesMissingPatternsWithinTheSongLengthOnly) {
    struct Case {
        std::vector<std::uint8_t> orders;
        std::optional<std::uint16_t> songLength;
        std::int32_t patterns;
    };
    const Case cases[] = {
        {{0, 5, 1}, {}, 6},                  // pattern 5 is used: 3, 4 and 5 are made up
        {{0, 1, 2, 9}, std::uint16_t{3}, 3}, // the 9 lies after the song length
        {{7}, std::uint16_t{0}, 3},          // no song: only the file's patterns
    };
    for (const Case& c : cases) {
        xmw::Module m;
        m.channels = 3;
        for (int k = 0; k < 3; ++k)
            m.addPattern(8);
        m.orders = c.orders;
        m.songLengthOverride = c.songLength;
        const auto bytes = xmw::write(m);
        auto module = fixture::load(bytes);
        ASSERT_TRUE(module);
        ASSERT_EQ(module->patternCount, c.patterns);
        for (std::int32_t p = 3; p < c.patterns; ++p) {
            // Each created pattern has 64 rows across three channels, all with note 0.
            ASSERT_EQ(module->patterns[p].rowCount, 64);
            for (std::int32_t k = 0; k < 64 * 3; ++k)
                ASSERT_EQ(module->patterns[p].cells[k].note, 0);
        }
    }
}

// In a packed cell, a first byte with the high bit set announces which fields follow: 0x01 note,
// 0x02 instrument, 0x04 volume, 0x08 effect type, 0x10 parameter; 0x20 and 0x40 are ignored.
// Without the high bit, that byte is the note and all four other fields follow. Note 97 loads as
// the key-off 255, and an instrument above 128 loads as 0.
TEST(XmLoader, UnpacksCellsByteByByte) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> packed;
        PatternCell expected;
    };
    const Case cases[] = {
        {"0x80 alone is an empty cell", {0x80}, {0, 0, 0, 0, 0}},
        {"0x81 0x61 is a key-off", {0x81, 0x61}, {255, 0, 0, 0, 0}},
        {"instrument above 128 is none",
         {0x30, 200, 0x10, 0x0C, 0x20},
         {0x30, 0, 0x10, 0x0C, 0x20}},
        {"only the announced fields", {0x80 | 0x02 | 0x10, 7, 0x33}, {0, 7, 0, 0, 0x33}},
        {"bits 5 and 6 are ignored", {0xE0 | 0x04, 0x22}, {0, 0, 0x22, 0, 0}},
        {"a plain zero note", {0x00, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        xmw::Module m;
        m.channels = 1;
        auto& p = m.addPattern(1);
        p.rawData = c.packed;
        auto& after = m.addPattern(1);
        after.at(0, 0) = {xmw::note("C-1"), 1, 0, 0, 0};
        const auto bytes = xmw::write(m);
        auto module = fixture::load(bytes);
        ASSERT_TRUE(module) << c.what;
        const PatternCell& cell = module->patterns[0].cells[0];
        // Compares the first five bytes of the cell, relying on PatternCell holding note,
        // instrument, volume, effect type and parameter in that order.
        EXPECT_EQ(0, std::memcmp(&cell, &c.expected, 5)) << c.what;
        // The next pattern holds C-1, note 13; a cell that read too many or too few bytes would
        // show up as a wrong note here.
        EXPECT_EQ(module->patterns[1].cells[0].note, 13) << c.what << ": next pattern misread";
    }
}

// A pattern written with no packed data loads as 16 empty rows. The next pattern is still read in
// place: its D-2 on channel 1 is 2·12 + 3 = 27.
TEST(XmLoader, PatternWithoutPackedDataIsEmptyAndTakesNoBytes) {
    xmw::Module m;
    m.channels = 2;
    auto& empty = m.addPattern(16);
    empty.packing = xmw::Packing::NoData;
    m.addPattern(1).at(0, 1) = {xmw::note("D-2"), 0, 0, 0, 0};
    const auto bytes = xmw::write(m);
    auto module = fixture::load(bytes);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->patterns[0].rowCount, 16);
    for (std::int32_t k = 0; k < 32; ++k)
        EXPECT_EQ(module->patterns[0].cells[k].note, 0);
    EXPECT_EQ(module->patterns[1].cells[1].note, 27);
}

// 0, 1 and 16 samples load, while 17 refuses the file. A count of 0 fills the sample map with 255.
// The marker's fadeout of 77 loads doubled as 154, showing the reader found it right after the
// first instrument.
TEST(XmLoader, InstrumentSampleCounts) {
    for (int count : {0, 1, 16, 17}) {
        xmw::Module m;
        xmw::Instrument ins;
        for (int k = 0; k < count; ++k)
            ins.samples.push_back(sample8({1, 2, 3}));
        ins.sampleMap.fill(static_cast<std::uint8_t>(count - 1));
        m.instruments.push_back(ins);
        // The instrument after it must be found where its predecessor's sizes say.
        xmw::Instrument marker = xmw::instrumentWith(sample8({5}));
        marker.fadeout = 77;
        m.instruments.push_back(marker);
        const auto bytes = xmw::write(m);
        auto module = fixture::load(bytes);
        if (count > 16) {
            EXPECT_FALSE(module) << count;
            continue;
        }
        ASSERT_TRUE(module) << count;
        const Instrument& first = module->instruments[0];
        EXPECT_EQ(first.sampleCount, count);
        for (int slot = count; slot < 16; ++slot)
            EXPECT_EQ(first.samples[slot], &emptySample) << count << " slot " << slot;
        EXPECT_EQ(module->instruments[1].fadeout, 154) << count;
        EXPECT_EQ(module->instruments[1].samples[0]->data[0], 5 * 256) << count;
    }
}

// Fadeout loads doubled, so 300 becomes 600. The sample map, envelope points, sustain and loop
// points, and the vibrato fields load as written.
TEST(XmLoader, InstrumentFields) {
    xmw::Instrument ins = xmw::instrumentWith(sample8({0}));
    ins.sampleMap[10] = 3;
    ins.volume.points = {{0, 64}, {10, 32}, {20, 0}};
    ins.volume.type = 7;
    ins.volume.sustain = 1;
    ins.volume.loopStart = 0;
    ins.volume.loopEnd = 2;
    ins.panning.points = {{0, 32}};
    ins.panning.type = 7; // one point: the envelope is off
    ins.vibratoType = 2;
    ins.vibratoSweep = 3;
    ins.vibratoDepth = 4;
    ins.vibratoRate = 5;
    ins.fadeout = 300;
    xmw::Module m;
    m.instruments.push_back(ins);
    ins.fadeout = 0x8123; // doubling keeps 16 bits
    m.instruments.push_back(ins);
    const auto bytes = xmw::write(m);
    auto module = fixture::load(bytes);
    ASSERT_TRUE(module);
    const Instrument& a = module->instruments[0];
    EXPECT_EQ(a.sampleMap[10], 3);
    EXPECT_EQ(a.volumePointCount, 3);
    EXPECT_EQ(a.volumeEnvelope[1].x, 10);
    EXPECT_EQ(a.volumeEnvelope[1].y, 32);
    EXPECT_EQ(a.volumeType, 7);
    EXPECT_EQ(a.volumeSustainPoint, 1);
    EXPECT_EQ(a.volumeLoopEnd, 2);
    EXPECT_EQ(a.panningType, 0);
    EXPECT_EQ(a.autoVibratoType, 2);
    EXPECT_EQ(a.autoVibratoSweep, 3);
    EXPECT_EQ(a.autoVibratoDepth, 4);
    EXPECT_EQ(a.autoVibratoRate, 5);
    EXPECT_EQ(a.fadeout, 600);
    EXPECT_EQ(module->instruments[1].fadeout, 0x0246);
}

// Each case writes one sample and gives the length, loop and loop kind it must load as.
struct SampleCase {
    const char* what;
    xmw::Sample sample;
    std::uint32_t length, loopStart, loopLength;
    std::uint8_t loopKind;
    std::vector<std::int16_t> data; // length frames, then the guard frame
    friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.what; }
};

xmw::Sample withLoop(xmw::Sample s, xmw::Loop loop, std::uint32_t start, std::uint32_t length) {
    s.loop = loop;
    s.loopStart = start;
    s.loopLength = length;
    return s;
}

// 16-bit frames load as written, with no widening.
xmw::Sample sixteen(std::vector<std::int16_t> frames) {
    xmw::Sample s;
    s.frames = std::move(frames);
    s.sixteenBit = true;
    return s;
}

// Writes the type byte and the loop fields as raw byte counts, overriding the writer's own loop
// settings. For 16-bit samples the loader halves these counts.
xmw::Sample rawTyped(xmw::Sample s, std::uint8_t type, std::uint32_t loopStartBytes,
                     std::uint32_t loopLengthBytes) {
    s.typeOverride = type;
    s.loopStartBytesOverride = loopStartBytes;
    s.loopLengthBytesOverride = loopLengthBytes;
    return s;
}

class SampleRules : public testing::TestWithParam<SampleCase> {};

// After the guard frame at index length, the frames from length + 1 to length + 7 must read 0.
TEST_P(SampleRules, NormaliseLoopsAndData) {
    const SampleCase& c = GetParam();
    xmw::Module m;
    m.instruments.push_back(xmw::instrumentWith(c.sample));
    const auto bytes = xmw::write(m);
    auto module = fixture::load(bytes);
    ASSERT_TRUE(module);
    const Sample& s = *module->instruments[0].samples[0];
    EXPECT_EQ(s.length, c.length);
    EXPECT_EQ(s.loopStart, c.loopStart);
    EXPECT_EQ(s.loopLength, c.loopLength);
    EXPECT_EQ(s.loopKind, c.loopKind);
    ASSERT_NE(s.data, nullptr);
    for (std::size_t k = 0; k < c.data.size(); ++k)
        EXPECT_EQ(s.data[k], c.data[k]) << "frame " << k;
    for (std::uint32_t k = s.length + 1; k < s.length + 8; ++k)
        EXPECT_EQ(s.data[k], 0) << "room frame " << k;
}

// A forward loop's guard repeats the loop start, and a ping-pong loop's guard repeats its last
// frame. With no loop, the guard is 0 and the loop spans the whole sample. In 16 bits, byte fields
// 4 and 6 become frames 2 and 3, while a single byte halves to no frames and so gives no loop. The
// loop from 36 in a 44-frame sample keeps 44 − 36 = 8 frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleRules,
    testing::Values(SampleCase{"8-bit deltas decode and widen",
                               sample8({1, 0, 2}),
                               3,
                               0,
                               3,
                               LoopNone,
                               {256, 0, 512, 0}},
                    SampleCase{"forward loop guard repeats the loop start",
                               withLoop(sample8({1, 2, 3, 4, 5, 6}), xmw::Loop::Forward, 2, 3),
                               6,
                               2,
                               3,
                               LoopForward,
                               {256, 512, 768, 1024, 1280, 768}},
                    SampleCase{"ping-pong guard repeats the loop end",
                               withLoop(sample8({1, 2, 3, 4, 5, 6}), xmw::Loop::PingPong, 2, 3),
                               6,
                               2,
                               3,
                               LoopPingPong,
                               {256, 512, 768, 1024, 1280, 1280}},
                    SampleCase{"type 3 is ping-pong",
                               rawTyped(sample8({1, 2, 3, 4}), 3, 1, 2),
                               4,
                               1,
                               2,
                               LoopPingPong,
                               {256, 512, 768, 768, 0}},
                    SampleCase{"16-bit halves byte counts",
                               rawTyped(sixteen({-1, 300, -32768, 32767, 7}), 0x11, 4, 6),
                               5,
                               2,
                               3,
                               LoopForward,
                               {-1, 300, -32768, 32767, 7, -32768}},
                    SampleCase{"a loop of one byte is no loop in 16 bits",
                               rawTyped(sixteen({1, 2, 3, 4, 5}), 0x11, 4, 1),
                               5,
                               0,
                               5,
                               LoopNone,
                               {1, 2, 3, 4, 5, 0}},
                    SampleCase{"no loop ignores the loop fields",
                               rawTyped(sample8({3, 4}), 0, 1, 1),
                               2,
                               0,
                               2,
                               LoopNone,
                               {768, 1024, 0}},
                    SampleCase{"8-bit deltas wrap",
                               sample8({127, -128, -1}),
                               3,
                               0,
                               3,
                               LoopNone,
                               {127 * 256, -128 * 256, -256, 0}},
                    // A loop reaching past the data is cut at the data's end (a 44-frame sample
                    // looping 52 frames from 36, as one of the song bank's instruments does).
                    SampleCase{"loop past the end is cut at the end",
                               withLoop(sample8(std::vector<std::int16_t>(44, 9)),
                                        xmw::Loop::Forward, 36, 52),
                               44,
                               36,
                               8,
                               LoopForward,
                               {}},
                    SampleCase{"loop starting past the end is no loop",
                               withLoop(sample8({1, 2, 3}), xmw::Loop::PingPong, 5, 2),
                               3,
                               0,
                               3,
                               LoopNone,
                               {256, 512, 768, 0}}),
    fixture::caseName<SampleCase>);

// A sample with no frames gets no data and stays at 8 bits, yet its loop fields load as written:
// forward from frame 4 for 8 frames. The sample after it is still read in place.
TEST(XmLoader, ZeroLengthSampleKeepsItsLoopAndTakesNoData) {
    xmw::Instrument ins;
    ins.samples.push_back(rawTyped(sample8({}), 1, 4, 8));
    ins.samples.push_back(sample8({7}));
    xmw::Module m;
    m.instruments.push_back(ins);
    const auto bytes = xmw::write(m);
    auto module = fixture::load(bytes);
    ASSERT_TRUE(module);
    const Sample& silent = *module->instruments[0].samples[0];
    EXPECT_EQ(silent.length, 0u);
    EXPECT_EQ(silent.loopKind, LoopForward);
    EXPECT_EQ(silent.loopStart, 4u);
    EXPECT_EQ(silent.loopLength, 8u);
    EXPECT_EQ(silent.data, nullptr);
    EXPECT_EQ(silent.bits, 8);
    EXPECT_EQ(module->instruments[0].samples[1]->data[0], 7 * 256);
}

// Three bytes of 16-bit data make one frame, and the reader moves on after only two of them. The
// stray 0x09 therefore becomes the second sample's first delta, giving 9 and then 9 + 5 = 14.
TEST(XmLoader, OddSixteenBitLengthReadsTheNextSampleOneByteEarly) {
    xmw::Sample odd = sixteen({0x0101});
    odd.lengthBytesOverride = 3; // one frame and a stray byte
    odd.dataBytesOverride = std::vector<std::uint8_t>{0x01, 0x01, 0x09};
    xmw::Instrument ins;
    ins.samples.push_back(odd);
    ins.samples.push_back(sample8({5, 6}));
    xmw::Module m;
    m.instruments.push_back(ins);
    const auto bytes = xmw::write(m);
    auto module = fixture::load(bytes);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->instruments[0].samples[0]->length, 1u);
    // The second sample starts at the stray byte: its deltas are 9 and 5.
    const Sample& next = *module->instruments[0].samples[1];
    EXPECT_EQ(next.data[0], 9 * 256);
    EXPECT_EQ(next.data[1], 14 * 256);
}

// Records the byte count, bit depth, instrument and sample index of each hook call; the test that
// uses it clears it first.
std::vector<std::vector<std::int32_t>> hookCalls;

// Ignores the file's data and fills the buffer with 1, 2, 3 and so on, so the loaded frames reveal
// what the loader did with the bytes.
void hook(std::uint8_t* buffer, std::int32_t byteCount, std::int32_t bits, std::int32_t instrument,
          std::int32_t sampleIndex) {
    hookCalls.push_back({byteCount, bits, instrument, sampleIndex});
    for (std::int32_t k = 0; k < byteCount; ++k)
        buffer[k] = static_cast<std::uint8_t>(k + 1);
}

// The hook is called once for each sample with data. The empty second sample gets no call, and the
// 16-bit one is offered 4 bytes. Instrument and sample indices count from 0.
TEST(XmLoader, SampleDataHookReplacesTheFileData) {
    hookCalls.clear();
    xmw::Module m;
    xmw::Instrument first;
    first.samples.push_back(sample8({100, 100, 100}));
    first.samples.push_back(sample8({}));
    first.samples.push_back(sixteen({5, 5}));
    m.instruments.push_back(first);
    xmw::Instrument marker = xmw::instrumentWith(sample8({9}));
    marker.fadeout = 3;
    m.instruments.push_back(marker);
    const auto bytes = xmw::write(m);
    auto module = fixture::load(bytes, hook);
    ASSERT_TRUE(module);
    const std::vector<std::vector<std::int32_t>> expected = {
        {3, 8, 0, 0}, {4, 16, 0, 2}, {1, 8, 1, 0}};
    EXPECT_EQ(hookCalls, expected);
    const Instrument& ins = module->instruments[0];
    EXPECT_EQ(ins.samples[0]->data[2], 3 * 256); // widened, not delta-decoded
    EXPECT_EQ(ins.samples[0]->bits, 16);
    // The second 16-bit frame is built from hook bytes 3 and 4, low byte first.
    EXPECT_EQ(ins.samples[2]->data[1], 0x0403);
    EXPECT_EQ(module->instruments[1].fadeout, 6); // the stream went past every sample's data
}

} // namespace
