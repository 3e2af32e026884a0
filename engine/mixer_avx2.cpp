// The mixer's loops for AVX2: four doubles hold the left and right sums of two frames, and the
// values of four frames are read (one gather) and interpolated at once.
#include "mixer_loops.h"

#ifdef TARVOLIN_X86_LOOPS
#include <immintrin.h>

#define TARVOLIN_AVX2 __attribute__((target("avx2")))

namespace tarvolin {

namespace {

// The values of the four frames read at `at` (exact, not scaled), the first in the lowest lane.
TARVOLIN_AVX2 inline __m256d valuesOfFour(const std::int16_t* data, __m256i at) {
    // Each gathered word holds s0 in its low half and s1 in its high half.
    const __m128i pairs =
        _mm256_i64gather_epi32(reinterpret_cast<const int*>(data), _mm256_srli_epi64(at, 32), 2);
    const __m128i fractions = _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(at, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    const __m128i s0 = _mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16);
    const __m128i difference = _mm_sub_epi32(_mm_srai_epi32(pairs, 16), s0);
    const __m256d t =
        _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_srli_epi32(fractions, 1)), _mm256_set1_pd(0x1p-31));
    // t × difference needs 48 bits and the sum 49 (in units of 2^-31): both exact.
    return _mm256_add_pd(_mm256_cvtepi32_pd(s0), _mm256_mul_pd(t, _mm256_cvtepi32_pd(difference)));
}

// Two frames: values and gains as left, right, left, right.
TARVOLIN_AVX2 inline void addTwo(float* out, __m256d values, __m256d gains) {
    const __m256d sums =
        _mm256_add_pd(_mm256_cvtps_pd(_mm_loadu_ps(out)), _mm256_mul_pd(values, gains));
    _mm_storeu_ps(out, _mm256_cvtpd_ps(sums));
}

TARVOLIN_AVX2 inline void addOne(float* out, double value, double left, double right) {
    const __m128d sums = _mm_add_pd(
        _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)))),
        _mm_mul_pd(_mm_set1_pd(value), _mm_setr_pd(left, right)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_castps_si128(_mm_cvtpd_ps(sums)));
}

TARVOLIN_AVX2 inline __m256i fourReads(std::uint64_t at, std::uint64_t step) {
    return _mm256_setr_epi64x(static_cast<long long>(at), static_cast<long long>(at + step),
                              static_cast<long long>(at + 2 * step),
                              static_cast<long long>(at + 3 * step));
}

TARVOLIN_AVX2 void mixPairs(Frame& frame, float* out, std::uint32_t n, double left, double right) {
    const std::uint64_t step = frame.delta & ~std::uint64_t{1};
    std::uint64_t at = firstRead(frame.position, frame.delta);
    std::uint32_t i = 0;
    if (n >= 4) {
        const __m256d gains = _mm256_setr_pd(left, right, left, right);
        const __m256i advance = _mm256_set1_epi64x(static_cast<long long>(4 * step));
        __m256i reads = fourReads(at, step);
        for (; i + 4 <= n; i += 4, out += 8) {
            const __m256d values = valuesOfFour(frame.data, reads);
            addTwo(out, _mm256_permute4x64_pd(values, 0x50), gains);
            addTwo(out + 4, _mm256_permute4x64_pd(values, 0xFA), gains);
            reads = _mm256_add_epi64(reads, advance);
        }
        at += i * step;
    }
    for (; i < n; ++i, out += 2, at += step)
        addOne(out, valueAt(frame.data, at), left, right);
    if (n > 0) frame.position = positionAfter(frame.position, frame.delta, n);
}

TARVOLIN_AVX2 void mixRamp(Frame& frame, float* out, std::uint32_t n, double& gainLeft,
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
    if (n >= 4) {
        __m256d first = _mm256_setr_pd(left, right, left + stepLeft, right + stepRight);
        __m256d second = _mm256_setr_pd(left + 2 * stepLeft, right + 2 * stepRight,
                                        left + 3 * stepLeft, right + 3 * stepRight);
        const __m256d advance =
            _mm256_setr_pd(4 * stepLeft, 4 * stepRight, 4 * stepLeft, 4 * stepRight);
        const __m256i readAdvance = _mm256_set1_epi64x(static_cast<long long>(4 * step));
        __m256i reads = fourReads(at, step);
        for (; i + 4 <= n; i += 4, out += 8) {
            const __m256d values = valuesOfFour(frame.data, reads);
            addTwo(out, _mm256_permute4x64_pd(values, 0x50), first);
            addTwo(out + 4, _mm256_permute4x64_pd(values, 0xFA), second);
            first = _mm256_add_pd(first, advance);
            second = _mm256_add_pd(second, advance);
            reads = _mm256_add_epi64(reads, readAdvance);
        }
        at += i * step;
    }
    for (; i < n; ++i, out += 2, at += step)
        addOne(out, valueAt(frame.data, at), left + i * stepLeft, right + i * stepRight);
    if (n > 0) frame.position = positionAfter(frame.position, frame.delta, n);
    gainLeft = left + n * stepLeft;
    gainRight = right + n * stepRight;
}

TARVOLIN_AVX2 void mixSingle(Frame& frame, float* out, double left, double right) {
    addOne(out, valueAt(frame.data, frame.position), left, right);
    frame.position = positionAfter(frame.position, frame.delta, 1);
}

} // namespace

const MixLoops avx2Loops{"AVX2", mixPairs, mixRamp, mixSingle};

} // namespace tarvolin

#endif
