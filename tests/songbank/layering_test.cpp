// Sections that layer their parts in and out, lift a tune into a new key, and limit their own
// variants: the composer's reading of those section fields.
#include "composer/compose.h"
#include "composer/key_change.h"
#include "composer/layer_fills.h"
#include "composer/layering.h"
#include "small_song.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace songgen;

TEST(Layering, LayersEnterAndLeaveOneAtATime) {
    struct Case {
        int count, every, part, playing;
    };
    const Case cases[] = {
        {6, 1, 0, 1},  {6, 1, 3, 4},  {6, 1, 9, 6}, // one more every pattern, then all
        {6, 2, 0, 1},  {6, 2, 1, 1},  {6, 2, 2, 2}, // one more every two patterns
        {7, -2, 0, 7}, {7, -2, 2, 6}, {7, -2, 13, 1}, {7, -2, 40, 1}, // leaving, down to one
        {5, 0, 3, 5},                                                 // all throughout
    };
    for (const Case& c : cases)
        EXPECT_EQ(layersPlaying(c.count, c.every, c.part), c.playing)
            << c.count << " layers, every " << c.every << ", pattern " << c.part;
    EXPECT_THROW(layersOf("pad kick tuba"), std::runtime_error);
    EXPECT_EQ(layersOf("pad arp kick").size(), 3u);
}

TEST(Layering, KeyShiftTakesTheNearestWay) {
    EXPECT_EQ(keyShift(5, 7), 2);   // F up to G
    EXPECT_EQ(keyShift(10, 5), -5); // B-flat down to F
    EXPECT_EQ(keyShift(0, 6), 6);
    EXPECT_EQ(keyShift(11, 1), 2); // B to C-sharp, across the octave
    EXPECT_EQ(keyShift(2, 2), 0);
}

int instrumentNamed(const Song& song, const std::string& name) {
    for (std::size_t k = 0; k < song.module.instruments.size(); ++k)
        if (song.module.instruments[k].name == name) return static_cast<int>(k) + 1;
    return 0;
}

bool plays(xmw::Pattern& p, int channel, int instrument = 0) {
    for (int row = 0; row < p.rows; ++row) {
        const xmw::Cell& c = p.at(row, channel);
        if (c.note != 0 && c.note != xmw::KeyOff && (!instrument || c.instrument == instrument))
            return true;
    }
    return false;
}

std::vector<int> leadNotes(xmw::Pattern& p) {
    std::vector<int> notes;
    for (int row = 0; row < p.rows; ++row)
        if (p.at(row, 0).note != 0 && p.at(row, 0).note != xmw::KeyOff)
            notes.push_back(p.at(row, 0).note);
    return notes;
}

// Image 4: 4 channels (lead, bass, chords, drums), 8 patterns, 12 orders, four bars a pattern.
SongDescription layeredSong() {
    SongDescription d = smallChipPopSong();
    d.sections = {
        {.name = "intro",
         .kind = Kind::Verse,
         .chords = "G Em C D G Em C D G Em C D",
         .tune = "A A' A",
         .layers = "pad bass kick lead",
         .layerEvery = 1},
        {"chorus", Kind::Chorus, "C D Bm Em", "B B' B c"},
        {.name = "lifted",
         .kind = Kind::Chorus,
         .chords = "D E C#m F#m",
         .tune = "^chorus",
         .key = "A"},
        {.name = "verse", .kind = Kind::Verse, .chords = "G Em C D", .tune = "C c", .variants = 0},
    };
    d.form = {"intro",  "chorus", "verse",  "chorus", "verse",
              "chorus", "verse",  "chorus", "lifted", "verse"};
    return d;
}

TEST(Layering, ALayeredSectionBringsInOnePartAPattern) {
    Song song = compose(layeredSong());
    const int kick = instrumentNamed(song, "kick");
    ASSERT_GT(kick, 0);
    // Patterns 0, 1, 2: the pad alone, then with the bass, then with the kick; the lead, last in
    // the list, has not come in yet.
    EXPECT_TRUE(plays(song.module.patterns[0], 2));
    EXPECT_FALSE(plays(song.module.patterns[0], 1));
    EXPECT_FALSE(plays(song.module.patterns[0], 3, kick));
    EXPECT_TRUE(plays(song.module.patterns[1], 1));
    EXPECT_FALSE(plays(song.module.patterns[1], 3, kick));
    EXPECT_TRUE(plays(song.module.patterns[2], 3, kick));
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(plays(song.module.patterns[static_cast<std::size_t>(p)], 0)) << p;
    // The chorus, which names no layers, plays everything.
    EXPECT_TRUE(plays(song.module.patterns[3], 0));
    EXPECT_TRUE(plays(song.module.patterns[3], 3, kick));
}

