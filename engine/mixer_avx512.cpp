// The mixer's loops for AVX-512: eight doubles hold the left and right sums of four frames, and
// the values of eight frames are read and interpolated at once.
#include "mixer_loops.h"

#ifdef TARVOLIN_X86_LOOPS
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 sees the deliberately undefined vectors inside its own AVX-512 intrinsics as
// (maybe) uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#define TARVOLIN_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,avx2,fma")))

namespace tarvolin {

namespace {

// Where eight frames read their s0 and s1. Up to steps of about 4 frames, the eight frames read
// within 32 sample frames, which one masked load brings into a register; a permutation then
// picks each frame's pair. Larger steps gather the pairs from memory.
struct Reads {
    __m512i positions; // frame k's position (up to the lowest bit) in lane k
    std::uint64_t at;  // frame 0's position
    std::uint64_t step;
    // For whole groups: from frame 0's position to the lowest frame's (frame 7's backward), and
    // the words of a window that holds every group's pairs: at most one word more than a group
    // needs, which the zeroed frames after every sample's data (and every repeated loop) hold.
    std::uint64_t toLowest;
    __mmask32 groupWindow;
};

// Frames per group.
constexpr std::uint32_t group = 8;

// The 16-bit pairs of the first `frames` frames, frame k's in bits 0 to 31 of 64-bit lane k (s0
// low, s1 high); lanes beyond them are zero.
template <bool windowed>
TARVOLIN_AVX512 inline __m512i pairsOf(const std::int16_t* data, const Reads& reads,
                                       std::uint32_t frames) {
    const __m512i index = _mm512_srli_epi64(reads.positions, 32);
    const auto lanes = static_cast<__mmask8>((1u << frames) - 1);
    if constexpr (windowed) {
        std::uint32_t base;
        __mmask32 wordMask;
        if (frames == group) {
            base = wholePart(reads.at + reads.toLowest);
            wordMask = reads.groupWindow;
        } else {
            const std::uint32_t first = wholePart(reads.at);
            const std::uint32_t last = wholePart(reads.at + (frames - 1) * reads.step);
            base = first < last ? first : last;
            const std::uint32_t count = (first < last ? last : first) - base + 2;
            wordMask = static_cast<__mmask32>((std::uint64_t{1} << count) - 1);
        }
        const __m512i window = _mm512_maskz_loadu_epi16(wordMask, data + base);
        const __m512i relative = _mm512_sub_epi64(index, _mm512_set1_epi64(base));
        // Word indices in each 64-bit lane: relative for s0, relative + 1 for s1, then two zeros
        // (their words are not looked at).
        const __m512i words =
            _mm512_add_epi64(_mm512_add_epi64(relative, _mm512_slli_epi64(relative, 16)),
                             _mm512_set1_epi64(0x10000));
        const __m512i pairs = _mm512_permutexvar_epi16(words, window);
        return frames == group ? pairs : _mm512_maskz_mov_epi64(lanes, pairs);
    } else {
        const __m256i pairs = frames == group ? _mm512_i64gather_epi32(index, data, 2)
                                              : _mm512_mask_i64gather_epi32(_mm256_setzero_si256(),
                                                                            lanes, index, data, 2);
        return _mm512_cvtepu32_epi64(pairs);
    }
}

// The values of the frames times 2^31 (exact), frame 0 in the lowest lane: the integer
// s0 × 2^31 + (fraction >> 1) × (s1 − s0) of 49 bits, converted to double without rounding.
template <bool windowed>
TARVOLIN_AVX512 inline __m512d valuesOf(const std::int16_t* data, const Reads& reads,
                                        std::uint32_t frames) {
    const __m512i pairs = pairsOf<windowed>(data, reads, frames);
    const __m512i s0 = _mm512_srai_epi64(_mm512_slli_epi64(pairs, 48), 48);
    const __m512i s1 = _mm512_srai_epi64(_mm512_slli_epi64(pairs, 32), 48);
    // The low 32 bits of each lane: fraction >> 1, below 2^31, and s1 − s0, signed.
    const __m512i t = _mm512_srli_epi32(reads.positions, 1);
    const __m512i product = _mm512_mul_epi32(t, _mm512_sub_epi64(s1, s0));
    return _mm512_cvtepi64_pd(_mm512_add_epi64(product, _mm512_slli_epi64(s0, 31)));
}

// Four frames: values and gains as left, right, left, right, ...; `floats` of the 8 are touched.
TARVOLIN_AVX512 inline void addFour(float* out, __m512d values, __m512d gains,
                                    std::uint32_t floats = 8) {
    if (floats == 8) {
        const __m512d sums =
            _mm512_add_pd(_mm512_cvtps_pd(_mm256_loadu_ps(out)), _mm512_mul_pd(values, gains));
        _mm256_storeu_ps(out, _mm512_cvtpd_ps(sums));
    } else {
        const auto mask = static_cast<__mmask8>((1u << floats) - 1);
        const __m512d sums = _mm512_add_pd(_mm512_cvtps_pd(_mm256_maskz_loadu_ps(mask, out)),
                                           _mm512_mul_pd(values, gains));
        _mm256_mask_storeu_ps(out, mask, _mm512_cvtpd_ps(sums));
    }
}

TARVOLIN_AVX512 inline __m512d firstFour(__m512d values) {
    return _mm512_permutexvar_pd(_mm512_setr_epi64(0, 0, 1, 1, 2, 2, 3, 3), values);
}
TARVOLIN_AVX512 inline __m512d lastFour(__m512d values) {
    return _mm512_permutexvar_pd(_mm512_setr_epi64(4, 4, 5, 5, 6, 6, 7, 7), values);
}

TARVOLIN_AVX512 inline Reads readsFrom(const Frame& frame) {
    Reads reads;
    reads.at = firstRead(frame.position, frame.delta);
    reads.step = frame.delta & ~std::uint64_t{1};
    // at + k × step in lane k, from 32-bit halves of the step (no 64-bit multiply in AVX-512F).
    const __m512i k = _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7);
    const __m512i low = _mm512_mul_epu32(k, _mm512_set1_epi64(static_cast<long long>(reads.step)));
    const __m512i high =
        _mm512_mul_epu32(k, _mm512_set1_epi64(static_cast<long long>(reads.step >> 32)));
    reads.positions = _mm512_add_epi64(_mm512_set1_epi64(static_cast<long long>(reads.at)),
                                       _mm512_add_epi64(low, _mm512_slli_epi64(high, 32)));
    const bool backward = reads.step >> 63;
    const std::uint64_t magnitude = backward ? 0 - reads.step : reads.step;
    reads.toLowest = backward ? (group - 1) * reads.step : 0;
    // Frame 0 and frame 7 are whole frames apart by this much or one more, and each reads two.
    const std::uint64_t words = ((group - 1) * magnitude >> 32) + 3;
    reads.groupWindow =
        words >= 32 ? ~__mmask32{0} : static_cast<__mmask32>((std::uint64_t{1} << words) - 1);
    return reads;
}

TARVOLIN_AVX512 inline void advance(Reads& reads, __m512i by) {
    reads.positions = _mm512_add_epi64(reads.positions, by);
    reads.at += group * reads.step;
}

// Frames 0..n−1, eight at a time, then the rest in one masked group. Gains of frames k..k+3 in
// `first`, of k+4..k+7 in `second`; a ramp adds `rise` to both after every group.
template <bool windowed, bool ramp>
TARVOLIN_AVX512 inline void mixGroups(Frame& frame, float* out, std::uint32_t n, __m512d first,
                                      __m512d second, __m512d rise) {
    Reads reads = readsFrom(frame);
    const __m512i by = _mm512_set1_epi64(static_cast<long long>(group * reads.step));
    std::uint32_t i = 0;
    for (; i + group <= n; i += group, out += 2 * group) {
        const __m512d values = valuesOf<windowed>(frame.data, reads, group);
        addFour(out, firstFour(values), first);
        addFour(out + 8, lastFour(values), second);
        if constexpr (ramp) {
            first = _mm512_add_pd(first, rise);
            second = _mm512_add_pd(second, rise);
        }
        advance(reads, by);
    }
    if (i < n) {
        const std::uint32_t rest = n - i;
        const __m512d values = valuesOf<windowed>(frame.data, reads, rest);
        addFour(out, firstFour(values), first, rest >= 4 ? 8 : 2 * rest);
        if (rest > 4) addFour(out + 8, lastFour(values), second, 2 * (rest - 4));
    }
    if (n > 0) frame.position = positionAfter(frame.position, frame.delta, n);
}

// Eight frames read within 32 sample frames when (8 − 1) steps stay below 30 frames.
inline bool fitsWindow(std::uint64_t delta) {
    const std::uint64_t step = delta >> 63 ? 0 - delta : delta;
    return (7 * step) >> 32 < 30;
}

TARVOLIN_AVX512 inline __m512d pairOf(double left, double right) {
    return _mm512_setr_pd(left, right, left, right, left, right, left, right);
}

TARVOLIN_AVX512 void mixPairs(Frame& frame, float* out, std::uint32_t n, double left,
                              double right) {
    // The values come times 2^31; the gains take the 2^-31, which changes no rounding.
    const __m512d gains = pairOf(left * valueScale, right * valueScale);
    if (fitsWindow(frame.delta))
        mixGroups<true, false>(frame, out, n, gains, gains, gains);
    else
        mixGroups<false, false>(frame, out, n, gains, gains, gains);
}

TARVOLIN_AVX512 void mixRamp(Frame& frame, float* out, std::uint32_t n, double& gainLeft,
                             double& gainRight, double stepLeft, double stepRight) {
    if (!rampIsExact(gainLeft, gainRight, stepLeft, stepRight, n)) {
        sse2Loops.ramp(frame, out, n, gainLeft, gainRight, stepLeft, stepRight);
        return;
    }
    // Frame k's gains are exactly gain + k × step, however they are summed.
    // The values come times 2^31; the gains and steps take the 2^-31, which changes no rounding.
    const __m512d gains = pairOf(gainLeft * valueScale, gainRight * valueScale);
    const __m512d steps = pairOf(stepLeft * valueScale, stepRight * valueScale);
    const __m512d frames = _mm512_setr_pd(0, 0, 1, 1, 2, 2, 3, 3);
    const __m512d first = _mm512_add_pd(gains, _mm512_mul_pd(frames, steps));
    const __m512d second =
        _mm512_add_pd(gains, _mm512_mul_pd(_mm512_add_pd(frames, _mm512_set1_pd(4)), steps));
    const __m512d rise = _mm512_mul_pd(_mm512_set1_pd(group), steps);
    if (fitsWindow(frame.delta))
        mixGroups<true, true>(frame, out, n, first, second, rise);
    else
        mixGroups<false, true>(frame, out, n, first, second, rise);
    gainLeft += n * stepLeft;
    gainRight += n * stepRight;
}

TARVOLIN_AVX512 void mixSingle(Frame& frame, float* out, double left, double right) {
    const __m128d sums = _mm_add_pd(
        _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)))),
        _mm_mul_pd(_mm_set1_pd(valueAt(frame.data, frame.position)), _mm_setr_pd(left, right)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_castps_si128(_mm_cvtpd_ps(sums)));
    frame.position = positionAfter(frame.position, frame.delta, 1);
}

} // namespace

const MixLoops avx512Loops{"AVX-512", mixPairs, mixRamp, mixSingle};

} // namespace tarvolin

#endif
