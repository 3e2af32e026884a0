#include "mixer.h"
#include "mixer_loops.h"

#include "module.h"
#include "output.h"
#include "rounding.h"
#include "voice.h"

// The run logic is shared by the mixing and the silent paths; each wants it inline.
#if defined(__GNUC__)
#define TARVOLIN_INLINE [[gnu::always_inline]] inline
#else
#define TARVOLIN_INLINE inline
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
constexpr std::int32_t signedWholePart(std::uint64_t position) {
    return static_cast<std::int32_t>(wholePart(position));
}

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

void mixConstant(const MixLoops& loops, Frame& frame, float* out, std::uint32_t n, float gainLeft,
                 float gainRight, float oddLeft, float oddRight) {
    if (gainLeft == 0.0f && gainRight == 0.0f &&
        (n % 2 == 0 || (oddLeft == 0.0f && oddRight == 0.0f))) {
        // Adding zero changes no sum (the buffer never holds −0), so silence only moves on.
        if (n > 0) frame.position = positionAfter(frame.position, frame.delta, n);
        return;
    }
    if (n >= 2) loops.pairs(frame, out, n & ~1u, gainLeft, gainRight);
    if (n % 2 != 0) loops.single(frame, out + 2 * std::size_t{n - 1}, oddLeft, oddRight);
}

void endVoice(Voice& voice) {
    voice.sample = nullptr;
    voice.position = 0;
    voice.fraction = 0;
}

