#pragma once
// The instrument's modulators: the volume and panning envelopes, the fadeout after a key-off and
// the automatic vibrato. They run for every channel on every tick.
#include "channel.h"
#include "module.h"

#include <cstdint>

namespace tarvolin {

// One envelope's state in a channel. Values are 16.16 fixed point; output is value >> 16.
struct EnvelopeState {
    std::int32_t& tick;  // ticks since the trigger, as the envelope counts them
    std::int32_t& point; // next point to reach
    std::int32_t& value;
    std::int32_t& slope;  // per tick
    std::int32_t& output; // 0..64
    std::uint8_t& done;   // the last point is reached: no more steps
};

// One envelope of an instrument: up to 12 points and the point numbers that shape it.
struct EnvelopeShape {
    const EnvelopePoint* points;
    std::uint8_t count;
    std::uint8_t sustain;
    std::uint8_t loopStart;
    std::uint8_t loopEnd;
    std::uint8_t type; // EnvelopeOn | EnvelopeSustain | EnvelopeLoop
};

EnvelopeState volumeEnvelopeState(Channel& channel);
EnvelopeState panningEnvelopeState(Channel& channel);
EnvelopeShape volumeEnvelopeShape(const Instrument& instrument);
EnvelopeShape panningEnvelopeShape(const Instrument& instrument);

// Advances one envelope by one tick and raises flag in the channel's updateFlags.
void stepEnvelope(Channel& channel, const EnvelopeState& state, const EnvelopeShape& shape,
                  std::uint8_t flag);

// Both envelopes and the fadeout, once per tick. On a row's first tick a key-off silences an
// instrument without a volume envelope at once.
void stepEnvelopesAndFadeout(Channel& channel, const Instrument& instrument, bool firstTick);

// Effect L: moves the volume envelope to tick `position`.
void setVolumeEnvelopePosition(Channel& channel, const Instrument& instrument,
                               std::uint8_t position);

// Adds the instrument's auto-vibrato to periodDelta, advances its phase, raises FlagFrequency.
void applyAutoVibrato(Channel& channel, const Instrument& instrument);

} // namespace tarvolin