TEST(Layering, ALiftedTuneIsTheSameTuneInTheNewKeyAndVariantsCanBeCapped) {
    Song song = compose(layeredSong());
    // The verse allows itself no variants: its returns replay it, and the spare patterns go to
    // the chorus's returns instead.
    const std::vector<std::uint8_t> expected{0, 1, 2, 3, 4, 5, 4, 6, 4, 6, 7, 4};
    ASSERT_EQ(song.module.orders, expected);
    const std::vector<int> chorus = leadNotes(song.module.patterns[3]);
    std::vector<int> lifted = leadNotes(song.module.patterns[7]);
    ASSERT_FALSE(chorus.empty());
    ASSERT_EQ(chorus.size(), lifted.size());
    for (int& n : lifted)
        n -= 2; // G major up to A major
    EXPECT_EQ(chorus, lifted);
}

// Layer fills: a pattern whose drum channel holds only kicks gets bars that differ from one
// pattern to the next; a pattern where anything else plays is left as it was.
TEST(Layering, KickOnlyBarsMoveFromPatternToPattern) {
    const Grid g{8, 4};
    const Hit kick{1, 48}, open{3, 52}, tomHigh{4, 55}, tomLow{4, 48};
    auto fourOnTheFloor = [&](bool snare) {
        xmw::Pattern p(2 * g.bar(), 2);
        Writer w{p};
        for (int beat = 0; beat < 8; ++beat)
            w.note(beat * g.rowsPerBeat, 0, kick.pitch, kick.instrument, 64);
        if (snare) w.note(g.bar() + g.rowsPerBeat / 2, 0, 50, 2, 40); // a ghost between kicks
        return p;
    };
    auto bar = [&](xmw::Pattern& p, int b) {
        std::vector<int> cells;
        for (int r = b * g.bar(); r < (b + 1) * g.bar(); ++r)
            for (int c = 0; c < 2; ++c)
                cells.insert(cells.end(),
                             {p.at(r, c).note, p.at(r, c).instrument, p.at(r, c).volume});
        return cells;
    };
    std::vector<std::vector<int>> heard;
    for (int part = 0; part < 3; ++part) {
        xmw::Pattern p = fourOnTheFloor(false);
        Writer w{p};
        layerFills(w, g, 0, 1, kick, open, tomHigh, tomLow, part);
        heard.push_back(bar(p, 1));
        // Every kick of the four on the floor is still there.
        for (int beat = 0; beat < 8; ++beat)
            EXPECT_EQ(p.at(beat * g.rowsPerBeat, 0).instrument, kick.instrument) << part;
    }
    // The second bars of three patterns in a row are three different bars, none of them plain.
    xmw::Pattern untouched = fourOnTheFloor(false);
    EXPECT_NE(heard[0], heard[1]);
    EXPECT_NE(heard[1], heard[2]);
    EXPECT_NE(heard[0], heard[2]);
    for (const auto& h : heard)
        EXPECT_NE(h, bar(untouched, 1));
    // The tom fill rolls into the next pattern on the last sixteenths.
    xmw::Pattern filled = fourOnTheFloor(false);
    Writer fw{filled};
    layerFills(fw, g, 0, 1, kick, open, tomHigh, tomLow, 2);
    EXPECT_EQ(filled.at(2 * g.bar() - g.bar() / 16, 0).instrument, tomLow.instrument);
    // With the snare in, the pattern is left alone.
    xmw::Pattern full = fourOnTheFloor(true);
    xmw::Pattern copy = full;
    Writer w{full};
    layerFills(w, g, 0, 1, kick, open, tomHigh, tomLow, 1);
    for (int b = 0; b < 2; ++b)
        EXPECT_EQ(bar(full, b), bar(copy, b));
}

} // namespace
