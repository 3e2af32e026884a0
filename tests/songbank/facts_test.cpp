// Every fact the libraries rely on about the committed images: length, header, where the cut
// images end, what their patterns may use, and the handful of unusual samples.
#include "images.h"
#include "xm_walk.h"

#include "case_name.h"
#include "module_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// One row of facts per committed image: the file's exact byte count, the XM header values the walk
// and the engine must both read, and where the image stops: after the last whole instrument,
// partway into the next one's header, or with bytes past the structure.
struct Facts {
    int image; // 0: the Java image
    std::uint32_t bytes;
    int channels, patterns, instruments, songLength, restart, speed, bpm;
    bool linear;
    int held;          // whole instruments in the image
    int partialBytes;  // bytes of the next instrument's header after them
    int trailingBytes; // bytes after the XM structure
};

// L sets the table's linear column, which must match bit 0 of the header flags; A clears it.
constexpr bool L = true, A = false;

// Worked rows: image 7 holds 5 of its 22 instruments, followed by 3 bytes of the sixth header;
// image 10 is whole with 2 trailing bytes; the Java image, last, is whole with 78 trailing bytes
// (15888 - 15810). Images 22 and 24 share one row of values, as their files are identical.
const Facts table[] = {
    {1, 23924, 8, 7, 21, 8, 0, 8, 140, L, 21, 0, 0},
    {2, 45056, 30, 8, 128, 10, 0, 6, 127, L, 27, 0, 0},
    {3, 49547, 12, 20, 56, 20, 0, 3, 138, L, 56, 0, 0},
    {4, 12402, 4, 8, 31, 12, 0, 6, 125, A, 31, 0, 0},
    {5, 10253, 4, 7, 11, 14, 0, 9, 125, L, 11, 0, 0},
    {6, 119074, 16, 32, 10, 32, 0, 3, 150, L, 10, 0, 0},
    {7, 15546, 10, 16, 22, 8, 0, 4, 100, L, 5, 3, 0},
    {8, 42460, 8, 27, 19, 26, 0, 4, 125, L, 19, 0, 0},
    {9, 26104, 12, 17, 10, 21, 4, 4, 125, L, 10, 0, 0},
    {10, 46589, 10, 20, 23, 20, 0, 4, 169, L, 23, 0, 2},
    {11, 8462, 4, 12, 8, 40, 0, 7, 120, L, 8, 0, 0},
    {12, 30111, 13, 13, 24, 15, 1, 4, 163, L, 24, 0, 0},
    {13, 33590, 10, 11, 15, 15, 0, 4, 125, L, 15, 0, 0},
    {14, 135244, 32, 31, 24, 28, 0, 4, 132, L, 24, 0, 0},
    {15, 154296, 4, 36, 31, 54, 0, 6, 125, A, 29, 0, 0},
    {16, 36222, 14, 9, 15, 10, 2, 3, 116, L, 15, 0, 0},
    {17, 26503, 12, 11, 11, 19, 0, 6, 125, L, 11, 0, 0},
    {18, 43711, 4, 7, 31, 8, 0, 6, 125, A, 31, 0, 0},
    {19, 37818, 4, 12, 31, 15, 0, 6, 125, A, 14, 0, 0},
    {20, 117163, 4, 23, 31, 24, 0, 6, 125, A, 17, 0, 0},
    {21, 69486, 4, 17, 31, 17, 0, 6, 125, A, 14, 0, 0},
    {22, 35651, 14, 8, 16, 8, 0, 6, 125, L, 16, 0, 0},
    {23, 97947, 10, 42, 14, 64, 0, 3, 112, L, 14, 0, 0},
    {24, 35651, 14, 8, 16, 8, 0, 6, 125, L, 16, 0, 0},
    {25, 20854, 8, 7, 4, 8, 0, 6, 125, L, 4, 0, 0},
    {26, 3258, 4, 9, 5, 20, 0, 12, 150, L, 5, 0, 0},
    {27, 98030, 4, 21, 31, 24, 0, 6, 125, A, 31, 0, 0},
    {0, 15888, 16, 11, 21, 11, 0, 6, 125, L, 21, 0, 78},
};

// Found by googletest through argument-dependent lookup, so a failing case prints as "image N"
// rather than as raw struct bytes.
void PrintTo(const Facts& f, std::ostream* os) {
    *os << "image " << f.image;
}

