/*
 * One process-wide state feeds every draw. Each range pick reseeds it from a second and discards
 * two draws, so the pick depends only on that second and the bounds.
 */
#include "random.h"

#include <ctime>
#include <utility>

namespace tarvolin {

namespace {
std::uint32_t state = 1;

std::int32_t pick(std::int32_t low, std::int32_t high) {
    if (low == high) return low;
    if (high < low) std::swap(low, high);
    const std::int32_t r = drawRandom();
    // r × 2^-15 in single precision, then times the width in floating point, truncated.
    const float unit = static_cast<float>(r) * 0.000030517578125f;
    const double width = static_cast<double>(high) - static_cast<double>(low) + 1.0;
    return low + static_cast<std::int32_t>(static_cast<double>(unit) * width);
}
} // namespace

std::int32_t drawRandom() {
    // Unsigned arithmetic wraps mod 2^32. From state 1 the new state is 2745024, and the draw is
    // 41.
    state = state * 214013u + 2531011u;
    return static_cast<std::int32_t>((state >> 16) & 0x7FFF);
}

void seedRandom(std::uint32_t seed) {
    state = seed;
}

void reseedRandom() {
    seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    drawRandom();
    drawRandom();
}

std::int32_t randomInRange(std::int32_t low, std::int32_t high) {
    reseedRandom();
    return pick(low, high);
}

std::int32_t randomInRangeAt(std::int64_t second, std::int32_t low, std::int32_t high) {
    seedRandom(static_cast<std::uint32_t>(second));
    drawRandom();
    drawRandom();
    return pick(low, high);
}

} // namespace tarvolin
