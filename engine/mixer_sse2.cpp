// The mixer's loops for SSE2, the floor of every x86 build: the left and right sums of a frame
// share one register, and two frames are interpolated at once.
#include "mixer_loops.h"

#ifdef TARVOLIN_X86_LOOPS
#include <emmintrin.h>

namespace tarvolin {

namespace {

using Gains = __m128d; // left in the low lane

// Left goes in the low lane. Both gains take the 2^-31 that matches next()'s values times 2^31.
inline Gains gainsOf(double left, double right) {
    return _mm_mul_pd(_mm_set_pd(right, left), _mm_set1_pd(valueScale));
}

// Loads out[0] and out[1] as one 64-bit word, widens them to doubles, adds v × gains and rounds
// back to float. Only those two floats are written.
inline void addFrame(float* out, __m128d v, Gains gains) {
    const __m128d sums = _mm_add_pd(
        _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)))),
        _mm_mul_pd(v, gains));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_castps_si128(_mm_cvtpd_ps(sums)));
}

// Broadcasts the frame's one value so that the left and right lanes scale the same sample.
inline void addFrame(float* out, double v, Gains gains) {
    addFrame(out, _mm_set1_pd(v), gains);
}

// Two frames' values (times 2^31), the first in the low lane.
inline __m128d nextTwo(Frame& frame) {
    // The first read must happen in its own statement: the order in which _mm_set_pd's arguments
    // are evaluated is unspecified, so two next() calls inside it could swap the frames.
    const double first = frame.next();
    return _mm_set_pd(frame.next(), first);
}

// out holds frame 0's left and right in its low two floats and frame 1's in its high two. unpacklo
// and unpackhi copy each frame's value into both lanes, and movehl brings the high floats down to
// be widened.
inline void addTwoFrames(float* out, __m128d values, Gains first, Gains second) {
    const __m128 old = _mm_loadu_ps(out);
    const __m128d low =
        _mm_add_pd(_mm_cvtps_pd(old), _mm_mul_pd(_mm_unpacklo_pd(values, values), first));
    const __m128d high = _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(old, old)),
                                    _mm_mul_pd(_mm_unpackhi_pd(values, values), second));
    _mm_storeu_ps(out, _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high)));
}

void mixPairs(Frame& frame, float* out, std::uint32_t n, double left, double right) {
    const Gains gains = gainsOf(left, right);
    // Takes frames two at a time, with n even as MixLoops requires.
    for (std::uint32_t i = 0; i + 1 < n; i += 2, out += 4)
        addTwoFrames(out, nextTwo(frame), gains, gains);
}

void mixRamp(Frame& frame, float* out, std::uint32_t n, double& gainLeft, double& gainRight,
             double stepLeft, double stepRight) {
    Gains gains = gainsOf(gainLeft, gainRight);
    const Gains steps = gainsOf(stepLeft, stepRight);
    std::uint32_t i = 0;
    // The second frame of a pair uses gains + steps, and the gains then advance by one more step.
    // These are the same additions, in the same order, as the frame-by-frame loops.
    for (; i + 1 < n; i += 2, out += 4) {
        const Gains next = _mm_add_pd(gains, steps);
        addTwoFrames(out, nextTwo(frame), gains, next);
        gains = _mm_add_pd(next, steps);
    }
    // An odd last frame uses the current gains, then one more step is added.
    if (i < n) {
        addFrame(out, frame.next(), gains);
        gains = _mm_add_pd(gains, steps);
    }
    // Undoes the 2^-31 scale. The low lane returns as the left gain.
    gains = _mm_mul_pd(gains, _mm_set1_pd(gainUnscale));
    gainLeft = _mm_cvtsd_f64(gains);
    gainRight = _mm_cvtsd_f64(_mm_unpackhi_pd(gains, gains));
}

void mixSingle(Frame& frame, float* out, double left, double right) {
    addFrame(out, frame.next(), gainsOf(left, right));
}

} // namespace

const MixLoops sse2Loops{"SSE2", mixPairs, mixRamp, mixSingle};

} // namespace tarvolin

#endif
