#include "mixer.h"

#include "module.h"
#include "output.h"
#include "rounding.h"
#include "voice.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARVOLIN_SSE2 1
#endif

namespace tarvolin {

namespace {

// 1/255 in single precision: 0.003921568859.
constexpr float inverse255 = 1.0f / 255.0f;
// Stands in for a zero step in the end computation only: the step of 256 Hz at 44100 Hz.
constexpr std::uint64_t zeroStepSubstitute = 24932236;
// Beyond this many frames the end cannot be crossed within one call (steps stay below 256).
constexpr std::uint32_t farFromEnd = 1u << 24;
constexpr std::uint32_t longestUncheckedRun = 1u << 16;
constexpr std::int32_t backward = 2;

constexpr std::uint64_t fixed(std::uint32_t frame) {
    return std::uint64_t{frame} << 32;
}
constexpr std::uint32_t wholePart(std::uint64_t position) {
    return static_cast<std::uint32_t>(position >> 32);
}
constexpr std::int32_t signedWholePart(std::uint64_t position) {
    return static_cast<std::int32_t>(wholePart(position));
}

// Each advance first clears the lowest fraction bit, so after k ≥ 1 frames an odd step has lost
// k − 1 units; knowing that, the position k frames on needs no loop.
constexpr std::uint64_t positionAfter(std::uint64_t start, std::uint64_t delta, std::uint64_t k) {
    return (start & ~std::uint64_t{1}) + k * delta - (k - 1) * (delta & 1);
}

// A frame's value is s0 + t × (s1 − s0) with t = (fraction >> 1) × 2^-31. Every step of that is
// exact in double precision (the sum needs 49 bits), so it equals the integer
// s0 × 2^31 + (fraction >> 1) × (s1 − s0) times 2^-31: the mixer computes that integer and puts
// the 2^-31 into the gains, which changes no rounding (a power of two commutes with rounding).
constexpr double valueScale = 0x1p-31;
constexpr double gainUnscale = 0x1p31;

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

// Gains are single precision. They are computed in single precision too: each product of two
// floats is exact in double and rounded once either way, and it leaves the compiler no
// double-to-float narrowing to lose (GCC 12's SLP vectorizer dropped one here).
inline float targetGain(std::int32_t target) {
    return static_cast<float>(target) * inverse255;
}
inline float currentGain(std::int32_t current) {
    return static_cast<float>(current) * (1.0f / 256.0f) * inverse255;
}
// The rounding happens before the exact division by the ramp length.
inline float rampStep(std::int32_t change) {
    return static_cast<float>(change) * inverse255 * inverseRampFrames;
}

#ifdef TARVOLIN_SSE2

// The same arithmetic as the portable loops below, lane by lane: the left and right sums of a
// frame share one register, and two frames are interpolated at once.
using Gains = __m128d; // left in the low lane

inline Gains gainsOf(double left, double right) {
    return _mm_mul_pd(_mm_set_pd(right, left), _mm_set1_pd(valueScale));
}

inline void addFrame(float* out, __m128d v, Gains gains) {
    const __m128d sums = _mm_add_pd(
        _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)))),
        _mm_mul_pd(v, gains));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_castps_si128(_mm_cvtpd_ps(sums)));
}

inline void addFrame(float* out, double v, Gains gains) {
    addFrame(out, _mm_set1_pd(v), gains);
}

// Two frames' values (times 2^31), the first in the low lane.
inline __m128d nextTwo(Frame& frame) {
    const double first = frame.next();
    return _mm_set_pd(frame.next(), first);
}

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
    for (std::uint32_t i = 0; i + 1 < n; i += 2, out += 4)
        addTwoFrames(out, nextTwo(frame), gains, gains);
}

// Returns the gains a next frame would use.
void mixRamp(Frame& frame, float* out, std::uint32_t n, double& gainLeft, double& gainRight,
             double stepLeft, double stepRight) {
    Gains gains = gainsOf(gainLeft, gainRight);
    const Gains steps = gainsOf(stepLeft, stepRight);
    std::uint32_t i = 0;
    for (; i + 1 < n; i += 2, out += 4) {
        const Gains next = _mm_add_pd(gains, steps);
        addTwoFrames(out, nextTwo(frame), gains, next);
        gains = _mm_add_pd(next, steps);
    }
    if (i < n) {
        addFrame(out, frame.next(), gains);
        gains = _mm_add_pd(gains, steps);
    }
    gains = _mm_mul_pd(gains, _mm_set1_pd(gainUnscale));
    gainLeft = _mm_cvtsd_f64(gains);
    gainRight = _mm_cvtsd_f64(_mm_unpackhi_pd(gains, gains));
}

void addOddFrame(Frame& frame, float* out, double left, double right) {
    addFrame(out, frame.next(), gainsOf(left, right));
}

#else

