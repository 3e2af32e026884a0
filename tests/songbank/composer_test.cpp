// The composer's development tools: augmentation, fitting a moved line to its chords, motifs that
// come back developed, and chromatic colour only where a style asks for it.
#include "harmony.h"
#include "parts.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace songgen;

TEST(Composer, AugmentationStretchesAStretchOfALine) {
    Line line = {{0, 3, 60}, {4, 4, 62}, {8, 6, 64}, {16, 4, 65}};
    line[1].vibratoAt = 2;
    const Line slow = augmented(line, 0, 12, 2);
    ASSERT_EQ(slow.size(), 3u); // the note at row 16 lies outside the stretch
    const int rows[] = {0, 8, 16};
    const int lengths[] = {6, 8, 8}; // the last note cut at the stretch's end, then doubled
    for (std::size_t k = 0; k < slow.size(); ++k) {
        EXPECT_EQ(slow[k].row, rows[k]) << k;
        EXPECT_EQ(slow[k].length, lengths[k]) << k;
        EXPECT_EQ(slow[k].pitch, line[k].pitch) << k;
    }
    EXPECT_EQ(slow[1].vibratoAt, 4); // the vibrato keeps its place within the note
}

TEST(Composer, FitToChordsMovesOnlyLongNotesOffTheChord) {
    const Harmony h = harmonyOf("C Am", 16);
    struct Case {
        Note note;
        int expected;
    };
    const Case cases[] = {
        {{0, 8, 62}, 60},  // D over C, held: to the chord tone below on a tie
        {{8, 2, 62}, 62},  // D over C, short: a passing note, kept
        {{12, 4, 64}, 64}, // E over C: a chord tone already
        {{16, 8, 71}, 72}, // B over Am, held: to C, a semitone up
        {{24, 8, 72}, 72}, // C over Am: a chord tone
    };
    Line line;
    for (const Case& c : cases)
        line.push_back(c.note);
    const Line fitted = fitToChords(line, h, 4);
    for (std::size_t k = 0; k < fitted.size(); ++k)
        EXPECT_EQ(fitted[k].pitch, cases[k].expected) << "note " << k;
}

// The onsets of each motif span of a line, from the span's start.
std::vector<std::vector<int>> rhythms(const Line& line, int span, int spans) {
    std::vector<std::vector<int>> out(static_cast<std::size_t>(spans));
    for (const Note& n : line)
        if (n.row / span < spans)
            out[static_cast<std::size_t>(n.row / span)].push_back(n.row % span);
    return out;
}

TEST(Composer, AMotifHeardAgainComesBackDeveloped) {
    const Grid g{4, 4};
    const Scale key = scaleOf(pitchClass("C"), Mode::Major);
    const Harmony h = harmonyOf("C Am F G C Am F G", g.bar());
    MelodySpec spec;
    spec.form = "A A A A A A A A";
    spec.density = 0.7;
    spec.restChance = 0;
    spec.endOnRoot = false;

    spec.develop = 0; // repeated as it was: every span has the first one's rhythm
    Rng plain(7);
    const auto same = rhythms(melody(h, key, g, spec, plain), g.bar(), 8);
    for (std::size_t k = 1; k < same.size(); ++k)
        EXPECT_EQ(same[k], same[0]) << "span " << k;

    spec.develop = 1; // always developed: ornaments, fragments and augmentations change it
    Rng developed(7);
    const auto varied = rhythms(melody(h, key, g, spec, developed), g.bar(), 8);
    std::set<std::vector<int>> distinct(varied.begin(), varied.end());
    EXPECT_GE(distinct.size(), 3u);
}

TEST(Composer, ChromaticNotesOnlyWhereTheStyleAsksForThem) {
    const Grid g{4, 4};
    const Scale key = scaleOf(pitchClass("C"), Mode::Major);
    const Harmony h = harmonyOf("C Dm G C C Dm G C", g.bar());
    MelodySpec spec;
    spec.form = "A A' B c A A' B c";
    spec.density = 0.9;
    spec.restChance = 0;
    struct Case {
        double chromatic;
        bool outsideExpected;
    };
    for (const Case c : {Case{0.0, false}, Case{1.0, true}}) {
        spec.chromatic = c.chromatic;
        Rng rng(11);
        const Line line = melody(h, key, g, spec, rng);
        int outside = 0;
        for (const Note& n : line)
            if (!key.has(n.pitch) && !h.at(n.row).has(n.pitch)) ++outside;
        EXPECT_EQ(outside > 0, c.outsideExpected) << "chromatic " << c.chromatic;
    }
}

} // namespace
