// Holds the song bank's music to what was reached when it was re-composed: how the leads move
// and how they are performed, read from the patterns of every image. A change to the composer
// that flattens the melodies or strips their performance fails here.
#include "images.h"
#include "music_measure.h"

#include "xm_writer.h"

#include <gtest/gtest.h>

namespace {

std::vector<music::Measures> bank() {
    std::vector<music::Measures> songs;
    for (int image = 0; image <= 27; ++image) {
        if (image == 24) continue; // image 22 again
        songs.push_back(music::measure(image, images::read(image), false));
    }
    return songs;
}

TEST(SongBankMusic, EveryImageHasALeadAtOrBelowG6) {
    for (const music::Measures& m : bank()) {
        EXPECT_GE(m.leadChannel, 0) << "image " << m.image << ": no channel carries a melody";
        EXPECT_LE(m.highestLeadNote, 6 * 12 + 7) << "image " << m.image;
    }
}

TEST(SongBankMusic, LeadsMoveLikeMelodies) {
    const std::vector<music::Measures> songs = bank();
    const music::Measures b = music::bankMedian(songs);
    EXPECT_GE(b.semitoneShare, 0.10);
    EXPECT_GE(b.repeatShare, 0.15);
    EXPECT_LE(b.thirdToFifthShare, 0.35);
}

// Each style moves its own way (a waltz by sixths that step back, a folk tune by pentatonic
// steps, a march through its chords, funk by chromatic approaches), so the songs' histograms
// of lead moves stay apart instead of all moving alike.
TEST(SongBankMusic, StylesMoveTheirOwnWays) {
    EXPECT_GE(music::profileDistance(bank()), 0.7)
        << "mean L1 distance between the songs' interval profiles, over every pair";
}

TEST(SongBankMusic, LeadsArePerformed) {
    const music::Measures b = music::bankMedian(bank());
    EXPECT_GE(b.volumeVariation, 0.2);
    EXPECT_LE(b.volumeVariation, 0.4);
    EXPECT_GE(b.shapedLongNotes, 0.5);
    EXPECT_GE(b.commandsPerNote, 0.9);
}

TEST(SongBankMusic, DrumBarsVary) {
    const music::Measures b = music::bankMedian(bank());
    EXPECT_LE(b.commonDrumBar, 0.25) << "the most common drum bar, as a share of the drum bars";
}

// Where the order list is at least as long as the pattern list, the declared patterns are
// played: a section that returns is a variant of its own, not the same pattern again.
TEST(SongBankMusic, ReturningSectionsAreVariants) {
    EXPECT_GE(music::bankMedian(bank()).patternUse, 0.9)
        << "distinct patterns played over patterns declared, the bank's median";
}

// Every image rendered once, for the tests that listen to the mix.
const std::vector<music::Measures>& renderedBank() {
    static const std::vector<music::Measures> songs = [] {
        std::vector<music::Measures> out;
        for (int image = 0; image <= 27; ++image)
            if (image != 24) out.push_back(music::measure(image, images::read(image)));
        return out;
    }();
    return songs;
}

// Rendered: sections follow an energy plan, so the level of the mix rises and falls over a song
// (intros, verses and breakdowns below the choruses) instead of holding one level throughout.
TEST(SongBankMusic, SectionsRiseAndFall) {
    EXPECT_GE(music::bankMedian(renderedBank()).levelRange, 4.5)
        << "dB between loud and quiet 4-second blocks, the bank's median";
}

// Rendered: the mix stands on its bass and kick, and leaves the ear's most sensitive band to
// the tune instead of filling it with bright leads, pads and keys.
TEST(SongBankMusic, MixHasWeightAndRoom) {
    const music::Measures b = music::bankMedian(renderedBank());
    EXPECT_GE(b.lowShare, 0.35) << "share of the energy below 150 Hz, songs with a bass";
    EXPECT_LE(b.presenceShare, 0.20) << "share of the energy at 0.8-3 kHz";
}

// Held tones move within their loops (beating, tremolo, celeste, detuned partners, moving pulse
// widths, long pad loops) rather than repeating one frozen cycle, in at least half the images.
TEST(SongBankMusic, HeldTonesMove) {
    EXPECT_GE(music::bankMedian(bank()).medianLoop, 256) << "frames, the median looped sample";
}

// Rendered (for the song lengths): motifs come back developed and sections return as variants,
// so new lead bars keep coming; and tunes reach over a wide range (low verses, higher choruses,
// chromatic colour where the style has it).
TEST(SongBankMusic, TunesDevelopAndReachWide) {
    const music::Measures b = music::bankMedian(renderedBank());
    EXPECT_GE(b.newBarsPerMinute, 12.0)
        << "lead bars a minute whose rhythm and intervals were not heard before, the median";
    EXPECT_GE(b.distinctPitches, 16) << "distinct lead pitches in songs over 90 s, the median";
}

// The measures themselves, on a written fixture played twice: a kick on every beat of channel 1,
// two chord voices on channels 2 and 3, and on channel 4 the line C D E E F G E C (a beat or
// more each, the long G with vibrato, the D softer).
TEST(SongBankMusic, MeasuresReadAWrittenFixture) {
    xmw::Module m;
    m.channels = 4;
    xmw::Sample tone;
    tone.frames.assign(64, 0);
    tone.loop = xmw::Loop::Forward;
    tone.loopLength = 64;
    m.instruments = {xmw::instrumentWith(tone), xmw::instrumentWith(tone)};
    xmw::Pattern& p = m.addPattern(64);
    for (int r = 0; r < 64; r += 4)
        p.at(r, 0) = {xmw::note("C-3"), 1, 0, 0, 0};
    for (int r = 0; r < 64; r += 16) {
        p.at(r, 1) = {xmw::note(r % 32 ? "E-4" : "G-4"), 2, 0, 0, 0};
        p.at(r, 2) = {xmw::note(r % 32 ? "G-4" : "B-4"), 2, 0, 0, 0};
    }
    const char* line[] = {"C-5", "D-5", "E-5", "E-5", "F-5", "G-5", "E-5", "C-5"};
    const int rows[] = {0, 4, 8, 12, 16, 20, 30, 34};
    for (int k = 0; k < 8; ++k)
        p.at(rows[k], 3) = {xmw::note(line[k]), 2, static_cast<std::uint8_t>(k == 1 ? 0x30 : 0x50),
                            0, 0};
    for (int r = 22; r < 30; ++r)
        p.at(r, 3).effect = 4, p.at(r, 3).param = 0x53;
    m.orders = {0, 0};
    const music::Measures got = music::measure(1, xmw::write(m), false);
    EXPECT_EQ(got.leadChannel, 3);
    EXPECT_EQ(got.leadNotes, 16);
    EXPECT_EQ(got.distinctPitches, 5);
    EXPECT_NEAR(got.semitoneShare, 2.0 / 15, 1e-9);     // E-F twice
    EXPECT_NEAR(got.repeatShare, 3.0 / 15, 1e-9);       // E-E twice, C-C across the repeat
    EXPECT_NEAR(got.thirdToFifthShare, 4.0 / 15, 1e-9); // G-E, E-C twice
    EXPECT_NEAR(got.shapedLongNotes, 2.0 / 16, 1e-9);   // the Gs
    EXPECT_NEAR(got.commandsPerNote, 2.0, 1e-9);        // a volume each, eight vibrato rows per G
    EXPECT_GT(got.volumeVariation, 0.05);
    EXPECT_EQ(got.commonDrumBar, 1.0); // the same kick bar throughout
    EXPECT_EQ(got.patternUse, 1.0);
}

} // namespace
