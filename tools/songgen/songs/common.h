#pragma once
// Small helpers the songs share: slicing chord strings, byte-filling samples, spare patterns.
#include "presets.h"
#include "song.h"

#include <cstdint>
#include <string>

namespace songgen {

// `count` bars of a one-token-per-bar chord string, from bar `first` (0-based).
std::string barsOf(const std::string& chords, int first, int count);

// A crash or ride `frames` long, and a noise sweep; added as elastic instruments.
int addElasticCymbal(Song& s, const Target& t, const std::string& name, std::uint8_t volume,
                     int panning, double brightness, double bell, std::uint64_t seed,
                     std::uint32_t least, double weight = 1.0);
int addElasticSweep(Song& s, const Target& t, const std::string& name, std::uint8_t volume,
                    bool rising, std::uint64_t seed, std::uint32_t least, double weight = 1.0);

// Fills the pattern list up to the song's count with empty patterns (no data at all).
void addSparePatterns(Song& s);

} // namespace songgen
