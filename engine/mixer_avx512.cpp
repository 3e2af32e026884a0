// The mixer's loops for AVX-512: eight doubles hold the left and right sums of four frames, and
// the values of eight frames are read (one gather) and interpolated at once.
#include "mixer_loops.h"

#ifdef TARVOLIN_X86_LOOPS
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 sees the deliberately undefined vectors inside its own AVX-512 intrinsics as
// "maybe uninitialized".
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#define TARVOLIN_AVX512 __attribute__((target("avx512f,avx2,fma")))

namespace tarvolin {

namespace {

// The values of the eight frames read at `at` (exact, not scaled), the first in the lowest lane.
TARVOLIN_AVX512 inline __m512d valuesOfEight(const std::int16_t* data, __m512i at) {
    // Each gathered word holds s0 in its low half and s1 in its high half.
    const __m256i pairs = _mm512_i64gather_epi32(_mm512_srli_epi64(at, 32), data, 2);
    const __m256i fractions = _mm512_cvtepi64_epi32(at);
    const __m256i s0 = _mm256_srai_epi32(_mm256_slli_epi32(pairs, 16), 16);
    const __m256i difference = _mm256_sub_epi32(_mm256_srai_epi32(pairs, 16), s0);
    const __m512d t =
        _mm512_mul_pd(_mm512_cvtepi32_pd(_mm256_srli_epi32(fractions, 1)), _mm512_set1_pd(0x1p-31));
    // t × difference needs 48 bits and the sum 49 (in units of 2^-31): exact, fused or not.
    return _mm512_fmadd_pd(t, _mm512_cvtepi32_pd(difference), _mm512_cvtepi32_pd(s0));
}

// Four frames: values and gains as left, right, left, right, ...
TARVOLIN_AVX512 inline void addFour(float* out, __m512d values, __m512d gains) {
    const __m512d sums =
        _mm512_add_pd(_mm512_cvtps_pd(_mm256_loadu_ps(out)), _mm512_mul_pd(values, gains));
    _mm256_storeu_ps(out, _mm512_cvtpd_ps(sums));
}

TARVOLIN_AVX512 inline __m512d firstFour(__m512d values) {
    return _mm512_permutexvar_pd(_mm512_setr_epi64(0, 0, 1, 1, 2, 2, 3, 3), values);
}
TARVOLIN_AVX512 inline __m512d lastFour(__m512d values) {
    return _mm512_permutexvar_pd(_mm512_setr_epi64(4, 4, 5, 5, 6, 6, 7, 7), values);
}

TARVOLIN_AVX512 inline void addOne(float* out, double value, double left, double right) {
    const __m128d sums = _mm_add_pd(
        _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)))),
        _mm_mul_pd(_mm_set1_pd(value), _mm_setr_pd(left, right)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_castps_si128(_mm_cvtpd_ps(sums)));
}

TARVOLIN_AVX512 inline __m512i eightReads(std::uint64_t at, std::uint64_t step) {
    long long reads[8];
    for (std::uint64_t k = 0; k < 8; ++k)
        reads[k] = static_cast<long long>(at + k * step);
    return _mm512_loadu_si512(reads);
}

// Gains for frames k..k+3 as left, right, ...: gain + (k + j) × step.
TARVOLIN_AVX512 inline __m512d rampGains(double left, double right, double stepLeft,
                                         double stepRight, std::uint32_t k) {
    const __m512d gains = _mm512_setr_pd(left, right, left, right, left, right, left, right);
    const __m512d steps = _mm512_setr_pd(stepLeft, stepRight, stepLeft, stepRight, stepLeft,
                                         stepRight, stepLeft, stepRight);
    const __m512d frames = _mm512_add_pd(_mm512_set1_pd(k), _mm512_setr_pd(0, 0, 1, 1, 2, 2, 3, 3));
    return _mm512_add_pd(gains, _mm512_mul_pd(frames, steps));
}

TARVOLIN_AVX512 void mixPairs(Frame& frame, float* out, std::uint32_t n, double left,
                              double right) {
    const std::uint64_t step = frame.delta & ~std::uint64_t{1};
    std::uint64_t at = firstRead(frame.position, frame.delta);
    std::uint32_t i = 0;
    if (n >= 8) {
        const __m512d gains = _mm512_setr_pd(left, right, left, right, left, right, left, right);
        const __m512i advance = _mm512_set1_epi64(static_cast<long long>(8 * step));
        __m512i reads = eightReads(at, step);
        for (; i + 8 <= n; i += 8, out += 16) {
            const __m512d values = valuesOfEight(frame.data, reads);
            addFour(out, firstFour(values), gains);
            addFour(out + 8, lastFour(values), gains);
            reads = _mm512_add_epi64(reads, advance);
        }
        at += i * step;
    }
    for (; i < n; ++i, out += 2, at += step)
        addOne(out, valueAt(frame.data, at), left, right);
    if (n > 0) frame.position = positionAfter(frame.position, frame.delta, n);
}

TARVOLIN_AVX512 void mixRamp(Frame& frame, float* out, std::uint32_t n, double& gainLeft,
                             double& gainRight, double stepLeft, double stepRight) {
    if (!rampIsExact(gainLeft, gainRight, stepLeft, stepRight, n)) {
        sse2Loops.ramp(frame, out, n, gainLeft, gainRight, stepLeft, stepRight);
        return;
    }
    // Frame k's gains are exactly gain + k × step, however they are summed.
    const double left = gainLeft;
    const double right = gainRight;
    const std::uint64_t step = frame.delta & ~std::uint64_t{1};
    std::uint64_t at = firstRead(frame.position, frame.delta);
    std::uint32_t i = 0;
    if (n >= 8) {
        __m512d first = rampGains(left, right, stepLeft, stepRight, 0);
        __m512d second = rampGains(left, right, stepLeft, stepRight, 4);
        const __m512d advance =
            _mm512_setr_pd(8 * stepLeft, 8 * stepRight, 8 * stepLeft, 8 * stepRight, 8 * stepLeft,
                           8 * stepRight, 8 * stepLeft, 8 * stepRight);
        const __m512i readAdvance = _mm512_set1_epi64(static_cast<long long>(8 * step));
        __m512i reads = eightReads(at, step);
        for (; i + 8 <= n; i += 8, out += 16) {
            const __m512d values = valuesOfEight(frame.data, reads);
            addFour(out, firstFour(values), first);
            addFour(out + 8, lastFour(values), second);
            first = _mm512_add_pd(first, advance);
            second = _mm512_add_pd(second, advance);
            reads = _mm512_add_epi64(reads, readAdvance);
        }
        at += i * step;
    }
    for (; i < n; ++i, out += 2, at += step)
        addOne(out, valueAt(frame.data, at), left + i * stepLeft, right + i * stepRight);
    if (n > 0) frame.position = positionAfter(frame.position, frame.delta, n);
    gainLeft = left + n * stepLeft;
    gainRight = right + n * stepRight;
}

TARVOLIN_AVX512 void mixSingle(Frame& frame, float* out, double left, double right) {
    addOne(out, valueAt(frame.data, frame.position), left, right);
    frame.position = positionAfter(frame.position, frame.delta, 1);
}

} // namespace

const MixLoops avx512Loops{"AVX-512", mixPairs, mixRamp, mixSingle};

} // namespace tarvolin

#endif