// Image 0 becomes "java"; every other image becomes "imageN", giving each case a readable name.
std::string nameOf(const testing::TestParamInfo<Facts>& info) {
    return info.param.image ? "image" + std::to_string(info.param.image) : std::string("java");
}

class ImageFacts : public testing::TestWithParam<Facts> {};

TEST_P(ImageFacts, HeaderAndLength) {
    const Facts& f = GetParam();
    const auto bytes = images::read(f.image);
    // A missing file reads as an empty vector, so it fails here on size, and the message names the
    // path.
    ASSERT_EQ(bytes.size(), f.bytes) << images::pathOf(f.image);
    const walk::Module m = walk::read(bytes);
    ASSERT_TRUE(m.error.empty()) << m.error;
    EXPECT_EQ(m.signature, "Extended Module: ");
    EXPECT_EQ(m.channels, f.channels);
    EXPECT_EQ(m.patternCount, f.patterns);
    EXPECT_EQ(m.instrumentCount, f.instruments);
    EXPECT_EQ(m.songLength, f.songLength);
    EXPECT_EQ(m.restart, f.restart);
    EXPECT_EQ(m.speed, f.speed);
    EXPECT_EQ(m.bpm, f.bpm);
    // Bit 0 of the XM flags selects the linear frequency table.
    EXPECT_EQ((m.flags & 1) != 0, f.linear);
    // Every order must name a pattern that exists; image 9's restart of 4 is checked above as a
    // plain value.
    for (int k = 0; k < m.songLength; ++k)
        EXPECT_LT(m.orders[k], m.patternCount) << "order " << k;
}

TEST_P(ImageFacts, EndsWhereItShould) {
    const Facts& f = GetParam();
    const walk::Module m = walk::read(images::read(f.image));
    ASSERT_TRUE(m.error.empty()) << m.error;
    EXPECT_EQ(static_cast<int>(m.instruments.size()), f.held);
    // A cut image stops inside an instrument, so the walk cannot be complete, and the bytes of the
    // header it did reach are counted; a whole image instead ends its structure at the file size
    // minus its trailing bytes.
    if (f.held < f.instruments) {
        EXPECT_FALSE(m.complete);
        EXPECT_EQ(m.partialInstrumentBytes, static_cast<std::size_t>(f.partialBytes));
    } else {
        EXPECT_TRUE(m.complete);
        EXPECT_EQ(m.trailingBytes, static_cast<std::size_t>(f.trailingBytes));
        // Java image: 15810 + 78 = 15888.
        EXPECT_EQ(m.structureEnd + m.trailingBytes, f.bytes);
    }
}

TEST_P(ImageFacts, PatternsUseOnlyInstrumentsTheImageHolds) {
    const Facts& f = GetParam();
    const walk::Module m = walk::read(images::read(f.image));
    for (std::size_t p = 0; p < m.patterns.size(); ++p) {
        // Instrument 0 in a cell means none, so starting at 0 lets empty cells pass; numbering
        // from 1 lets highest equal held.
        int highest = 0;
        for (const walk::Cell& c : m.patterns[p].cells)
            highest = std::max<int>(highest, c.instrument);
        EXPECT_LE(highest, f.held) << "pattern " << p;
    }
}

TEST_P(ImageFacts, InstrumentHeadersAre33WithoutSamplesAnd263With) {
    const walk::Module m = walk::read(images::read(GetParam().image));
    for (std::size_t i = 0; i < m.instruments.size(); ++i)
        EXPECT_EQ(m.instruments[i].headerSize, m.instruments[i].sampleCount ? 263u : 33u)
            << "instrument " << i + 1;
}

// The engine still reports the full instrument count from the header, even for an image cut short.
TEST_P(ImageFacts, LoadsThroughTheEngine) {
    const Facts& f = GetParam();
    const auto bytes = images::read(f.image);
    auto module = fixture::load(bytes);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->channelCount, f.channels);
    EXPECT_EQ(module->songLength, f.songLength);
    EXPECT_EQ(module->instrumentCount, f.instruments);
    EXPECT_EQ(module->defaultSpeed, f.speed);
    EXPECT_EQ(module->defaultBpm, f.bpm);
    // Instruments past the cut are silent: no sample map, no samples with data.
    for (int i = f.held; i < f.instruments; ++i) {
        const tarvolin::Instrument& ins = module->instruments[i];
        for (int s = 0; s < ins.sampleCount; ++s)
            EXPECT_EQ(ins.samples[s]->data, nullptr) << "instrument " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Bank, ImageFacts, testing::ValuesIn(table), nameOf);

