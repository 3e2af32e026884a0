// Files no tracker writes: each must load into a module the engine can play safely, or be refused.
#include "module_fixture.h"
#include "xm_writer.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvolin;

namespace {

// Builds two channels and orders 0, 1. Pattern 0 has four rows with one note; pattern 1 has eight
// empty rows. Each instrument holds one 8-frame sample with a forward loop over frames 2..5 and a
// two-point volume envelope, so a case can see whether later instruments are still read correctly.
xmw::Module baseModule(int instruments = 6) {
    xmw::Module m;
    m.channels = 2;
    m.orders = {0, 1};
    m.addPattern(4).at(1, 1) = {xmw::note("E-3"), 1, 0, 0, 0};
    m.addPattern(8);
    for (int i = 0; i < instruments; ++i) {
        xmw::Sample s;
        s.frames = {1, 2, 3, 4, 5, 6, 7, 8};
        s.loop = xmw::Loop::Forward;
        s.loopStart = 2;
        s.loopLength = 4;
        xmw::Instrument ins = xmw::instrumentWith(s);
        ins.volume.points = {{0, 64}, {4, 0}};
        ins.volume.type = 1;
        m.instruments.push_back(ins);
    }
    return m;
}

struct HeaderCase {
    const char* what;
    // change edits the writer's model before it is written. loads says whether fixture::load must
    // return a module. check runs only on a loaded module and may be empty.
    std::function<void(xmw::Module&)> change;
    bool loads;
    std::function<void(const Module&)> check;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }
};

class HostileHeader : public testing::TestWithParam<HeaderCase> {};

