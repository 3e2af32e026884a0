// Across the bank, every effect and volume-column command the engine implements is used, and the
// instruments use every feature the engine implements: 8- and 16-bit data, both loop kinds,
// envelopes with sustain and loops, fadeout, auto-vibrato and panning envelopes.
#include "images.h"
#include "xm_walk.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Spells a cell's effect the way tracker notation does. Effects 0 to 9 become one hex digit, and
// effects from 10 on become letters: 15 gives 'A'+5, that is "F". Effects 14 and 33 are split by
// the high nibble of the parameter: effect 14 with parameter 0x62 gives "E6". A cell with neither
// effect nor parameter gives an empty name, so it is not counted.
std::string effectName(const walk::Cell& c) {
    static const char* const hex = "0123456789ABCDEF";
    if (c.effect == 0 && c.param == 0) return "";
    if (c.effect <= 9) return std::string(1, hex[c.effect]);
    if (c.effect == 14) return std::string("E") + hex[c.param >> 4];
    if (c.effect == 33) return std::string("X") + hex[c.param >> 4];
    return std::string(1, static_cast<char>('A' + c.effect - 10));
}

// Names the volume-column command. Bytes 0x10 to 0x50 set the volume. Bytes from 0x60 up are named
// by their high nibble, so 0x85 gives "vol 8". Anything below 0x10 counts as empty.
std::string columnName(std::uint8_t v) {
    static const char* const hex = "0123456789ABCDEF";
    if (v >= 0x10 && v <= 0x50) return "vol set";
    if (v >= 0x60) return std::string("vol ") + hex[v >> 4];
    return "";
}

struct Usage {
    // A name stays absent until at least one image uses it. The tests check for presence with
    // count().
    std::map<std::string, std::set<int>> where; // name → images
};

// Scans images 0 to 27 inclusive. It records key-offs (note 97), effects and volume-column
// commands under the names that effectName and columnName give them.
Usage scanBank() {
    Usage u;
    for (int image = 0; image <= 27; ++image) {
        const walk::Module m = walk::read(images::read(image));
        for (const walk::Pattern& p : m.patterns) {
            for (const walk::Cell& c : p.cells) {
                if (c.note == 97) u.where["key-off"].insert(image);
                const std::string e = effectName(c), v = columnName(c.volume);
                if (!e.empty()) u.where[e].insert(image);
                if (!v.empty()) u.where[v].insert(image);
            }
        }
    }
    return u;
}

TEST(SongBankCoverage, EveryEffectIsUsedSomewhere) {
    const Usage u = scanBank();
    const char* const effects[] = {
        "0",     "1",       "2",       "3",     "4",     "5",     "6",     "7",     "8",
        "9",     "A",       "B",       "C",     "D",     "E1",    "E2",    "E4",    "E5",
        "E6",    "E7",      "E8",      "E9",    "EA",    "EB",    "EC",    "ED",    "EE",
        "F",     "G",       "H",       "K",     "L",     "P",     "R",     "T",     "X1",
        "X2",    "key-off", "vol set", "vol 6", "vol 7", "vol 8", "vol 9", "vol A", "vol B",
        "vol C", "vol D",   "vol E",   "vol F",
    };
    for (const char* e : effects)
        EXPECT_TRUE(u.where.count(e)) << e << " is used by no image";
}

// Checks the bits of volumeType: 1 means the envelope is on, 2 sustain and 4 loop. For example,
// sustain counts only when bits 1 and 2 are both set. The low two bits of a sample's type give the
// loop kind. Instruments without samples are skipped.
TEST(SongBankCoverage, InstrumentsUseEveryFeature) {
    std::map<std::string, int> features;
    for (int image = 0; image <= 27; ++image) {
        const walk::Module m = walk::read(images::read(image));
        for (const walk::Instrument& ins : m.instruments) {
            if (ins.sampleCount == 0) continue;
            if (ins.volumeType & 1) ++features["volume envelope"];
            if ((ins.volumeType & 3) == 3) ++features["volume sustain"];
            if ((ins.volumeType & 5) == 5) ++features["volume loop"];
            if (ins.panningType & 1) ++features["panning envelope"];
            if (ins.fadeout) ++features["fadeout"];
            if (ins.vibratoDepth) ++features["auto-vibrato"];
            for (const walk::SampleHeader& s : ins.samples) {
                ++features[s.sixteenBit() ? "16-bit" : "8-bit"];
                // A forward loop counts only when the sample holds data.
                if ((s.type & 3) == 1 && s.lengthBytes) ++features["forward loop"];
                if (s.type & 2) ++features["ping-pong loop"];
            }
        }
    }
    for (const char* f :
         {"volume envelope", "volume sustain", "volume loop", "panning envelope", "fadeout",
          "auto-vibrato", "16-bit", "8-bit", "forward loop", "ping-pong loop"})
        EXPECT_GT(features[f], 0) << f;
}

TEST(SongBankCoverage, SongsOfFourOrMoreChannelsHaveDrums) {
    // Drums are one-shot sounds: a sample without a loop, or a looped one (noise) whose volume
    // envelope dies away with no sustain. Every song with four or more channels plays more
    // than four of them per order on average.
    for (int image = 0; image <= 27; ++image) {
        const walk::Module m = walk::read(images::read(image));
        if (m.channels < 4) continue;
        std::set<int> oneShot; // instrument numbers
        for (std::size_t i = 0; i < m.instruments.size(); ++i) {
            const walk::Instrument& ins = m.instruments[i];
            if (ins.samples.empty()) continue;
            const bool unlooped = (ins.samples[0].type & 3) == 0;
            // A looped sample still counts as a drum when its envelope is on with neither sustain
            // nor loop, so the low three bits equal exactly 1, and its last point falls to 0.
            const bool dies = (ins.volumeType & 7) == 1 && ins.lastVolume == 0;
            // Instrument numbers in cells start at 1, so the instrument at index i is stored as i
            // + 1.
            if (unlooped || dies) oneShot.insert(static_cast<int>(i + 1));
        }
        int hits = 0;
        // Only orders within songLength are walked. A pattern used by several orders is counted
        // once for each.
        for (int o = 0; o < m.songLength; ++o) {
            const walk::Pattern& p = m.patterns[m.orders[o]];
            for (const walk::Cell& c : p.cells)
                if (c.note && c.note < 97 && oneShot.count(c.instrument)) ++hits;
        }
        // The limit is more than four hits per order on average. A ten-order song, for example,
        // needs at least 41 hits.
        EXPECT_GT(hits, m.songLength * 4) << "image " << image;
    }
}

} // namespace
