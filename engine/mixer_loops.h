#pragma once
// The mixer's inner loops, in several variants for the processor's vector units. Every variant
// computes exactly the same bits: each frame's value is exact, every product and sum is the same
// IEEE double operation lane by lane, and each voice's contribution is rounded to single
// precision before the next voice adds its own. They differ only in how many frames go at once.
#include "mixer.h"

#include <cstddef>
#include <cstdint>

namespace tarvolin {

constexpr std::uint32_t wholePart(std::uint64_t position) {
    return static_cast<std::uint32_t>(position >> 32);
}

// Each advance first clears the lowest fraction bit, so after k ≥ 1 frames an odd step has lost
// k − 1 units; knowing that, the position k frames on needs no loop. Frame k reads at
// (start & ~1) + (delta & 1) + k × (delta & ~1), up to the lowest bit, which no read looks at.
constexpr std::uint64_t positionAfter(std::uint64_t start, std::uint64_t delta, std::uint64_t k) {
    return (start & ~std::uint64_t{1}) + k * delta - (k - 1) * (delta & 1);
}

// A frame's value is s0 + t × (s1 − s0) with t = (fraction >> 1) × 2^-31. Every step of that is
// exact in double precision (the sum needs 49 bits), so it equals the integer
// s0 × 2^31 + (fraction >> 1) × (s1 − s0) times 2^-31: loops may compute that integer and put the
// 2^-31 into the gains, which changes no rounding (a power of two commutes with rounding).
inline constexpr double valueScale = 0x1p-31;
inline constexpr double gainUnscale = 0x1p31;

struct Frame {
    const std::int16_t* data;
    std::uint64_t position;
    std::uint64_t delta; // the step, or its two's complement while playing backward

    // The next frame's value times 2^31, exact.
    double next() {
        const std::uint32_t index = wholePart(position);
        const std::int64_t s0 = data[index];
        const std::int64_t difference = data[std::size_t{index} + 1] - s0;
        const std::int64_t t = static_cast<std::uint32_t>(position) >> 1;
        position = (position & ~std::uint64_t{1}) + delta;
        return static_cast<double>(s0 * 2147483648 + t * difference);
    }
};

// The value at a position (up to its lowest bit), exact.
inline double valueAt(const std::int16_t* data, std::uint64_t position) {
    const std::uint32_t index = wholePart(position);
    const std::int64_t s0 = data[index];
    const std::int64_t difference = data[std::size_t{index} + 1] - s0;
    const std::int64_t t = static_cast<std::uint32_t>(position) >> 1;
    return static_cast<double>(s0 * 2147483648 + t * difference) * valueScale;
}

// Where frame 0 of a run reads, up to the lowest bit; frame k reads k × (delta & ~1) further on.
constexpr std::uint64_t firstRead(std::uint64_t start, std::uint64_t delta) {
    return (start & ~std::uint64_t{1}) | (delta & 1);
}

// A ramp's gains go up by their step after every frame, in double precision. When the starting
// gain and the step are single-precision values of magnitude 0 or at least 2^-17 (multiples of
// 2^-40) and |gain| + n × |step| stays below 2^12, every partial sum is a multiple of 2^-40 below
// 2^13, which double precision holds exactly: then frame k's gain is exactly gain + k × step, and
// loops may compute the gains of several frames at once. Gains come from volumes of at most a few
// hundred, so this always holds in practice; loops that use it keep the frame-by-frame additions
// for anything else.
inline bool isRampValue(double x) {
    const double magnitude = x < 0 ? -x : x;
    return x == 0 || (magnitude >= 0x1p-17 && static_cast<double>(static_cast<float>(x)) == x);
}

inline double largerMagnitude(double a, double b) {
    const double x = a < 0 ? -a : a;
    const double y = b < 0 ? -b : b;
    return x > y ? x : y;
}

inline bool rampIsExact(double gainLeft, double gainRight, double stepLeft, double stepRight,
                        std::uint32_t n) {
    if (!isRampValue(gainLeft) || !isRampValue(gainRight) || !isRampValue(stepLeft) ||
        !isRampValue(stepRight))
        return false;
    // |gain| + n × |step| ≤ (n + 1) × the largest of them.
    const double largest =
        largerMagnitude(largerMagnitude(gainLeft, gainRight), largerMagnitude(stepLeft, stepRight));
    return largest * (static_cast<double>(n) + 1) < 0x1p11;
}

struct MixLoops {
    const char* name;
    // Frames 0..n−1 (n even) with constant gains.
    void (*pairs)(Frame& frame, float* out, std::uint32_t n, double left, double right);
    // n frames; the first uses the gains, and after every frame the steps are added to them.
    // Returns in left and right the gains a next frame would use.
    void (*ramp)(Frame& frame, float* out, std::uint32_t n, double& left, double& right,
                 double stepLeft, double stepRight);
    // One frame.
    void (*single)(Frame& frame, float* out, double left, double right);
};

extern const MixLoops portableLoops;
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
#define TARVOLIN_X86_LOOPS 1
extern const MixLoops sse2Loops;
extern const MixLoops avx2Loops;
extern const MixLoops avx512Loops;
#endif

} // namespace tarvolin
