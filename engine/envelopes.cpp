#include "envelopes.h"

#include <algorithm>

namespace tarvolin {

namespace {

constexpr std::int32_t one = 65536; // 1.0 in 16.16
constexpr std::int32_t fullValue = 64 * one;
// Points lie at ticks 0..65535: a tick counter past that can never reach one again.
constexpr std::int32_t tickBeyondPoints = 65536;

std::int32_t pointCount(const EnvelopeShape& shape) {
    return std::min<std::int32_t>(shape.count, EnvelopePointLimit);
}

// Envelope values are 0..64. Larger file values would lift a voice past full scale and, from
// 32768 on, overflow the 16.16 arithmetic.
std::int32_t pointValue(const EnvelopeShape& shape, std::int32_t k) {
    return std::min<std::int32_t>(shape.points[k].y, 64);
}

// Between points of rising tick positions the value never leaves 0..64; points out of order or an
// envelope moved before its first point would take it further, toward overflow.
std::int32_t boundedValue(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, fullValue));
}

std::int32_t segmentSlope(const EnvelopeShape& shape, std::int32_t from) {
    const std::int32_t ticks = shape.points[from + 1].x - shape.points[from].x;
    if (ticks == 0) return 0;
    return (pointValue(shape, from + 1) * one - pointValue(shape, from) * one) / ticks;
}

} // namespace

EnvelopeState volumeEnvelopeState(Channel& channel) {
    return {channel.volEnvTick,  channel.volEnvPoint,  channel.volEnvValue,
            channel.volEnvSlope, channel.volEnvOutput, channel.volEnvDone};
}

EnvelopeState panningEnvelopeState(Channel& channel) {
    return {channel.panEnvTick,  channel.panEnvPoint,  channel.panEnvValue,
            channel.panEnvSlope, channel.panEnvOutput, channel.panEnvDone};
}

EnvelopeShape volumeEnvelopeShape(const Instrument& instrument) {
    return {instrument.volumeEnvelope,  instrument.volumePointCount, instrument.volumeSustainPoint,
            instrument.volumeLoopStart, instrument.volumeLoopEnd,    instrument.volumeType};
}

EnvelopeShape panningEnvelopeShape(const Instrument& instrument) {
    return {instrument.panningEnvelope,     instrument.panningPointCount,
            instrument.panningSustainPoint, instrument.panningLoopStart,
            instrument.panningLoopEnd,      instrument.panningType};
}

void stepEnvelope(Channel& channel, const EnvelopeState& state, const EnvelopeShape& shape,
                  std::uint8_t flag) {
    const std::int32_t count = pointCount(shape);
    if (state.point >= 0 && state.point < count) {
        if (state.tick != shape.points[state.point].x) {
            state.value = boundedValue(std::int64_t{state.value} + state.slope);
        } else {
            // The loop jump comes first: a loop end on the sustain point or on the last point
            // loops rather than holding or ending. A loop start outside the points is no loop.
            if ((shape.type & EnvelopeLoop) && state.point == shape.loopEnd &&
                shape.loopStart < count) {
                state.point = shape.loopStart;
                state.tick = shape.points[state.point].x;
            }
            if (state.point == count - 1) {
                state.output = pointValue(shape, state.point);
                state.done = 1;
                channel.updateFlags |= flag;
                return;
            }
            if ((shape.type & EnvelopeSustain) && state.point == shape.sustain && !channel.keyOff) {
                // The tick stands still: the envelope holds here until the key is released.
                state.output = pointValue(shape, state.point);
                channel.updateFlags |= flag;
                return;
            }
            state.slope = segmentSlope(shape, state.point);
            state.value = pointValue(shape, state.point) * one;
            state.point += 1;
        }
    }
    state.output = state.value >> 16;
    if (state.tick < tickBeyondPoints) state.tick += 1;
    channel.updateFlags |= flag;
}

void stepEnvelopesAndFadeout(Channel& channel, const Instrument& instrument, bool firstTick) {
    if (instrument.volumeType & EnvelopeOn) {
        if (!channel.volEnvDone)
            stepEnvelope(channel, volumeEnvelopeState(channel), volumeEnvelopeShape(instrument),
                         FlagVolume);
    } else if (firstTick && channel.keyOff) {
        // Without a volume envelope a key-off silences the note at once.
        channel.volEnvOutput = 0;
    }
    if ((instrument.panningType & EnvelopeOn) && !channel.panEnvDone)
        stepEnvelope(channel, panningEnvelopeState(channel), panningEnvelopeShape(instrument),
                     FlagPanning);
    if (channel.keyOff) {
        channel.fadeoutVolume = std::max(channel.fadeoutVolume - instrument.fadeout, 0);
        channel.updateFlags |= FlagVolume;
    }
}

void setVolumeEnvelopePosition(Channel& channel, const Instrument& instrument,
                               std::uint8_t position) {
    if (!(instrument.volumeType & EnvelopeOn)) return;
    const EnvelopeShape shape = volumeEnvelopeShape(instrument);
    const std::int32_t count = pointCount(shape);
    if (count < 1) return;
    std::int32_t j = 0;
    while (j < count - 1 && position > shape.points[j + 1].x)
        ++j;
    if (j >= count - 1) {
        channel.volEnvDone = 1;
        channel.volEnvOutput = pointValue(shape, count - 1);
        return;
    }
    channel.volEnvDone = 0;
    channel.volEnvTick = position;
    channel.volEnvSlope = segmentSlope(shape, j);
    channel.volEnvPoint = j + 1;
    channel.volEnvValue =
        boundedValue(std::int64_t{pointValue(shape, j)} * one +
                     std::int64_t{position - shape.points[j].x} * channel.volEnvSlope);
    channel.volEnvOutput = channel.volEnvValue >> 16;
}

} // namespace tarvolin
