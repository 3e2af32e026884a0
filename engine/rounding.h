#pragma once
// Rounding to nearest with ties to even, the processor's default mode, without a library call.
#include <cstdint>

namespace tarvolin {

// Valid for |x| < 2^31. Adding 1.5 × 2^52 leaves no fraction bits in a double, so the addition
// itself rounds; this needs double-precision arithmetic, never x87 extended precision.
inline std::int32_t roundToEven(double x) {
    constexpr double shifter = 6755399441055744.0;
    return static_cast<std::int32_t>((x + shifter) - shifter);
}

} // namespace tarvolin