// Per the cases, channel counts outside 1..32 and BPM values of 0 or 0x8000 refuse the file. A
// restart position of 2 or 0xFFFF becomes 0, while 1 is kept. Patterns may have anywhere from 0 to
// 256 rows; 257 refuses the file.
TEST_P(HostileHeader, IsRefusedOrMadeSafe) {
    const HeaderCase& c = GetParam();
    xmw::Module m = baseModule();
    c.change(m);
    const auto bytes = xmw::write(m);
    auto module = fixture::load(bytes);
    ASSERT_EQ(static_cast<bool>(module), c.loads);
    if (module && c.check) c.check(*module);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileHeader,
    testing::Values(
        HeaderCase{"no channels", [](auto& m) { m.channelsOverride = 0; }, false, {}},
        HeaderCase{"33 channels", [](auto& m) { m.channelsOverride = 33; }, false, {}},
        HeaderCase{"negative channels", [](auto& m) { m.channelsOverride = 0xFFFF; }, false, {}},
        HeaderCase{"32 channels", [](auto& m) { m.channelsOverride = 32; }, true,
                   [](const Module& mod) { EXPECT_EQ(mod.channelCount, 32); }},
        HeaderCase{"BPM 0", [](auto& m) { m.bpm = 0; }, false, {}},
        HeaderCase{"negative BPM", [](auto& m) { m.bpm = 0x8000; }, false, {}},
        HeaderCase{"song length above 256", [](auto& m) { m.songLengthOverride = 300; }, true,
                   [](const Module& mod) {
                       // A song length of 300 is cut to 256, while the pattern count stays at the
                       // two patterns in the file.
                       EXPECT_EQ(mod.songLength, 256);
                       EXPECT_EQ(mod.patternCount, 2);
                   }},
        HeaderCase{"negative song length", [](auto& m) { m.songLengthOverride = 0xFFF0; }, true,
                   [](const Module& mod) {
                       // 0xFFF0 gives a song length of 0, and with no song no pattern is
                       // referenced.
                       EXPECT_EQ(mod.songLength, 0);
                       EXPECT_EQ(mod.referencedPatternCount, 0);
                   }},
        HeaderCase{"restart at the song length", [](auto& m) { m.restart = 2; }, true,
                   [](const Module& mod) { EXPECT_EQ(mod.restartPosition, 0); }},
        HeaderCase{"negative restart", [](auto& m) { m.restart = 0xFFFF; }, true,
                   [](const Module& mod) { EXPECT_EQ(mod.restartPosition, 0); }},
        HeaderCase{"restart inside the song is kept", [](auto& m) { m.restart = 1; }, true,
                   [](const Module& mod) { EXPECT_EQ(mod.restartPosition, 1); }},
        HeaderCase{"257 rows", [](auto& m) { m.patterns[1] = xmw::Pattern(257, 2); }, false, {}},
        HeaderCase{"256 rows", [](auto& m) { m.patterns[1] = xmw::Pattern(256, 2); }, true,
                   [](const Module& mod) { EXPECT_EQ(mod.patterns[1].rowCount, 256); }},
        HeaderCase{"no rows", [](auto& m) { m.patterns[1] = xmw::Pattern(0, 2); }, true,
                   [](const Module& mod) {
                       EXPECT_EQ(mod.patterns[1].rowCount, 0);
                       // A pattern with no rows does not shift what is read after it: the first
                       // instrument's sample still has its 8 frames.
                       EXPECT_EQ(mod.instruments[0].samples[0]->length, 8u);
                   }},
        HeaderCase{"header size far past the end",
                   [](auto& m) { m.headerSizeOverride = 0x7FFFFFF0; }, true,
                   [](const Module& mod) {
                       // A header size far past the end moves the reader past the file. The
                       // patterns then read as having no rows and the instruments as having no
                       // samples, yet the module still loads.
                       EXPECT_EQ(mod.patterns[0].rowCount, 0);
                       EXPECT_EQ(mod.instruments[0].sampleCount, 0);
                   }},
        HeaderCase{"header size that wraps below zero",
                   [](auto& m) { m.headerSizeOverride = 0xFFFFFF00; },
                   true,
                   {}},
        HeaderCase{"header size of zero points back into the header",
                   [](auto& m) { m.headerSizeOverride = 0; },
                   true,
                   {}},
        HeaderCase{"instrument header size past the end",
                   [](auto& m) { m.instruments[0].headerSizeOverride = 0xFFFFFFFF; }, true,
                   [](const Module& mod) {
                       // A header size of 0xFFFFFFFF on the first instrument leaves its sample
                       // with length 0 and no data. The last instrument has no samples either.
                       EXPECT_EQ(mod.instruments[0].samples[0]->length, 0u);
                       EXPECT_EQ(mod.instruments[0].samples[0]->data, nullptr);
                       EXPECT_EQ(mod.instruments[5].sampleCount, 0);
                   }},
        HeaderCase{"instrument header size pointing backwards",
                   [](auto& m) { m.instruments[0].headerSizeOverride = 4; }, true,
                   [](const Module& mod) {
                       // The sample headers are read where the instrument header ends.
                       EXPECT_EQ(mod.instruments[0].samples[0]->length, 8u);
                       // The last instrument's final frame is still 8 × 256, so the instruments
                       // after a backwards header size are each found in place.
                       EXPECT_EQ(mod.instruments[5].samples[0]->data[7], 8 * 256);
                   }},
        HeaderCase{"envelope point counts above 12",
                   [](auto& m) {
                       // Counts of 13 and 255 exceed the 12 points the loader keeps, and the
                       // sustain point 40 and loop end 200 are out of range as well.
                       m.instruments[0].volume.countOverride = 13;
                       m.instruments[0].panning.countOverride = 255;
                       m.instruments[0].panning.type = 1;
                       m.instruments[0].volume.sustain = 40;
                       m.instruments[0].volume.loopEnd = 200;
                   },
                   true,
                   [](const Module& mod) {
                       // Both point counts are cut to 12, while the sustain point is kept
                       // unchanged at 40.
                       EXPECT_EQ(mod.instruments[0].volumePointCount, 12);
                       EXPECT_EQ(mod.instruments[0].panningPointCount, 12);
                       EXPECT_EQ(mod.instruments[0].volumeSustainPoint, 40);
                   }},
        HeaderCase{"huge sample lengths in a small file",
                   [](auto& m) {
                       // The sample claims 0xFFFFFFFF bytes and a loop from 0xFFFFFFF0, in a file
                       // far shorter than either.
                       m.instruments[0].samples[0].lengthBytesOverride = 0xFFFFFFFF;
                       m.instruments[0].samples[0].loopStartBytesOverride = 0xFFFFFFF0;
                       m.instruments[0].samples[0].loopLengthBytesOverride = 0x20;
                   },
                   true,
                   [](const Module& mod) {
                       // The data runs to the end of the file and no further; the loop past
                       // it is dropped.
                       const Sample& s = *mod.instruments[0].samples[0];
                       EXPECT_GT(s.length, 0u);
                       EXPECT_LT(s.length, 2000u);
                       EXPECT_EQ(s.loopKind, LoopNone);
                       // The first sample's data consumes the rest of the file, so the next
                       // instrument finds no samples.
                       EXPECT_EQ(mod.instruments[1].sampleCount, 0);
                   }}),
    fixture::caseName<HeaderCase>);

