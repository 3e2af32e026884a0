// The mixer's loops in plain C++, for processors without the vector units of the other variants.
#include "mixer_loops.h"

namespace tarvolin {

namespace {

// Each channel's sum is formed in double and rounded to float once, so a voice's contribution is
// rounded before the next voice adds its own, as every loop variant does.
inline void addFrame(float* out, double v, double gainLeft, double gainRight) {
    out[0] = static_cast<float>(static_cast<double>(out[0]) + v * gainLeft);
    out[1] = static_cast<float>(static_cast<double>(out[1]) + v * gainRight);
}

void mixPairs(Frame& frame, float* out, std::uint32_t n, double left, double right) {
    // next() returns values times 2^31, so the gains take the 2^-31; a power of two changes no
    // rounding.
    left *= valueScale;
    right *= valueScale;
    // Two frames a pass; with n even, as MixLoops requires, this covers every frame.
    for (std::uint32_t i = 0; i + 1 < n; i += 2, out += 4) {
        addFrame(out, frame.next(), left, right);
        addFrame(out + 2, frame.next(), left, right);
    }
}

void mixRamp(Frame& frame, float* out, std::uint32_t n, double& gainLeft, double& gainRight,
             double stepLeft, double stepRight) {
    double left = gainLeft * valueScale;
    double right = gainRight * valueScale;
    stepLeft *= valueScale;
    stepRight *= valueScale;
    // The gains grow by one step after each frame, so frame k uses gain + k × step summed one
    // addition at a time.
    for (std::uint32_t i = 0; i < n; ++i, out += 2) {
        addFrame(out, frame.next(), left, right);
        left += stepLeft;
        right += stepRight;
    }
    // gainUnscale undoes the 2^-31, handing back the gains a next frame would use, in the caller's
    // units.
    gainLeft = left * gainUnscale;
    gainRight = right * gainUnscale;
}

void mixSingle(Frame& frame, float* out, double left, double right) {
    addFrame(out, frame.next(), left * valueScale, right * valueScale);
}

} // namespace

const MixLoops portableLoops{"portable", mixPairs, mixRamp, mixSingle};

} // namespace tarvolin
