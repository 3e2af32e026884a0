#include "output.h"
#include "rounding.h"

#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARVOLIN_SSE2 1
#endif

namespace tarvolin {

namespace {

// Clamped first (anything from 32766.5 up rounds to 32767 or beyond anyway), then rounded.
std::int16_t toPcm16(float x) {
    if (x >= 32767.0f) return 32767;
    if (x > -32768.0f) return static_cast<std::int16_t>(roundToEven(x));
    return -32768;
}

} // namespace

void convertToPcm16(std::int16_t* destination, const float* source, std::int32_t frames) {
    if (frames <= 0 || !destination || !source) return;
    const std::size_t count = 2 * static_cast<std::size_t>(frames);
    std::size_t i = 0;
#ifdef TARVOLIN_SSE2
    // The same clamp, then the processor's rounding (to nearest, ties to even), 8 at a time.
    const __m128 low = _mm_set1_ps(-32768.0f);
    const __m128 high = _mm_set1_ps(32767.0f);
    for (; i + 8 <= count; i += 8) {
        const __m128 a = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(source + i), low), high);
        const __m128 b = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(source + i + 4), low), high);
        const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), packed);
    }
#endif
    for (; i < count; ++i)
        destination[i] = toPcm16(source[i]);
}

} // namespace tarvolin
