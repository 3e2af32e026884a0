#include "channel.h"

namespace tarvolin {

Channel channelTable[ChannelTableSize];

SampleLookup lookupSample(const Module& module, const Channel& channel) {
    if (channel.instrumentIndex >= module.instrumentCount) return {&emptyInstrument, &emptySample};
    const Instrument& instrument = module.instruments[channel.instrumentIndex];
    // Only cell notes 1..96 are latched; the bound keeps a stray index inside the map all the same.
    if (channel.noteIndex >= NoteCount) return {&instrument, &emptySample};
    const std::uint8_t slot = instrument.sampleMap[channel.noteIndex];
    if (slot >= SampleSlots) return {&instrument, &emptySample};
    Sample* sample = instrument.samples[slot];
    return {&instrument, sample ? sample : &emptySample};
}

void triggerReset(Channel& channel, const Sample& sample) {
    channel.volume = sample.volume;
    channel.panning = sample.panning;
    channel.volEnvOutput = 64;
    channel.volEnvPoint = 0;
    channel.volEnvTick = 0;
    channel.volEnvSlope = 0;
    channel.volEnvDone = 0;
    channel.panEnvOutput = 32;
    channel.panEnvPoint = 0;
    channel.panEnvTick = 0;
    channel.panEnvSlope = 0;
    channel.panEnvDone = 0;
    channel.keyOff = 0;
    channel.fadeoutVolume = 65536;
    channel.autoVibratoPos = 0;
    channel.autoVibratoTicks = 0;
    // A waveform number of 4 or more asks for a phase that runs on across notes.
    if ((channel.waveControl & 0x0F) < 4) channel.vibratoPos = 0;
    if ((channel.waveControl >> 4) < 4) channel.tremoloPos = 0;
    channel.tremorCount = 0;
    channel.updateFlags |= FlagVolume | FlagPanning;
}

} // namespace tarvolin