inline void addFrame(float* out, double v, double gainLeft, double gainRight) {
    out[0] = static_cast<float>(static_cast<double>(out[0]) + v * gainLeft);
    out[1] = static_cast<float>(static_cast<double>(out[1]) + v * gainRight);
}

void mixPairs(Frame& frame, float* out, std::uint32_t n, double left, double right) {
    left *= valueScale;
    right *= valueScale;
    for (std::uint32_t i = 0; i + 1 < n; i += 2, out += 4) {
        addFrame(out, frame.next(), left, right);
        addFrame(out + 2, frame.next(), left, right);
    }
}

// Returns the gains a next frame would use.
void mixRamp(Frame& frame, float* out, std::uint32_t n, double& gainLeft, double& gainRight,
             double stepLeft, double stepRight) {
    double left = gainLeft * valueScale;
    double right = gainRight * valueScale;
    stepLeft *= valueScale;
    stepRight *= valueScale;
    for (std::uint32_t i = 0; i < n; ++i, out += 2) {
        addFrame(out, frame.next(), left, right);
        left += stepLeft;
        right += stepRight;
    }
    gainLeft = left * gainUnscale;
    gainRight = right * gainUnscale;
}

void addOddFrame(Frame& frame, float* out, double left, double right) {
    addFrame(out, frame.next(), left * valueScale, right * valueScale);
}

#endif

void mixConstant(Frame& frame, float* out, std::uint32_t n, float gainLeft, float gainRight,
                 float oddLeft, float oddRight) {
    if (gainLeft == 0.0f && gainRight == 0.0f &&
        (n % 2 == 0 || (oddLeft == 0.0f && oddRight == 0.0f))) {
        // Adding zero changes no sum (the buffer never holds −0), so silence only moves on.
        if (n > 0) frame.position = positionAfter(frame.position, frame.delta, n);
        return;
    }
    mixPairs(frame, out, n, gainLeft, gainRight);
    if (n % 2 != 0) addOddFrame(frame, out + 2 * std::size_t{n - 1}, oddLeft, oddRight);
}

void endVoice(Voice& voice) {
    voice.sample = nullptr;
    voice.position = 0;
    voice.fraction = 0;
}

// Forward loop: back by the loop length until inside the loop, at least once.
std::uint64_t wrapForward(std::uint64_t position, const Sample& sample) {
    const std::uint32_t loopEnd = sample.loopStart + sample.loopLength;
    std::uint32_t whole = wholePart(position);
    if (whole >= loopEnd)
        whole = sample.loopStart + (whole - sample.loopStart) % sample.loopLength;
    else
        whole -= sample.loopLength; // the run stopped a hair short of the end
    return fixed(whole) | static_cast<std::uint32_t>(position);
}

// Ping-pong loop: mirror at the end and the start until inside the loop. A mirror at the end and
// then at the start cancel their ε and move by exactly twice the loop length, so long overshoots
// take those pairs in one step.
std::uint64_t reflect(std::uint64_t position, const Sample& sample, std::int32_t& direction) {
    const std::uint64_t start = fixed(sample.loopStart);
    const std::uint64_t end = start + fixed(sample.loopLength);
    const std::uint64_t twice = 2 * fixed(sample.loopLength);
    const auto loopStart = static_cast<std::int32_t>(sample.loopStart);
    const auto loopEnd = static_cast<std::int32_t>(sample.loopStart + sample.loopLength);
    bool atEnd = direction != backward;
    if (atEnd) {
        if (static_cast<std::int64_t>(position - end) >= static_cast<std::int64_t>(twice))
            position -= (position - end) / twice * twice;
    } else if (static_cast<std::int64_t>(start - position) > static_cast<std::int64_t>(twice)) {
        position += (start - position - 1) / twice * twice;
    }
    for (;;) {
        if (atEnd) {
            position = 2 * end - position - 1;
            direction = backward;
            if (signedWholePart(position) >= loopStart) return position;
        } else {
            position = 2 * start - position - 1;
            direction = 1;
            if (signedWholePart(position) < loopEnd) return position;
        }
        atEnd = !atEnd;
    }
}

