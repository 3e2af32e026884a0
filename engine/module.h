#pragma once
// A loaded XM module: its patterns, instruments and 16-bit samples, and its play position and
// tempo.
#include <cstdint>

namespace tarvolin {

struct Module;

// Optional source of raw sample data, used only while loading (see loadXm).
using SampleDataHook = void (*)(std::uint8_t* buffer, std::int32_t byteCount, std::int32_t bits,
                                std::int32_t instrumentIndex, std::int32_t sampleIndex);
using TickHandler = void (*)(Module* module);

// Five bytes, in this order; everything that reads cells relies on the layout.
struct PatternCell {
    std::uint8_t note;       // 0 none, 1..96 a note, 255 key-off; anything else as the file gave it
    std::uint8_t instrument; // 0 none, 1..128
    std::uint8_t volume;     // volume-column byte
    std::uint8_t effectType;
    std::uint8_t effectParam;
};
static_assert(sizeof(PatternCell) == 5);

inline constexpr std::uint8_t KeyOffNote = 255;

struct Pattern {
    std::int32_t rowCount;
    PatternCell* cells; // rowCount × channelCount, row-major
};

struct EnvelopePoint {
    std::uint16_t x; // tick
    std::uint16_t y; // value 0..64
};

inline constexpr int EnvelopePointLimit = 12;
inline constexpr int SampleSlots = 16;
inline constexpr int NoteCount = 96;

inline constexpr std::uint8_t LoopNone = 1;
inline constexpr std::uint8_t LoopForward = 2;
inline constexpr std::uint8_t LoopPingPong = 4;

struct Sample {
    std::int16_t* data;   // length frames, then at least 8 more (zero except the guard frame)
    std::uint32_t length; // frames
    std::uint32_t loopStart;
    std::uint32_t loopLength; // length when there is no loop: loopStart + loopLength ends the play
    std::uint8_t volume;      // 0..64
    std::int8_t finetune;     // 1/128 semitone; the set-finetune effect overwrites it
    std::int32_t panning;     // 0..255
    std::uint8_t bits;        // 16 once loaded; a sample without data keeps the file's 8 or 16
    std::uint8_t loopKind;    // LoopNone, LoopForward or LoopPingPong
    std::int8_t relativeNote; // semitones added to the played note
    // A short forward loop repeated repeatedPasses times, then its first frame (repeated_loop.h);
    // null otherwise. Owned by the sample.
    std::int16_t* repeated;
    std::uint32_t repeatedPasses;
};

// Envelope type bits.
inline constexpr std::uint8_t EnvelopeOn = 0x01;
inline constexpr std::uint8_t EnvelopeSustain = 0x02;
inline constexpr std::uint8_t EnvelopeLoop = 0x04;

struct Instrument {
    std::int32_t sampleCount;          // 0..16
    Sample* samples[SampleSlots];      // slots at or past sampleCount point at emptySample
    std::uint8_t sampleMap[NoteCount]; // slot per note; 16 or more selects emptySample
    EnvelopePoint volumeEnvelope[EnvelopePointLimit];
    EnvelopePoint panningEnvelope[EnvelopePointLimit]; // y 0..64, 32 the centre
    std::uint8_t volumePointCount;                     // 0..12
    std::uint8_t panningPointCount;                    // 0..12
    std::uint8_t volumeSustainPoint;
    std::uint8_t volumeLoopStart;
    std::uint8_t volumeLoopEnd;
    std::uint8_t panningSustainPoint;
    std::uint8_t panningLoopStart;
    std::uint8_t panningLoopEnd;
    std::uint8_t
        volumeType; // EnvelopeOn | EnvelopeSustain | EnvelopeLoop; 0 with fewer than 2 points
    std::uint8_t panningType; // the same
    std::uint8_t autoVibratoType;
    std::uint8_t autoVibratoSweep;
    std::uint8_t autoVibratoDepth;
    std::uint8_t autoVibratoRate;
    std::uint16_t fadeout; // the file's fadeout × 2, kept to 16 bits
};

inline constexpr std::uint16_t FlagLinearFrequencies = 0x0001;

struct Module {
    Pattern* patterns;              // patternCount, index = pattern number
    Instrument* instruments;        // instrumentCount, index = instrument number − 1
    std::int32_t samplesToNextTick; // output frames left before the next tick; 0 = tick due now
    std::int32_t samplesPerTick;
    std::int16_t songLength;             // order entries in use, 0..256
    std::int16_t restartPosition;        // always an order entry below songLength (or 0)
    std::int16_t channelCount;           // 1..32
    std::int32_t referencedPatternCount; // 1 + highest pattern number the song uses; loading only
    std::int32_t patternCount;
    std::int16_t instrumentCount;
    std::uint16_t flags; // FlagLinearFrequencies, or Amiga periods
    std::int16_t defaultSpeed;
    std::int16_t defaultBpm; // 1 or more
    std::uint8_t orderTable[256];
    std::uint8_t initialGlobalVolume; // always 64
    // Play state.
    std::int32_t globalVolume; // 0..64
    std::uint8_t globalVolumeSlideMemory;
    std::int32_t tick;
    std::int32_t speed;
    std::int32_t bpm;
    std::int32_t row;
    std::int32_t orderIndex;
    std::int32_t patternDelayTicks;
    std::int32_t nextRow;   // −1 = none
    std::int32_t nextOrder; // −1 = none
    // Hooks.
    TickHandler tickHandler;
    SampleDataHook sampleDataHook;
};

// Shared all-zero records standing in for missing instruments and samples; never freed.
extern Instrument emptyInstrument;
extern Sample emptySample;

// Opens a stream named `name`, loads it and closes it. Null when the stream cannot be opened, the
// module is refused, or memory runs out; nothing is left allocated then.
Module* createModule(const char* name, SampleDataHook sampleDataHook);
// Stops any output first, then frees everything the module owns. False for null.
bool destroyModule(Module* module);

} // namespace tarvolin
