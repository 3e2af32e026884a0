/*
 * Parses an XM image into walk::Module using a little-endian Reader with a bounds check. It reads
 * the fixed header and the 256-entry order table, then each pattern's header and packed cells.
 * Then it reads instrument headers with their sample headers and skips all of an instrument's
 * sample data by its summed length. A short header or bad pattern data sets error and returns at
 * once. A cut-off instrument stops the walk with complete left false, and records where the whole
 * structure ended and how many bytes of the partial instrument follow.
 */
#include "xm_walk.h"

namespace walk {

namespace {

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;
    // Only has checks bounds; u8, u16 and u32 read unchecked, so callers test has first.
    bool has(std::size_t n) const { return pos + n <= bytes.size(); }
    std::uint8_t u8() { return bytes[pos++]; }
    std::uint16_t u16() {
        // Little-endian: bytes 0x34, 0x12 give 0x1234.
        const auto v = static_cast<std::uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        return v;
    }
    std::uint32_t u32() {
        const std::uint32_t v = u16();
        return v | static_cast<std::uint32_t>(u16()) << 16;
    }
};

} // namespace

Module read(const std::vector<std::uint8_t>& bytes) {
    Module m;
    Reader r{bytes};
    // 336 is the 60-byte prefix, the 4-byte header size, eight 16-bit fields and 256 order bytes.
    if (bytes.size() < 336) {
        m.error = "shorter than a header";
        return m;
    }
    m.signature.assign(bytes.begin(), bytes.begin() + 17);
    r.pos = 60;
    m.headerSize = r.u32();
    m.songLength = r.u16();
    m.restart = r.u16();
    m.channels = r.u16();
    m.patternCount = r.u16();
    m.instrumentCount = r.u16();
    m.flags = r.u16();
    m.speed = r.u16();
    m.bpm = r.u16();
    // Reads all 256 order entries whatever songLength says.
    for (std::uint8_t& o : m.orders)
        o = r.u8();
    // The header size is counted from offset 60, so patterns begin at 60 + headerSize.
    r.pos = 60 + m.headerSize;
    for (int p = 0; p < m.patternCount; ++p) {
        if (!r.has(9)) {
            m.error = "pattern header cut off";
            return m;
        }
        const std::uint32_t headerLength = r.u32();
        r.u8(); // packing type
        Pattern pat;
        pat.rows = r.u16();
        pat.packedSize = r.u16();
        // headerLength includes the 9 bytes just read; any extra header bytes are skipped.
        r.pos += headerLength - 9;
        const std::size_t dataStart = r.pos;
        // A packedSize of 0 leaves every cell zero.
        pat.cells.resize(static_cast<std::size_t>(pat.rows * m.channels));
        if (pat.packedSize > 0) {
            for (Cell& c : pat.cells) {
                if (!r.has(1)) {
                    m.error = "pattern data cut off";
                    return m;
                }
                std::uint8_t first = r.u8();
                std::uint8_t* fields[5] = {&c.note, &c.instrument, &c.volume, &c.effect, &c.param};
                // With the high bit set, bits 0–4 say which of the five fields follow; 0x83 brings
                // a note and an instrument. Otherwise the byte is the note and all four other
                // fields follow.
                if (first & 0x80) {
                    for (int k = 0; k < 5; ++k)
                        if (first & (1 << k)) *fields[k] = r.u8();
                } else {
                    c.note = first;
                    for (int k = 1; k < 5; ++k)
                        *fields[k] = r.u8();
                }
            }
            // The bytes consumed must equal the declared packed size, or the walk stops here.
            if (r.pos - dataStart != pat.packedSize) {
                m.error = "packed size of pattern " + std::to_string(p) + " is wrong";
                return m;
            }
        }
        m.patterns.push_back(std::move(pat));
    }
    m.structureEnd = r.pos;
    for (int i = 0; i < m.instrumentCount; ++i) {
        const std::size_t start = r.pos;
        // Records the bytes from this instrument's start to the end of the image as partial and
        // rolls structureEnd back to that start; complete stays false.
        auto cutHere = [&] {
            m.partialInstrumentBytes = bytes.size() - start;
            m.structureEnd = start;
            return m;
        };
        if (!r.has(29)) return cutHere();
        Instrument ins;
        ins.start = start;
        ins.headerSize = r.u32();
        // Skips to the sample count, which ends at byte 29 of the instrument.
        r.pos += 23;
        ins.sampleCount = r.u16();
        if (ins.sampleCount > 0) {
            if (!r.has(4 + 96 + 96 + 16)) return cutHere();
            r.pos += 4 + 96;
            const std::size_t envelope = r.pos;
            r.pos += 96;
            ins.volumePoints = r.u8();
            if (ins.volumePoints > 0 && ins.volumePoints <= 12) {
                // Envelope points take 4 bytes each, with the value at offset 2; with 3 points, at
                // = envelope + 10. The limit of 12 keeps the read inside the 96 bytes already
                // checked.
                const std::size_t at = envelope + 4u * (ins.volumePoints - 1u) + 2u;
                ins.lastVolume = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
            }
            ins.panningPoints = r.u8();
            ins.volumeSustain = r.u8();
            ins.volumeLoopStart = r.u8();
            ins.volumeLoopEnd = r.u8();
            r.pos += 3;
            ins.volumeType = r.u8();
            ins.panningType = r.u8();
            ins.vibratoType = r.u8();
            ins.vibratoSweep = r.u8();
            ins.vibratoDepth = r.u8();
            ins.vibratoRate = r.u8();
            ins.fadeout = r.u16();
        }
        // Sample headers start at start + headerSize, whatever was read above.
        r.pos = start + ins.headerSize;
        // has(0) fails only when headerSize has taken pos past the end of the image.
        if (!r.has(0)) return cutHere();
        std::size_t data = 0;
        for (int k = 0; k < ins.sampleCount; ++k) {
            if (!r.has(40)) return cutHere();
            SampleHeader s;
            s.lengthBytes = r.u32();
            s.loopStartBytes = r.u32();
            s.loopLengthBytes = r.u32();
            s.volume = r.u8();
            s.finetune = static_cast<std::int8_t>(r.u8());
            s.type = r.u8();
            s.panning = r.u8();
            s.relativeNote = static_cast<std::int8_t>(r.u8());
            r.pos += 23;
            // All sample data follows the instrument's headers, so its lengths are summed and
            // skipped in one step.
            data += s.lengthBytes;
            ins.samples.push_back(s);
        }
        if (!r.has(data)) return cutHere();
        r.pos += data;
        m.instruments.push_back(std::move(ins));
        m.structureEnd = r.pos;
    }
    m.complete = true;
    // Bytes left after the last whole instrument.
    m.trailingBytes = bytes.size() - r.pos;
    return m;
}

} // namespace walk