void mixVoice(Voice& voice, float* out, std::uint32_t frames) {
    const Sample& sample = *voice.sample;
    const std::uint32_t loopEnd = sample.loopStart + sample.loopLength;
    const std::uint64_t step = fixed(voice.stepInteger) | voice.stepFraction;
    Frame frame{sample.data, fixed(voice.position) | voice.fraction, 0};
    std::uint32_t remaining = frames;
    for (;;) {
        frame.delta = voice.direction == backward ? 0 - step : step;
        std::uint32_t n = remaining;
        bool reachesEnd = false;
        if (!sample.data) {
            n = 0; // a sample without frames: nothing to read
            reachesEnd = true;
        } else {
            std::uint64_t distance;
            if (voice.direction == backward) {
                distance = frame.position - fixed(sample.loopStart);
            } else {
                const std::uint32_t end =
                    signedWholePart(frame.position) > static_cast<std::int32_t>(loopEnd)
                        ? sample.length
                        : loopEnd;
                distance = fixed(end) - frame.position;
            }
            if (signedWholePart(distance) < 0) {
                n = 0; // already past the end: never mix beyond the data
                reachesEnd = true;
            } else if (wholePart(distance) < farFromEnd) {
                std::uint64_t divisor = step >> 8;
                if (divisor == 0) divisor = zeroStepSubstitute >> 8;
                const std::uint64_t toEnd = ((distance >> 8) + divisor - 1) / divisor;
                if (toEnd <= n) {
                    n = static_cast<std::uint32_t>(toEnd);
                    reachesEnd = true;
                }
            } else if (n > longestUncheckedRun) {
                n = longestUncheckedRun;
            }
            if (reachesEnd && voice.direction == backward && n > 0 &&
                static_cast<std::int64_t>(
                    n == 1 ? frame.position : positionAfter(frame.position, frame.delta, n - 1)) <
                    0) {
                // The run, computed on truncated values, would take its last frame a hair below
                // a loop that starts at frame 0; the mirror takes that frame instead.
                --n;
            }
        }

        const std::uint32_t endRun = n;
        std::uint32_t ramp = 0;
        float stepLeft = 0.0f;
        float stepRight = 0.0f;
        if (voice.rampFramesLeft != 0 && voice.targetLeft == voice.rampTargetLeft &&
            voice.targetRight == voice.rampTargetRight) {
            ramp = static_cast<std::uint32_t>(voice.rampFramesLeft);
            stepLeft = voice.rampStepLeft;
            stepRight = voice.rampStepRight;
        } else {
            voice.rampTargetLeft = voice.targetLeft;
            voice.rampTargetRight = voice.targetRight;
            const std::int32_t changeLeft = voice.targetLeft - (voice.currentLeft >> 8);
            const std::int32_t changeRight = voice.targetRight - (voice.currentRight >> 8);
            if (changeLeft != 0) {
                stepLeft = rampStep(changeLeft);
                ramp = rampFrames;
            }
            if (changeRight != 0) {
                stepRight = rampStep(changeRight);
                ramp = rampFrames;
            }
            voice.rampStepLeft = stepLeft;
            voice.rampStepRight = stepRight;
            voice.rampFramesLeft = static_cast<std::int32_t>(ramp);
        }
        if (ramp > 0 && ramp < n) n = ramp;

        const float currentLeft = currentGain(voice.currentLeft);
        const float currentRight = currentGain(voice.currentRight);
        if (ramp == 0) {
            mixConstant(frame, out, n, targetGain(voice.targetLeft), targetGain(voice.targetRight),
                        currentLeft, currentRight);
        } else {
            double gainLeft = currentLeft;
            double gainRight = currentRight;
            mixRamp(frame, out, n, gainLeft, gainRight, stepLeft, stepRight);
            if (n > 0) {
                voice.currentLeft = roundToEven(gainLeft * 65280.0);
                voice.currentRight = roundToEven(gainRight * 65280.0);
            }
            voice.rampFramesLeft -= static_cast<std::int32_t>(n);
            if (voice.rampFramesLeft == 0) {
                voice.rampStepLeft = 0.0f;
                voice.rampStepRight = 0.0f;
                voice.currentLeft = voice.targetLeft * 256;
                voice.currentRight = voice.targetRight * 256;
                if (n < endRun) reachesEnd = false; // the ramp ended the run before the end
            }
        }
        out += 2 * std::size_t{n};
        remaining -= n;

        if (reachesEnd) {
            if (!sample.data || sample.loopLength == 0 ||
                !(sample.loopKind & (LoopForward | LoopPingPong))) {
                endVoice(voice);
                return;
            }
            if (sample.loopKind & LoopForward)
                frame.position = wrapForward(frame.position, sample);
            else
                frame.position = reflect(frame.position, sample, voice.direction);
            // Truncated run lengths can leave the position a hair outside the loop; at frame 0
            // that would read before the data.
            if (signedWholePart(frame.position) < 0)
                frame.position = 0;
            else if (wholePart(frame.position) > loopEnd)
                frame.position = fixed(loopEnd);
        }
        if (remaining == 0) break;
    }
    voice.position = wholePart(frame.position);
    voice.fraction = static_cast<std::uint32_t>(frame.position);
}

} // namespace

void mixVoices(float* out, std::int32_t frames) {
    if (frames <= 0 || !out) return;
    for (std::int32_t v = 0; v < PlayingVoices; ++v) {
        Voice& voice = voiceTable[v];
        if (voice.sample) mixVoice(voice, out, static_cast<std::uint32_t>(frames));
    }
}

} // namespace tarvolin
