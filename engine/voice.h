#pragma once
// A mixer voice: one playing sample with its own position, pitch step and left/right volumes.
// Each channel drives a pair of voices (v and v + 32): the live one carries the current note, the
// other fades out the previous note so that a retrigger never clicks.
#include "module.h"

#include <cstdint>

namespace tarvolin {

struct Channel;

struct Voice {
    std::int32_t index;        // own slot in voiceTable
    std::int32_t volume;       // final volume 0..127 as last computed; for observers only
    std::int32_t frequency;    // Hz before the 100 Hz floor; for observers only
    std::int32_t panning;      // final panning 0..255; for observers only
    std::int32_t splitVolume;  // final volume the left/right split uses
    std::int32_t splitPanning; // final panning the split uses; 255 = all left
    std::uint32_t startOffset; // frame the next retriggered note starts at (sample offset × 256)
    Sample* sample;            // null: idle, the mixer skips the voice
    std::int32_t targetLeft;   // volume target of each frame's first (left) sample
    std::int32_t targetRight;
    std::uint32_t position;     // play position, 32.32 frames: integer part
    std::uint32_t fraction;     // and fraction, in 2^-32 frame
    std::uint32_t stepFraction; // step per output frame, 32.32
    std::uint32_t stepInteger;
    std::int32_t direction;      // 1 forward, 2 backward (inside a ping-pong loop)
    std::int32_t rampTargetLeft; // the targets the running ramp was set up for
    std::int32_t rampTargetRight;
    std::int32_t currentLeft; // volume the mixer applies now, 24.8 fixed point
    std::int32_t currentRight;
    float rampStepLeft; // per-frame gain increment during a ramp
    float rampStepRight;
    std::int32_t rampFramesLeft; // 0 = no ramp
};

inline constexpr int VoiceTableSize = 256;
inline constexpr int PlayingVoices = 64; // voices 0..31 and their partners 32..63
inline constexpr int VoicePairOffset = 32;

extern Voice voiceTable[VoiceTableSize];

// Carries the channel's flagged changes into its live voice at the end of a tick: retrigger,
// volume, panning, frequency, and a sample offset beyond the end.
void updateVoice(Channel& channel, Sample* sample, const Module& module);

} // namespace tarvolin
