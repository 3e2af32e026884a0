#include "mixer.h"
#include "output.h"
#include "rounding.h"

#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARVOLIN_SSE2 1
#endif
#if defined(__x86_64__) || defined(__i386__)
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 sees the deliberately undefined vectors inside its own AVX-512 intrinsics as
// (maybe) uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>
#define TARVOLIN_AVX512_PCM16 1
#endif

namespace tarvolin {

namespace {

// Clamped first (anything from 32766.5 up rounds to 32767 or beyond anyway), then rounded.
std::int16_t toPcm16(float x) {
    if (x >= 32767.0f) return 32767;
    if (x > -32768.0f) return static_cast<std::int16_t>(roundToEven(x));
    return -32768;
}

#ifdef TARVOLIN_AVX512_PCM16
// The same clamp and rounding, 16 at a time; the narrowing saturates, which the clamp has made
// moot.
__attribute__((target("avx512f"))) std::size_t
convertSixteens(std::int16_t* destination, const float* source, std::size_t count) {
    const __m512 low = _mm512_set1_ps(-32768.0f);
    const __m512 high = _mm512_set1_ps(32767.0f);
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512 x = _mm512_min_ps(_mm512_max_ps(_mm512_loadu_ps(source + i), low), high);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i),
                            _mm512_cvtsepi32_epi16(_mm512_cvtps_epi32(x)));
    }
    return i;
}
#endif

} // namespace

void convertToPcm16(std::int16_t* destination, const float* source, std::int32_t frames) {
    if (frames <= 0 || !destination || !source) return;
    const std::size_t count = 2 * static_cast<std::size_t>(frames);
    std::size_t i = 0;
#ifdef TARVOLIN_AVX512_PCM16
    // With the mixer's AVX-512 loops (so the processor has AVX-512).
    if (currentMixVariant() == MixVariant::Avx512) i = convertSixteens(destination, source, count);
#endif
#ifdef TARVOLIN_SSE2
    if (currentMixVariant() == MixVariant::Portable) {
        for (; i < count; ++i)
            destination[i] = toPcm16(source[i]);
        return;
    }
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
