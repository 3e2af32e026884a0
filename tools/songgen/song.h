#pragma once
// A song on its way to becoming a module image: the module, the facts it must meet, and the
// samples whose length may grow or shrink so that the image has exactly the required size.
#include "bank_facts.h"
#include "xm_writer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace songgen {

// A sample that is rebuilt at whatever length the byte budget leaves for it.
struct Elastic {
    int instrument; // 0-based
    int sample;
    std::function<xmw::Sample(std::uint32_t frames)> make;
    std::uint32_t minFrames;
    double weight = 1.0;
};

struct SongInfo {
    std::string title;
    std::string key;
    std::string style;
    std::string structure;
};

struct Song {
    ImageFacts facts;
    SongInfo info;
    xmw::Module module;
    std::vector<Elastic> elastic;
    // Scales every sample volume, set-volume and effect C of the song: its place in the bank's
    // loudness, set after measuring a render.
    double mixGain = 1.0;
    // The energy plan's level of each section: the global volume a pattern plays at (0-64),
    // set on its first row. Patterns not named play at 64; with no plan the song sets none.
    std::map<int, int> levels;
};

// Adds an instrument and returns its number (from 1).
int addInstrument(Song& song, xmw::Instrument instrument);
// Adds an instrument whose sample `sample` is rebuilt to fill the byte budget.
int addElastic(Song& song, xmw::Instrument instrument, int sample,
               std::function<xmw::Sample(std::uint32_t frames)> make, std::uint32_t minFrames,
               double weight = 1.0);

// Fills the pattern list up to the song's count with empty patterns (no data at all).
void addSparePatterns(Song& s);

// A module with the facts' header values, ready for patterns and instruments.
xmw::Module moduleFor(const ImageFacts& facts, const std::string& title);
// A song for an image, its module named after its title.
Song songFor(int image, SongInfo info);

// Sizes the elastic samples, fills the instrument list up to the declared count with empty
// instruments, checks every header fact, then cuts or extends the written module to the exact
// image. Throws std::runtime_error when a fact cannot be met.
std::vector<std::uint8_t> buildImage(Song& song);

} // namespace songgen