// Loads every prefix of a three-instrument module, from 0 bytes up to one byte short of the whole.
// Each load must return, with a module exactly when the size is above 78.
TEST(XmHostile, EveryCutOfAModuleLoadsOrFailsWithoutHarm) {
    const auto whole = xmw::write(baseModule(3));
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(size));
        auto module = fixture::load(cut);
        // Missing bytes read as zero: only a cut before the channels and BPM refuses the file.
        EXPECT_EQ(static_cast<bool>(module), size > 78) << size; // the BPM ends the header fields
    }
}

// The cut lands three bytes into the header of instrument 5. Instruments 0..4 load whole.
// Instruments 5, 6 and 7 keep the count of 8 from the module header but come back silent: no
// samples, fadeout 0, volume type 0, and all 16 slots pointing at emptySample.
TEST(XmHostile, ModuleEndingInsideItsInstrumentListLoadsWithSilentInstruments) {
    xmw::Layout layout;
    const auto whole = xmw::write(baseModule(8), &layout);
    // Three bytes into the sixth instrument's header.
    const std::vector<std::uint8_t> cut(
        whole.begin(), whole.begin() + static_cast<long>(layout.instrumentStarts[5] + 3));
    auto module = fixture::load(cut);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->instrumentCount, 8);
    EXPECT_EQ(module->instruments[4].samples[0]->length, 8u);
    for (int i = 5; i < 8; ++i) {
        const Instrument& ins = module->instruments[i];
        EXPECT_EQ(ins.sampleCount, 0) << i;
        EXPECT_EQ(ins.fadeout, 0) << i;
        EXPECT_EQ(ins.volumeType, 0) << i;
        for (int slot = 0; slot < 16; ++slot)
            EXPECT_EQ(ins.samples[slot], &emptySample) << i;
    }
}

// The cut lands five bytes into the first sample's data, so the length becomes the 5 frames
// present and the loop ends at the new end. The guard frame after the data repeats frame 2, the
// loop start, as with any forward loop.
TEST(XmHostile, SampleDataCutShortKeepsTheFramesThatArePresent) {
    xmw::Layout layout;
    const auto whole = xmw::write(baseModule(1), &layout);
    const std::size_t dataStart = layout.sampleDataStarts[0][0];
    const std::vector<std::uint8_t> cut(whole.begin(),
                                        whole.begin() + static_cast<long>(dataStart + 5));
    auto module = fixture::load(cut);
    ASSERT_TRUE(module);
    const Sample& s = *module->instruments[0].samples[0];
    EXPECT_EQ(s.length, 5u);
    EXPECT_EQ(s.loopStart, 2u); // the loop 2..6 is cut to 2..5
    EXPECT_EQ(s.loopLength, 3u);
    // 8-bit frames load widened by 256, so the written value 5 becomes 1280.
    EXPECT_EQ(s.data[4], 5 * 256);
    EXPECT_EQ(s.data[5], 3 * 256); // guard frame
}

} // namespace
