#pragma once
// The effect-driven modulators: the vibrato and tremolo oscillators, the tremor gate, the
// tone-portamento step and the volume column. The oscillators write this tick's offset from
// scratch; the callers zero periodDelta and volumeDelta before each channel's tick.
#include "channel.h"

#include <cstdint>

namespace tarvolin {

enum class Waveform : std::uint8_t { Sine, Ramp, Square };

// Magnitude 0..255 of the oscillator at phase −32..31 (64 steps a cycle).
std::int32_t oscillatorMagnitude(Waveform waveform, std::int8_t phase);
// phase += speed in 8 bits, folded back into −32..31.
void advancePhase(std::int8_t& phase, std::uint8_t speed);

// periodDelta from vibratoPos, vibratoDepth and the vibrato waveform; the phase stays.
void applyVibrato(Channel& channel);
// The vibrato phase step that follows applyVibrato on a row's later ticks.
void advanceVibrato(Channel& channel);
// volumeDelta from tremoloPos, tremoloDepth, the tremolo waveform and volume; the phase advances.
void applyTremolo(Channel& channel);
// Silences the channel for this tick in the off part of the tremor cycle; the counter advances.
void applyTremor(Channel& channel);
// Moves period toward portaTarget by 4 × portaSpeed, never past it.
void stepTonePortamento(Channel& channel);

// The cell's volume-column byte on a row's first tick (and when a delayed note starts).
void applyVolumeColumn(Channel& channel, std::uint8_t volumeByte);
// The volume column's part on the later ticks of the row.
void applyVolumeColumnTick(Channel& channel, std::uint8_t volumeByte);

} // namespace tarvolin
