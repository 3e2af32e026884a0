#pragma once
// The song bank's random pick: a 15-bit linear congruential generator reseeded with the calendar
// second on every pick, so two plays within one second choose the same song.
#include <cstdint>

namespace tarvolin {

// state × 214013 + 2531011 (mod 2^32); the draw is bits 16..30 of the new state.
std::int32_t drawRandom();
void seedRandom(std::uint32_t seed);

// Seeds with the current calendar second and throws two draws away.
void reseedRandom();

// A value of the closed range between the bounds (in either order), from the third draw after
// seeding with the current second.
std::int32_t randomInRange(std::int32_t low, std::int32_t high);

// The same pick for a given second, for tests and tools that must know what play chose.
std::int32_t randomInRangeAt(std::int64_t second, std::int32_t low, std::int32_t high);

} // namespace tarvolin