// Forward loop: back by the loop length until inside the loop, at least once.
TARVOLIN_INLINE std::uint64_t wrapForward(std::uint64_t position, const Sample& sample) {
    const std::uint32_t loopEnd = sample.loopStart + sample.loopLength;
    std::uint32_t whole = wholePart(position);
    if (whole >= loopEnd && whole - loopEnd >= sample.loopLength)
        whole = sample.loopStart + (whole - sample.loopStart) % sample.loopLength;
    else
        whole -= sample.loopLength; // less than a loop beyond the end, or a hair short of it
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

// The frames of the next run, at most `remaining`: up to the loop or sample end, if that comes
// first (then reachesEnd).
TARVOLIN_INLINE std::uint32_t runLength(const Voice& voice, const Sample& sample,
                                        const Frame& frame, std::uint64_t step,
                                        std::uint32_t remaining, bool& reachesEnd) {
    const std::uint32_t loopEnd = sample.loopStart + sample.loopLength;
    std::uint32_t n = remaining;
    reachesEnd = false;
    if (!sample.data) {
        reachesEnd = true;
        return 0; // a sample without frames: nothing to read
    }
    std::uint64_t distance;
    if (voice.direction == backward) {
        distance = frame.position - fixed(sample.loopStart);
    } else {
        const std::uint32_t end =
            signedWholePart(frame.position) > static_cast<std::int32_t>(loopEnd) ? sample.length
                                                                                 : loopEnd;
        distance = fixed(end) - frame.position;
    }
    if (signedWholePart(distance) < 0) {
        reachesEnd = true;
        return 0; // already past the end: never mix beyond the data
    }
    if (wholePart(distance) < farFromEnd) {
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
        static_cast<std::int64_t>(n == 1 ? frame.position
                                         : positionAfter(frame.position, frame.delta, n - 1)) < 0) {
        // The run, computed on truncated values, would take its last frame a hair below a loop
        // that starts at frame 0; the mirror takes that frame instead.
        --n;
    }
    return n;
}

// At the loop or sample end: wraps or reflects the position, or ends the voice (false).
TARVOLIN_INLINE bool continueAtEnd(Voice& voice, const Sample& sample, Frame& frame) {
    if (!sample.data || sample.loopLength == 0 ||
        !(sample.loopKind & (LoopForward | LoopPingPong))) {
        endVoice(voice);
        return false;
    }
    if (sample.loopKind & LoopForward)
        frame.position = wrapForward(frame.position, sample);
    else
        frame.position = reflect(frame.position, sample, voice.direction);
    // Truncated run lengths can leave the position a hair outside the loop; at frame 0 that
    // would read before the data.
    const std::uint32_t loopEnd = sample.loopStart + sample.loopLength;
    if (signedWholePart(frame.position) < 0)
        frame.position = 0;
    else if (wholePart(frame.position) > loopEnd)
        frame.position = fixed(loopEnd);
    return true;
}

void storePosition(Voice& voice, const Frame& frame) {
    voice.position = wholePart(frame.position);
    voice.fraction = static_cast<std::uint32_t>(frame.position);
}

// On a forward loop, from a position not past the loop end, every run ends at the loop end (or
// with the call) and wraps back by the loop length: the runs runLength and continueAtEnd take
// there, without their other cases and without a division per run.
bool loopShortcut = true;

bool onForwardLoop(const Voice& voice, const Sample& sample, std::uint64_t position) {
    if (!loopShortcut) return false;
    const std::uint32_t loopEnd = sample.loopStart + sample.loopLength;
    return sample.data && sample.loopKind == LoopForward && sample.loopLength > 0 &&
           loopEnd < farFromEnd && voice.direction != backward && position <= fixed(loopEnd);
}

struct LoopRuns {
    const Sample* sample;
    std::uint64_t end;      // the loop end
    std::uint64_t divisor;  // as runLength divides
    std::uint64_t last;     // the previous run's frames to the end
    std::uint64_t stepEven; // the step without its lowest bit
    std::uint64_t stepOdd;  // its lowest bit

    LoopRuns(const Sample& s, std::uint64_t step)
        : sample(&s), end(fixed(s.loopStart + s.loopLength)), divisor(step >> 8), last(0),
          stepEven(step & ~std::uint64_t{1}), stepOdd(step & 1) {
        if (divisor == 0) divisor = zeroStepSubstitute >> 8;
    }

    // runLength's frames to the end, ⌈(distance >> 8) / divisor⌉: from one pass to the next it
    // changes by a frame at most, so it is found among the previous value and its neighbours
    // without a branch (which of them it is changes from pass to pass, unpredictably), and divided
    // out otherwise.
    TARVOLIN_INLINE std::uint64_t toEnd(std::uint64_t position) {
        const std::uint64_t distance = (end - position) >> 8;
        const std::uint64_t below = last - 1;
        std::uint64_t q = below + static_cast<std::uint64_t>(below * divisor < distance) +
                          static_cast<std::uint64_t>(last * divisor < distance);
        if (last == 0 || (last + 1) * divisor < distance ||
            (below > 0 && (below - 1) * divisor >= distance))
            q = (distance + divisor - 1) / divisor;
        last = q;
        return q;
    }

    // positionAfter for a forward step.
    TARVOLIN_INLINE std::uint64_t after(std::uint64_t position, std::uint64_t k) const {
        return (position & ~std::uint64_t{1}) + k * stepEven + stepOdd;
    }

    // continueAtEnd on a forward loop.
    TARVOLIN_INLINE std::uint64_t wrap(std::uint64_t position) const {
        position = wrapForward(position, *sample);
        if (signedWholePart(position) < 0) return 0;
        if (wholePart(position) > wholePart(end)) return end;
        return position;
    }
};

// Runs inside the loop waiting to be mixed as one. In the sample's repeated copy of the loop the
// passes follow one another: a run that starts where the previous one wrapped, exactly one loop
// length back, goes on straight there. Frame k of the joined runs reads there the frames the runs
// read in the sample (the positions advance alike, the wraps touch no fraction bit), and every
// frame gets the same gains, so mixing the joined runs gives the bits of mixing each.
struct JoinedRuns {
    Frame frame;          // in the copy, whose frame 0 is the loop start
    float* out;           // where the first run's frames go
    std::uint32_t frames; // of the runs joined so far; 0: none waiting
    std::uint32_t passes; // wraps since the first run, each one loop length back
};

// An audible voice on a forward loop with constant gains, its odd last frames' (the current
// gains) the same: `frames` frames from `position`.
void mixOnLoop(const MixLoops& loops, Voice& voice, const Sample& sample, std::uint64_t position,
               float* out, std::uint32_t frames, float left, float right) {
    const std::uint64_t step = fixed(voice.stepInteger) | voice.stepFraction;
    LoopRuns runs(sample, step);
    const std::uint32_t loopEnd = sample.loopStart + sample.loopLength;
    JoinedRuns joined{{sample.repeated, 0, step}, out, 0, 0};
    bool mayContinue = false; // the joined runs reach the position
    const auto mixJoined = [&] {
        if (joined.frames > 0)
            mixConstant(loops, joined.frame, joined.out, joined.frames, left, right, left, right);
        joined.frames = 0;
    };
    std::uint32_t remaining = frames;
    for (;;) {
        const std::uint64_t toEnd = runs.toEnd(position);
        const bool reachesEnd = toEnd <= remaining;
        const auto n = static_cast<std::uint32_t>(reachesEnd ? toEnd : remaining);
        if (n > 0) {
            // Every frame of the run inside the loop: the copy holds what the sample holds there.
            if (sample.repeated && wholePart(position) >= sample.loopStart &&
                wholePart(runs.after(position, n - 1)) < loopEnd) {
                if (joined.frames > 0 && !(mayContinue && joined.passes < sample.repeatedPasses))
                    mixJoined();
                if (joined.frames == 0) {
                    joined.frame.position = position - fixed(sample.loopStart);
                    joined.out = out;
                    joined.passes = 0;
                }
                joined.frames += n;
                mayContinue = true;
            } else {
                mixJoined();
                Frame frame{sample.data, position, step};
                mixConstant(loops, frame, out, n, left, right, left, right);
                mayContinue = false;
            }
            position = runs.after(position, n);
            out += 2 * std::size_t{n};
            remaining -= n;
        }
        if (reachesEnd) {
            // A wrap exactly one loop length back keeps the joined runs going.
            const std::uint32_t whole = wholePart(position);
            if (whole >= loopEnd && whole - loopEnd < sample.loopLength)
                ++joined.passes;
            else
                mayContinue = false;
            position = runs.wrap(position);
        }
        if (remaining == 0) break;
    }
    mixJoined();
    voice.position = wholePart(position);
    voice.fraction = static_cast<std::uint32_t>(position);
}

void mixVoice(const MixLoops& loops, Voice& voice, float* out, std::uint32_t frames) {
    const Sample& sample = *voice.sample;
    const std::uint64_t step = fixed(voice.stepInteger) | voice.stepFraction;
    Frame frame{sample.data, fixed(voice.position) | voice.fraction, 0};
    std::uint32_t remaining = frames;
    for (;;) {
        // No ramp to come, and an odd last frame would take the same gains as the others.
        const float left = targetGain(voice.targetLeft);
        const float right = targetGain(voice.targetRight);
        if (!(voice.rampFramesLeft != 0 && voice.targetLeft == voice.rampTargetLeft &&
              voice.targetRight == voice.rampTargetRight) &&
            voice.targetLeft == voice.currentLeft >> 8 &&
            voice.targetRight == voice.currentRight >> 8 &&
            currentGain(voice.currentLeft) == left && currentGain(voice.currentRight) == right &&
            onForwardLoop(voice, sample, frame.position)) {
            // What the ramp set-up below writes when nothing changes.
            voice.rampTargetLeft = voice.targetLeft;
            voice.rampTargetRight = voice.targetRight;
            voice.rampStepLeft = 0.0f;
            voice.rampStepRight = 0.0f;
            voice.rampFramesLeft = 0;
            mixOnLoop(loops, voice, sample, frame.position, out, remaining, left, right);
            return;
        }
        frame.delta = voice.direction == backward ? 0 - step : step;
        bool reachesEnd;
        std::uint32_t n = runLength(voice, sample, frame, step, remaining, reachesEnd);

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
            mixConstant(loops, frame, out, n, left, right, currentLeft, currentRight);
        } else {
            double gainLeft = currentLeft;
            double gainRight = currentRight;
            loops.ramp(frame, out, n, gainLeft, gainRight, stepLeft, stepRight);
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

        if (reachesEnd && !continueAtEnd(voice, sample, frame)) return;
        if (remaining == 0) break;
    }
    storePosition(voice, frame);
}

// A voice at zero volume with no ramp to come: it only moves on, run by run exactly as mixVoice
// would move it. That touches nothing but its own record, so silent voices can move in any
// order, two at a time: each run waits on the previous one (a division), and two voices' runs
// overlap.
bool isSilent(const Voice& voice) {
    return voice.targetLeft == 0 && voice.targetRight == 0 && voice.currentLeft == 0 &&
           voice.currentRight == 0 && voice.rampFramesLeft == 0;
}

struct SilentVoice {
    Voice* voice;
    const Sample* sample;
    Frame frame;
    std::uint64_t step;
    std::uint32_t remaining;
    bool moving;
};

SilentVoice startSilent(Voice& voice, std::uint32_t frames) {
    // What mixVoice's ramp set-up writes when nothing changes.
    voice.rampTargetLeft = 0;
    voice.rampTargetRight = 0;
    voice.rampStepLeft = 0.0f;
    voice.rampStepRight = 0.0f;
    return {&voice,
            voice.sample,
            {voice.sample->data, fixed(voice.position) | voice.fraction, 0},
            fixed(voice.stepInteger) | voice.stepFraction,
            frames,
            true};
}

inline void silentRun(SilentVoice& s) {
    Voice& voice = *s.voice;
    s.frame.delta = voice.direction == backward ? 0 - s.step : s.step;
    bool reachesEnd;
    const std::uint32_t n = runLength(voice, *s.sample, s.frame, s.step, s.remaining, reachesEnd);
    if (n > 0) s.frame.position = positionAfter(s.frame.position, s.frame.delta, n);
    s.remaining -= n;
    if (reachesEnd && !continueAtEnd(voice, *s.sample, s.frame)) {
        s.moving = false;
        return;
    }
    if (s.remaining == 0) {
        storePosition(voice, s.frame);
        s.moving = false;
    }
}

// A silent voice on a forward loop (onForwardLoop) moves by the loop's runs alone.
struct SilentLoop {
    Voice* voice;
    LoopRuns runs;
    std::uint64_t position;
    std::uint32_t remaining;
};

SilentLoop startSilentLoop(Voice& voice, std::uint32_t frames) {
    const SilentVoice s = startSilent(voice, frames);
    return {&voice, LoopRuns(*s.sample, s.step), s.frame.position, frames};
}

// One run; false once the frames are done.
TARVOLIN_INLINE bool silentLoopRun(SilentLoop& s) {
    const std::uint64_t toEnd = s.runs.toEnd(s.position);
    if (toEnd > s.remaining) {
        s.position = s.runs.after(s.position, s.remaining);
        s.remaining = 0;
        return false;
    }
    if (toEnd > 0) s.position = s.runs.after(s.position, toEnd);
    s.remaining -= static_cast<std::uint32_t>(toEnd);
    s.position = s.runs.wrap(s.position);
    return s.remaining != 0;
}

void storeLoopPosition(const SilentLoop& s) {
    s.voice->position = wholePart(s.position);
    s.voice->fraction = static_cast<std::uint32_t>(s.position);
}

void moveSilentOnLoops(const std::int32_t* voices, std::int32_t count, std::uint32_t frames) {
    std::int32_t i = 0;
    for (; i + 1 < count; i += 2) {
        SilentLoop a = startSilentLoop(voiceTable[voices[i]], frames);
        SilentLoop b = startSilentLoop(voiceTable[voices[i + 1]], frames);
        bool aMoving = true;
        bool bMoving = true;
        while (aMoving && bMoving) {
            aMoving = silentLoopRun(a);
            bMoving = silentLoopRun(b);
        }
        while (aMoving)
            aMoving = silentLoopRun(a);
        while (bMoving)
            bMoving = silentLoopRun(b);
        storeLoopPosition(a);
        storeLoopPosition(b);
    }
    if (i < count) {
        SilentLoop a = startSilentLoop(voiceTable[voices[i]], frames);
        while (silentLoopRun(a)) {
        }
        storeLoopPosition(a);
    }
}

void moveSilent(const std::int32_t* voices, std::int32_t count, std::uint32_t frames) {
    std::int32_t i = 0;
    for (; i + 1 < count; i += 2) {
        SilentVoice a = startSilent(voiceTable[voices[i]], frames);
        SilentVoice b = startSilent(voiceTable[voices[i + 1]], frames);
        while (a.moving && b.moving) {
            silentRun(a);
            silentRun(b);
        }
        while (a.moving)
            silentRun(a);
        while (b.moving)
            silentRun(b);
    }
    if (i < count) {
        SilentVoice a = startSilent(voiceTable[voices[i]], frames);
        while (a.moving)
            silentRun(a);
    }
}

const MixLoops* loopsOf(MixVariant variant) {
    switch (variant) {
    case MixVariant::Portable: return &portableLoops;
#ifdef TARVOLIN_X86_LOOPS
    case MixVariant::Sse2: return &sse2Loops;
    case MixVariant::Avx2: return __builtin_cpu_supports("avx2") ? &avx2Loops : nullptr;
    case MixVariant::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                       __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                       __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")
                   ? &avx512Loops
                   : nullptr;
#endif
    default: return nullptr;
    }
}

MixVariant widestVariant() {
#ifdef TARVOLIN_X86_LOOPS
    __builtin_cpu_init();
#endif
    MixVariant widest = MixVariant::Portable;
    for (MixVariant variant : mixVariants)
        if (loopsOf(variant)) widest = variant;
    return widest;
}

// Chosen once, before main.
MixVariant chosenVariant = widestVariant();
const MixLoops* chosenLoops = loopsOf(chosenVariant);

} // namespace

