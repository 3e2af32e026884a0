#pragma once
// The mixer: resamples every sounding voice by linear interpolation at its 32.32 step, applies its
// left and right volumes with 128-frame ramps whenever a target changes, and follows the sample's
// forward or ping-pong loop, or ends the voice at the end of an unlooped sample.
#include <cstdint>

namespace tarvolin {

// Adds `frames` stereo frames (left then right, 16-bit scale) of voices 0..63 into `out`.
// Nothing happens for frames ≤ 0.
void mixVoices(float* out, std::int32_t frames);

// The inner loops come in variants for the processor's vector units, all giving the same bits.
// The widest one the processor offers is chosen once, when the program starts.
enum class MixVariant : std::int32_t { Portable, Sse2, Avx2, Avx512 };
inline constexpr MixVariant mixVariants[] = {MixVariant::Portable, MixVariant::Sse2,
                                             MixVariant::Avx2, MixVariant::Avx512};

// Built in and offered by this processor.
bool mixVariantAvailable(MixVariant variant);
const char* mixVariantName(MixVariant variant);
// The variant mixVoices uses.
MixVariant currentMixVariant();
// Makes mixVoices use another available variant (for tests and benchmarks); false if unavailable.
bool useMixVariant(MixVariant variant);

// Voices on forward loops take their runs through a shortcut with the same bits (and the runs
// inside a short loop join in its repeated copy). Off, for tests, every run takes the general way.
void useLoopShortcut(bool on);

} // namespace tarvolin
