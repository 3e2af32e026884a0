// The band's sections on a big song's channels left over: the bass doubled an octave up (cut
// where the bass is cut), a brass section that rests in quiet sections, plays afterbeats in the
// verses and strikes every downbeat in the choruses, string tremolo only where the music is
// unsettled, and zaps that dive into a louder section.
#include "composer/band.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace songgen;

const Grid grid{8, 4};

std::vector<BandDesk> seat(Desk desk, std::vector<int> channels, int instrument) {
    BandDesk seated;
    seated.desk = desk;
    seated.channels = std::move(channels);
    seated.instrument = instrument;
    return {seated};
}

struct Fixture {
    xmw::Pattern pattern{4 * grid.bar(), 8};
    Writer w{pattern};
    Harmony h = harmonyOf("C Am F G", grid.bar());
    Rng rng{5};

    BandCue cue(int energy, Kind kind) {
        BandCue c{h, grid};
        c.energy = energy;
        c.kind = kind;
        c.bassChannel = 0;
        c.chordChannel = 1;
        return c;
    }
    void playBand(int energy, Kind kind, std::vector<BandDesk>& desks) {
        songgen::playBand(w, cue(energy, kind), desks, rng);
    }
    std::vector<int> rowsWithNotes(int channel) {
        std::vector<int> rows;
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, channel) && w.at(r, channel).note != xmw::KeyOff) rows.push_back(r);
        return rows;
    }
};

// The bass on channel 0 sounds at row 0, is cut at row 12 and sounds again at row 16. For energies
// 2 and 3, the octave on channel 2 must copy both onsets and the cut. For energy 1 it must stay
// silent.
TEST(Band, TheBassOctaveDoublesTheBassAboveItAndIsCutWithIt) {
    for (const int energy : {1, 2, 3}) {
        Fixture f;
        // This is the first bass onset. The octave's pitch and volume at rows 0 and 16 are checked
        // against channel 0 itself, not against these literals.
        f.w.note(0, 0, 36, 3, 40);
        f.w.extended(12, 0, fx::NoteCut, 2);
        f.w.note(16, 0, 43, 3, 40);
        std::vector<BandDesk> desks = seat(Desk::BassOctave, {2}, 3);
        f.playBand(energy, Kind::Verse, desks);
        if (energy < 2) {
            EXPECT_TRUE(f.rowsWithNotes(2).empty()) << "energy " << energy;
            continue;
        }
        ASSERT_EQ(f.rowsWithNotes(2), (std::vector<int>{0, 16})) << "energy " << energy;
        EXPECT_EQ(f.w.at(0, 2).note, f.w.at(0, 0).note + 12);
        EXPECT_EQ(f.w.at(16, 2).note, f.w.at(16, 0).note + 12);
        EXPECT_LT(f.w.at(0, 2).volume, f.w.at(0, 0).volume); // softer than the bass
        EXPECT_EQ(f.w.at(12, 2).effect, fx::Extended);
        EXPECT_EQ(f.w.at(12, 2).param, fx::NoteCut | 2);
    }
}

// Each case gives an energy, whether the brass should sound at all, and whether its hits should
// land on downbeats instead of afterbeats.
TEST(Band, TheBrassRestsThenPlaysAfterbeatsThenStrikesTheDownbeats) {
    struct Case {
        int energy;
        bool plays, onDownbeats;
    };
    for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
        Fixture f;
        std::vector<BandDesk> desks = seat(Desk::Fanfare, {2, 3, 4}, 4);
        f.playBand(c.energy, Kind::Verse, desks);
        const std::vector<int> rows = f.rowsWithNotes(2);
        EXPECT_EQ(!rows.empty(), c.plays) << "energy " << c.energy;
        if (!c.plays) continue;
        int downbeats = 0, afterbeats = 0;
        for (const int r : rows) {
            // A row is a downbeat when it starts a bar. It is an afterbeat when it starts the
            // second or fourth beat, at offsets of one and three rowsPerBeat into the bar.
            downbeats += r % grid.bar() == 0;
            afterbeats +=
                r % grid.bar() == grid.rowsPerBeat || r % grid.bar() == 3 * grid.rowsPerBeat;
        }
        if (c.onDownbeats) {
            EXPECT_EQ(downbeats, 4) << "a fanfare strikes every bar's downbeat";
        } else {
            // The chords still change on the downbeats, but the horns' own hits are afterbeats.
            EXPECT_GE(afterbeats, 4);
            // The pattern has four bars, so there are at most four downbeats. Chord changes may
            // still put voices there, so this only bounds them.
            EXPECT_LE(downbeats, 4);
        }
        // The three voices sound a chord together, under the tune.
        for (const int r : rows) {
            for (const int voice : {3, 4})
                EXPECT_TRUE(f.w.hasNote(r, voice)) << "row " << r << ", voice " << voice;
            for (const int voice : {2, 3, 4})
                EXPECT_LE(f.w.at(r, voice).note - 1, 70) << "row " << r << ", voice " << voice;
        }
    }
}

// Strings count as playing tremolo when more than half the rows on channel 2 carry the Tremor
// effect. Rows that carry it only now and then do not count.
TEST(Band, StringsPlayTremoloOnlyWhereTheMusicIsUnsettled) {
    struct Case {
        Kind kind;
        bool tremolo;
    };
    for (const Case c : {Case{Kind::Verse, false}, Case{Kind::Chorus, false},
                         Case{Kind::Bridge, true}, Case{Kind::Outro, true}}) {
        Fixture f;
        std::vector<BandDesk> desks = seat(Desk::Divisi, {2, 3, 4, 5}, 4);
        f.playBand(2, c.kind, desks);
        int tremor = 0;
        for (int r = 0; r < f.w.rows(); ++r)
            tremor += f.w.at(r, 2).effect == fx::Tremor;
        EXPECT_FALSE(f.rowsWithNotes(2).empty());
        // The pattern has four bars of rows, so the threshold is two bars' worth of Tremor rows.
        EXPECT_EQ(tremor > f.w.rows() / 2, c.tremolo) << static_cast<int>(c.kind);
    }
}

// The fixture's helper cannot set intoPeak, so this test builds the cue itself and calls the
// library's playBand directly.
TEST(Band, ZapsDiveIntoALouderSection) {
    Fixture f;
    std::vector<BandDesk> desks = seat(Desk::Dive, {2}, 6);
    BandCue cue = f.cue(2, Kind::PreChorus);
    cue.intoPeak = true;
    playBand(f.w, cue, desks, f.rng);
    const std::vector<int> rows = f.rowsWithNotes(2);
    ASSERT_EQ(rows.size(), 2u);
    for (const int r : rows) {
        EXPECT_GE(r, f.w.rows() - grid.rowsPerBeat) << "in the last beat";
        // A dive starts on the zap's row and bends down from the next row on. Both zaps must fall
        // early enough in the last beat for that row to exist.
        EXPECT_EQ(f.w.at(r + 1, 2).effect, fx::PortaDown) << "row " << r;
    }
}

} // namespace