void mixVoices(float* out, std::int32_t frames) {
    if (frames <= 0 || !out) return;
    const MixLoops& loops = *chosenLoops;
    std::int32_t silent[PlayingVoices];
    std::int32_t silentCount = 0;
    std::int32_t silentOnLoops[PlayingVoices];
    std::int32_t silentOnLoopsCount = 0;
    for (std::int32_t v = 0; v < PlayingVoices; ++v) {
        Voice& voice = voiceTable[v];
        if (!voice.sample) continue;
        if (!isSilent(voice))
            mixVoice(loops, voice, out, static_cast<std::uint32_t>(frames));
        else if (onForwardLoop(voice, *voice.sample, fixed(voice.position) | voice.fraction))
            silentOnLoops[silentOnLoopsCount++] = v;
        else
            silent[silentCount++] = v;
    }
    moveSilentOnLoops(silentOnLoops, silentOnLoopsCount, static_cast<std::uint32_t>(frames));
    moveSilent(silent, silentCount, static_cast<std::uint32_t>(frames));
}

void useLoopShortcut(bool on) {
    loopShortcut = on;
}

bool mixVariantAvailable(MixVariant variant) {
    return loopsOf(variant) != nullptr;
}

const char* mixVariantName(MixVariant variant) {
    switch (variant) {
    case MixVariant::Portable: return "portable";
    case MixVariant::Sse2: return "SSE2";
    case MixVariant::Avx2: return "AVX2";
    case MixVariant::Avx512: return "AVX-512";
    }
    return "unknown";
}

MixVariant currentMixVariant() {
    return chosenVariant;
}

bool useMixVariant(MixVariant variant) {
    const MixLoops* loops = loopsOf(variant);
    if (!loops) return false;
    chosenVariant = variant;
    chosenLoops = loops;
    return true;
}

} // namespace tarvolin
