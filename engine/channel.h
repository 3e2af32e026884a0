#pragma once
// The playback state of one module channel: note, period, volume, envelopes, modulators and the
// parameter memories of its effects. At the end of every tick the voice update turns it into the
// settings of the channel's live voice.
#include "module.h"

#include <cstdint>

namespace tarvolin {

struct Voice;

// What the voice update must recompute at the end of this tick.
inline constexpr std::uint8_t FlagFrequency = 0x01;
inline constexpr std::uint8_t FlagVolume = 0x02;
inline constexpr std::uint8_t FlagPanning = 0x04;
inline constexpr std::uint8_t FlagNewNote = 0x08;
inline constexpr std::uint8_t FlagOffsetBeyondEnd = 0x20;

struct Channel {
    std::uint8_t noteIndex;   // cell note − 1 of the last latched note; indexes sampleMap
    std::uint8_t updateFlags; // Flag… bits; live for one tick
    Voice* voice;             // live voice: voice i or i + 32
    std::int32_t period;      // with slides, without vibrato or arpeggio
    std::int32_t volume;      // 0..64 (effect C can store up to 255)
    std::int32_t panning;     // 0..255, 128 centre, 255 all left
    std::int32_t volumeDelta; // tremolo or tremor, this tick only
    std::int32_t periodDelta; // vibrato, arpeggio and auto-vibrato, this tick only
    std::int32_t volEnvTick;
    std::int32_t volEnvPoint;  // next point to reach
    std::int32_t volEnvValue;  // 16.16
    std::int32_t volEnvOutput; // 0..64
    std::int32_t volEnvSlope;  // 16.16 per tick
    std::uint8_t volEnvDone;
    std::int32_t panEnvTick;
    std::int32_t panEnvPoint;
    std::int32_t panEnvValue;
    std::int32_t panEnvOutput; // 0..64, 32 = no change
    std::int32_t panEnvSlope;
    std::uint8_t panEnvDone;
    std::int32_t fadeoutVolume;    // 65536 = full
    std::int32_t autoVibratoPos;   // 0..255
    std::int32_t autoVibratoTicks; // capped at the instrument's sweep
    std::uint8_t keyOff;
    std::uint8_t instrumentIndex; // 0-based
    std::uint8_t realNote;        // cell note − 1 + relativeNote, modulo 256
    std::int32_t notePeriod;      // period of realNote with finetune: tone portamento target
    std::uint8_t lastEffect;      // previous row's effect type
    std::int32_t sampleOffsetMemory;
    std::uint8_t portaDownMemory;
    std::uint8_t portaUpMemory;
    std::uint8_t extraFineDownMemory;
    std::uint8_t extraFineUpMemory;
    std::uint8_t volumeSlideMemory; // shared by A, 5 and 6
    std::uint8_t panningSlideMemory;
    std::uint8_t retrigVolumeAction;
    std::uint8_t retrigInterval;
    std::int32_t portaTarget;
    std::uint8_t portaSpeed; // the period moves 4 × speed per tick
    std::int8_t vibratoPos;  // −32..31
    std::uint8_t vibratoSpeed;
    std::uint8_t vibratoDepth;
    std::int8_t tremoloPos; // −32..31
    std::uint8_t tremoloSpeed;
    std::uint8_t tremoloDepth;
    std::uint8_t tremorCount;
    std::uint8_t tremorOnTicks;
    std::uint8_t tremorOffTicks;
    std::int32_t loopStartRow;
    std::int32_t loopCount;
    std::uint8_t
        waveControl; // low nibble vibrato, high nibble tremolo; 4 or more: no reset on trigger
    std::uint8_t fineVolumeSlideMemory;
    std::uint8_t finePortaUpMemory;
    std::uint8_t finePortaDownMemory;
};

inline void clearFlags(Channel& channel, std::uint8_t bits) {
    channel.updateFlags = static_cast<std::uint8_t>(channel.updateFlags & ~bits);
}

inline constexpr int ChannelTableSize = 32;
extern Channel channelTable[ChannelTableSize];

// Channels the sequencer visits on each tick: the module's, never more than the table holds.
inline std::int32_t playedChannelCount(const Module& module) {
    return module.channelCount < 0                  ? 0
           : module.channelCount > ChannelTableSize ? ChannelTableSize
                                                    : module.channelCount;
}

struct SampleLookup {
    const Instrument* instrument; // emptyInstrument when the number is out of range
    Sample* sample;               // emptySample when the instrument maps the note to no sample
};

// The instrument and sample the channel plays, looked up afresh on every tick.
SampleLookup lookupSample(const Module& module, const Channel& channel);

// Starts an instrument's note state: the sample's volume and panning, envelopes, fadeout,
// auto-vibrato and (unless waveControl keeps them) the oscillator phases. Neither the period nor
// the voice is touched.
void triggerReset(Channel& channel, const Sample& sample);

} // namespace tarvolin
