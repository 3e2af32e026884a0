#pragma once
// Builds XM files in a few lines: header, order table, patterns from cells, instruments with
// envelopes and 8- or 16-bit samples (delta-coded as the format stores them). Every field can be
// set to a value no tracker would write, and the layout it returns tells where each part lies,
// so that a test can cut a module short or corrupt one field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xmw {

struct Cell {
    std::uint8_t note = 0; // 1..96, 97 key-off
    std::uint8_t instrument = 0;
    std::uint8_t volume = 0;
    std::uint8_t effect = 0;
    std::uint8_t param = 0;
};

inline constexpr std::uint8_t KeyOff = 97;

// Note number from a name such as "C-4" or "F#5" (C-0 is 1).
std::uint8_t note(const char* name);

enum class Packing {
    Mixed,  // the shorter of packed and plain, cell by cell, as trackers write it
    Packed, // every cell with its flag byte
    Plain,  // every cell as five bytes
    NoData, // packed data size 0, no cell bytes at all
};

struct Pattern {
    int rows = 64;
    int channels = 0; // set by at() on first use from the module's channel count
    std::vector<Cell> cells;
    Packing packing = Packing::Mixed;
    std::optional<std::uint16_t> packedSizeOverride;
    std::optional<std::vector<std::uint8_t>> rawData; // packed bytes written as they are

    Pattern() = default;
    Pattern(int rowCount, int channelCount)
        : rows(rowCount), channels(channelCount),
          cells(static_cast<std::size_t>(rowCount * channelCount)) {}
    Cell& at(int row, int channel) {
        return cells[static_cast<std::size_t>(row * channels + channel)];
    }
};

struct Envelope {
    std::vector<std::array<std::uint16_t, 2>> points; // {tick, value}
    std::uint8_t sustain = 0;
    std::uint8_t loopStart = 0;
    std::uint8_t loopEnd = 0;
    std::uint8_t type = 0; // 1 on, 2 sustain, 4 loop
    std::optional<std::uint8_t> countOverride;
};

enum class Loop : std::uint8_t { None = 0, Forward = 1, PingPong = 2 };

struct Sample {
    std::vector<std::int16_t> frames; // 8-bit samples take values −128..127
    bool sixteenBit = false;
    Loop loop = Loop::None;
    std::uint32_t loopStart = 0;  // frames
    std::uint32_t loopLength = 0; // frames
    std::uint8_t volume = 64;
    std::int8_t finetune = 0;
    std::uint8_t panning = 128;
    std::int8_t relativeNote = 0;
    std::string name;
    // Raw header values in bytes, as a corrupt file might carry them; the data written stays
    // `frames` unless dataBytesOverride says otherwise.
    std::optional<std::uint32_t> lengthBytesOverride;
    std::optional<std::uint32_t> loopStartBytesOverride;
    std::optional<std::uint32_t> loopLengthBytesOverride;
    std::optional<std::uint8_t> typeOverride;
    std::optional<std::vector<std::uint8_t>> dataBytesOverride;
};

struct Instrument {
    std::string name;
    std::vector<Sample> samples;
    std::array<std::uint8_t, 96> sampleMap{};
    Envelope volume;
    Envelope panning;
    std::uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
    std::uint16_t fadeout = 0;
    std::optional<std::uint32_t> headerSizeOverride;  // default 263, or 33 without samples
    std::optional<std::uint16_t> sampleCountOverride; // the count the header announces
};

struct Module {
    std::string name = "fixture";
    std::string tracker = "xm writer";
    int channels = 4;
    std::vector<std::uint8_t> orders{0};
    std::uint16_t restart = 0;
    bool linear = true;
    std::uint16_t speed = 6;
    std::uint16_t bpm = 125;
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;
    // Raw header values for corrupt files.
    std::optional<std::uint32_t> headerSizeOverride; // default 276
    std::optional<std::uint16_t> songLengthOverride;
    std::optional<std::uint16_t> channelsOverride;
    std::optional<std::uint16_t> patternCountOverride;
    std::optional<std::uint16_t> instrumentCountOverride;
    std::optional<std::uint16_t> flagsOverride;

    Pattern& addPattern(int rows = 64) { return patterns.emplace_back(rows, channels); }
};

// Where the parts of a written file lie, for tests that corrupt or cut it.
struct Layout {
    std::size_t headerSizeField = 60;
    std::vector<std::size_t> patternStarts;
    std::vector<std::size_t> instrumentStarts;
    std::vector<std::vector<std::size_t>> sampleHeaderStarts; // per instrument
    std::vector<std::vector<std::size_t>> sampleDataStarts;   // per instrument
    std::size_t end = 0;
};

std::vector<std::uint8_t> write(const Module& module, Layout* layout = nullptr);

// Little-endian patching of a written file.
void put8(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint8_t value);
void put16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value);
void put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

// An instrument with one sample mapped to every note.
Instrument instrumentWith(Sample sample);

} // namespace xmw