TEST(SongBankImages, TwentyTwoAndTwentyFourAreIdentical) {
    const auto a = images::read(22), b = images::read(24);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

// Samples the players must handle, each in a named place.
struct SpecialSample {
    // Used both as the printed case name and, through caseName, as the test name.
    const char* what;
    int image, instrument; // instrument from 1
    int samples;           // the instrument's sample count
    int sample;            // the sample checked, from 0
    // 3 marks a ping-pong loop; the other rows use 1.
    std::uint8_t type;     // the header's type byte
    // Checked exactly only for types other than 3.
    std::uint32_t frames, loopStart, loopLength;
};

// Image 7's loop starts at 36 and runs 52 frames in a sample of 44, ending at 88, past the
// sample's end; image 20's sample has no frames and a zero loop.
const SpecialSample special[] = {
    {"image 1 instrument 7 ping-pong", 1, 7, 1, 0, 3, 0, 0, 0},
    {"image 1 instrument 8 ping-pong", 1, 8, 1, 0, 3, 0, 0, 0},
    {"image 20 instrument 15 empty looped", 20, 15, 1, 0, 1, 0, 0, 0},
    {"image 7 instrument 5 loop past end", 7, 5, 1, 0, 1, 44, 36, 52},
};

void PrintTo(const SpecialSample& c, std::ostream* os) {
    *os << c.what;
}

class SpecialSamples : public testing::TestWithParam<SpecialSample> {};

TEST_P(SpecialSamples, AreWhereTheyShouldBe) {
    const SpecialSample& c = GetParam();
    const walk::Module m = walk::read(images::read(c.image));
    ASSERT_GE(m.instruments.size(), static_cast<std::size_t>(c.instrument));
    const walk::Instrument& ins = m.instruments[static_cast<std::size_t>(c.instrument - 1)];
    ASSERT_EQ(ins.sampleCount, c.samples);
    const walk::SampleHeader& s = ins.samples[static_cast<std::size_t>(c.sample)];
    EXPECT_EQ(s.type, c.type);
    // Ping-pong rows only require a nonempty loop that fits inside the sample, so their table
    // frames and loop values stay zero.
    if (c.type == 3) {
        EXPECT_GT(s.loopLength(), 0u); // a real ping-pong loop
        EXPECT_LE(s.loopStart() + s.loopLength(), s.frames());
    } else {
        EXPECT_EQ(s.frames(), c.frames);
        EXPECT_EQ(s.loopStart(), c.loopStart);
        EXPECT_EQ(s.loopLength(), c.loopLength);
    }
}

INSTANTIATE_TEST_SUITE_P(Bank, SpecialSamples, testing::ValuesIn(special),
                         fixture::caseName<SpecialSample>);

TEST(SongBankImages, ImageTwentyInstrumentFifteenTakesNoDataBytes) {
    // The empty looped sample takes no data bytes: the next instrument follows its header.
    const walk::Module m = walk::read(images::read(20));
    ASSERT_GE(m.instruments.size(), 16u);
    const walk::Instrument& ins = m.instruments[14];
    // Instrument 15 is index 14; the next header starts right after its header plus 40 bytes, with
    // no sample data between them.
    EXPECT_EQ(m.instruments[15].start, ins.start + ins.headerSize + 40);
}

TEST(SongBankImages, JavaImageIsXmThenZeros) {
    const auto bytes = images::read(0);
    const walk::Module m = walk::read(bytes);
    ASSERT_TRUE(m.complete);
    EXPECT_EQ(m.structureEnd, 15810u);
    ASSERT_EQ(bytes.size(), 15888u);
    // Everything from the structure's end to the file's end is zero: the 78 trailing bytes.
    EXPECT_TRUE(
        std::all_of(bytes.begin() + 15810, bytes.end(), [](std::uint8_t b) { return b == 0; }));
    int samples = 0;
    for (const walk::Instrument& ins : m.instruments)
        samples += ins.sampleCount;
    EXPECT_EQ(samples, 5);
}

} // namespace
