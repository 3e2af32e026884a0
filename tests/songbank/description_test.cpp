// The shared composer reading a song's description: the pattern plan (a returning section gets a
// variant while the image has patterns to spare), forms that cannot fit their image, and a
// channel layout that gives every channel a part.
#include "composer/compose.h"
#include "small_song.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace songgen;

// Image 4: 4 channels, 8 patterns, 12 orders.
SongDescription smallSong() {
    SongDescription d = smallChipPopSong();
    d.sections = {
        {"intro", Kind::Intro, "G Em C D", ""},
        {"verse", Kind::Verse, "G Em C D", "A A' A c"},
        {"chorus", Kind::Chorus, "C D Bm Em", "B B' B c"},
        {"outro", Kind::Outro, "C D", ""},
    };
    d.form = {"intro",  "verse", "chorus", "verse", "chorus", "verse",
              "chorus", "verse", "chorus", "verse", "chorus", "outro"};
    return d;
}

std::vector<int> notesOn(xmw::Pattern& p, int channel) {
    std::vector<int> notes;
    for (int row = 0; row < p.rows; ++row)
        notes.push_back(p.at(row, channel).note);
    return notes;
}

TEST(SongDescription, ReturningSectionsGetVariantsWhilePatternsLast) {
    Song song = compose(smallSong());
    // Four sections take four patterns; the four spare ones go to the first four returns, and
    // later returns replay the last variant of their section.
    const std::vector<std::uint8_t> expected{0, 1, 2, 3, 4, 5, 6, 5, 6, 5, 6, 7};
    EXPECT_EQ(song.module.orders, expected);
    ASSERT_EQ(song.module.patterns.size(), 8u);
    // A variant keeps its tune's opening and answers it anew: the lead (channel 0) of the
    // verse's return starts as the verse did and does not end as it did.
    const std::vector<int> first = notesOn(song.module.patterns[1], 0);
    const std::vector<int> again = notesOn(song.module.patterns[3], 0);
    const auto half = static_cast<std::ptrdiff_t>(first.size() / 2);
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + half, again.begin()));
    EXPECT_NE(first, again);
}

TEST(SongDescription, RefusesWhatCannotFitTheImage) {
    SongDescription shortForm = smallSong();
    shortForm.form.pop_back(); // 11 patterns for an image of 12 orders
    EXPECT_THROW(compose(shortForm), std::runtime_error);

    SongDescription tooMany = smallSong();
    for (int k = 0; k < 5; ++k) { // nine distinct sections for eight patterns
        const std::string name = "extra" + std::to_string(k);
        tooMany.sections.push_back({name, Kind::Verse, "G", ""});
        tooMany.form[static_cast<std::size_t>(k + 5)] = name;
    }
    EXPECT_THROW(compose(tooMany), std::runtime_error);

    SongDescription unknown = smallSong();
    unknown.form[3] = "bridge";
    EXPECT_THROW(compose(unknown), std::runtime_error);
}

TEST(SongDescription, EveryChannelGetsAPart) {
    // Image 14: 32 channels, 28 orders; and the four channels of image 4.
    SongDescription wide = describe(14, {"Test", "D minor", "synthwave", "test"});
    wide.key = "D";
    wide.mode = Mode::Minor;
    wide.style = Style::Synthwave;
    wide.sounds = {
        {Role::Lead, Timbre::Saw, {64, 40, "lead"}},
        {Role::Chords, Timbre::Pad, {96, 30, "pad"}},
        {Role::Bass, Timbre::SynthBass, {128, 50, "bass"}},
    };
    wide.sections = {
        {"intro", Kind::Intro, "Dm Bb F C", ""},
        {"verse", Kind::Verse, "Dm Bb F C Dm Bb C C", "A A' A c"},
        {"chorus", Kind::Chorus, "Bb C Dm Dm Bb C F A", "B B' B c"},
        {"outro", Kind::Outro, "Dm Dm", "=chorus"},
    };
    wide.form = {"intro"};
    for (int k = 0; k < 6; ++k)
        wide.form.insert(wide.form.end(), {"verse", "chorus"});
    wide.form.insert(wide.form.end(), {"verse", "outro"});
    for (const SongDescription& d : {wide, smallSong()}) {
        Song song = compose(d);
        const int channels = song.module.patterns[0].channels;
        for (int c = 0; c < channels; ++c) {
            bool plays = false;
            for (xmw::Pattern& p : song.module.patterns)
                for (int row = 0; row < p.rows && !plays; ++row)
                    plays = p.at(row, c).note > 0 && p.at(row, c).note < 97;
            EXPECT_TRUE(plays) << "image " << d.image << " channel " << c;
        }
    }
}

} // namespace
