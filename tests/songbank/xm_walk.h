#pragma once
// Reads an XM image as plain structure, independent of the engine's loader and of the writer:
// the header, every pattern's cells, every instrument the image holds in full, and how the
// image ends (inside an instrument list, exactly at the end, or with bytes after it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace walk {

struct Cell {
    std::uint8_t note = 0, instrument = 0, volume = 0, effect = 0, param = 0;
};

struct Pattern {
    int rows = 0;
    std::size_t packedSize = 0;
    std::vector<Cell> cells; // rows × channels
};

struct SampleHeader {
    std::uint32_t lengthBytes = 0, loopStartBytes = 0, loopLengthBytes = 0;
    std::uint8_t volume = 0, type = 0, panning = 0;
    std::int8_t finetune = 0, relativeNote = 0;
    bool sixteenBit() const { return (type & 0x10) != 0; }
    std::uint32_t frames() const { return sixteenBit() ? lengthBytes / 2 : lengthBytes; }
    std::uint32_t loopStart() const { return sixteenBit() ? loopStartBytes / 2 : loopStartBytes; }
    std::uint32_t loopLength() const {
        return sixteenBit() ? loopLengthBytes / 2 : loopLengthBytes;
    }
};

struct Instrument {
    std::size_t start = 0;
    std::uint32_t headerSize = 0;
    std::uint16_t sampleCount = 0;
    std::uint8_t volumePoints = 0, panningPoints = 0;
    std::uint8_t volumeSustain = 0, volumeLoopStart = 0, volumeLoopEnd = 0;
    std::uint8_t volumeType = 0, panningType = 0;
    std::uint16_t lastVolume = 0; // value of the volume envelope's last point
    std::uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
    std::uint16_t fadeout = 0;
    std::vector<SampleHeader> samples;
};

struct Module {
    std::string signature;
    std::uint32_t headerSize = 0;
    int songLength = 0, restart = 0, channels = 0, patternCount = 0, instrumentCount = 0;
    int flags = 0, speed = 0, bpm = 0;
    std::uint8_t orders[256] = {};
    std::vector<Pattern> patterns;
    std::vector<Instrument> instruments;    // those held in full
    std::size_t structureEnd = 0;           // where the last whole instrument ends
    std::size_t partialInstrumentBytes = 0; // bytes of a cut-off instrument after structureEnd
    std::size_t trailingBytes = 0;          // bytes after the whole structure
    bool complete = false;                  // every declared instrument is held
    std::string error;                      // set when the patterns cannot be read
};

Module read(const std::vector<std::uint8_t>& bytes);

} // namespace walk
