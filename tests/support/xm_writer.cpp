/*
 * Serializes a Module into XM bytes in file order: the header with its 256-entry order table, then
 * each pattern's header and cells, then each instrument header followed by all its sample headers
 * and then all its sample data. Out appends little-endian integers and fixed-width text. Each
 * override replaces only the value of its own field, never the bytes written after it. Layout
 * records where each part starts, and put8..put32 patch a written file afterwards.
 */
#include "xm_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace xmw {

namespace {

// Holds a reference, so it must not outlive the vector it appends to; u16 and u32 write the low
// byte first.
struct Out {
    std::vector<std::uint8_t>& bytes;
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // Cuts longer strings to `width` and pads shorter ones with zero bytes; a string that fills
    // the width gets no terminator.
    void text(const std::string& s, std::size_t width) {
        for (std::size_t k = 0; k < width; ++k)
            u8(k < s.size() ? static_cast<std::uint8_t>(s[k]) : 0);
    }
    void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
};

// rawData wins over packing and is written even when it does not match the cell count; NoData
// yields no bytes.
std::vector<std::uint8_t> packCells(const Pattern& pattern) {
    std::vector<std::uint8_t> data;
    if (pattern.rawData) return *pattern.rawData;
    if (pattern.packing == Packing::NoData) return data;
    for (const Cell& c : pattern.cells) {
        const std::uint8_t fields[5] = {c.note, c.instrument, c.volume, c.effect, c.param};
        // Bit 7 marks a packed cell, and bits 0..4 flag the nonzero fields in the order note,
        // instrument, volume, effect, param. Example: {49, 1, 0, 0, 0} packs to 0x83, 49, 1 (3
        // bytes instead of 5), and an empty cell packs to the single byte 0x80.
        std::uint8_t flags = 0x80;
        int present = 0;
        for (int k = 0; k < 5; ++k) {
            if (fields[k]) {
                flags = static_cast<std::uint8_t>(flags | 1 << k);
                ++present;
            }
        }
        const bool plain = pattern.packing == Packing::Plain ||
                           (pattern.packing == Packing::Mixed && present == 5 && c.note < 0x80);
        if (plain) {
            data.insert(data.end(), fields, fields + 5);
        } else {
            data.push_back(flags);
            for (int k = 0; k < 5; ++k)
                if (fields[k]) data.push_back(fields[k]);
        }
    }
    return data;
}

// Each stored value is the difference from the previous frame, starting from 0 and wrapping in 8
// or 16 bits. Example: 8-bit frames 10, 10, 5 become 10, 0, 251.
std::vector<std::uint8_t> sampleBytes(const Sample& s) {
    if (s.dataBytesOverride) return *s.dataBytesOverride;
    std::vector<std::uint8_t> out;
    if (s.sixteenBit) {
        std::uint16_t previous = 0;
        for (std::int16_t v : s.frames) {
            const auto delta = static_cast<std::uint16_t>(static_cast<std::uint16_t>(v) - previous);
            previous = static_cast<std::uint16_t>(v);
            out.push_back(static_cast<std::uint8_t>(delta));
            out.push_back(static_cast<std::uint8_t>(delta >> 8));
        }
    } else {
        std::uint8_t previous = 0;
        for (std::int16_t v : s.frames) {
            if (v < -128 || v > 127) throw std::invalid_argument("8-bit sample value out of range");
            const auto byte = static_cast<std::uint8_t>(v);
            out.push_back(static_cast<std::uint8_t>(byte - previous));
            previous = byte;
        }
    }
    return out;
}

// Always writes 12 points of two u16 each: extra points are dropped and missing ones are zero; the
// point count goes in a separate byte.
void writeEnvelope(Out& out, const Envelope& e) {
    for (std::size_t k = 0; k < 12; ++k) {
        const auto point = k < e.points.size() ? e.points[k] : std::array<std::uint16_t, 2>{};
        out.u16(point[0]);
        out.u16(point[1]);
    }
}

} // namespace

// Only the first two characters are matched, and the third is taken as the octave digit: "C-4"
// gives 1 + 0 + 48 = 49 and "F#5" gives 1 + 6 + 60 = 67.
std::uint8_t note(const char* name) {
    static const char* const names[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                          "F#", "G-", "G#", "A-", "A#", "B-"};
    for (int k = 0; k < 12; ++k) {
        if (std::strncmp(name, names[k], 2) == 0)
            return static_cast<std::uint8_t>(1 + k + 12 * (name[2] - '0'));
    }
    throw std::invalid_argument(std::string("bad note name ") + name);
}

std::vector<std::uint8_t> write(const Module& m, Layout* layout) {
    std::vector<std::uint8_t> bytes;
    Out out{bytes};
    Layout where;
    out.text("Extended Module: ", 17);
    out.text(m.name, 20);
    out.u8(0x1A);
    out.text(m.tracker, 20);
    out.u16(0x0104);
    // The header size counts from its own field at offset 60 (17 + 20 + 1 + 20 + 2, as
    // Layout::headerSizeField says): 4 + 8 × 2 + 256 = 276 by default.
    out.u32(m.headerSizeOverride.value_or(276));
    out.u16(m.songLengthOverride.value_or(static_cast<std::uint16_t>(m.orders.size())));
    out.u16(m.restart);
    out.u16(m.channelsOverride.value_or(static_cast<std::uint16_t>(m.channels)));
    out.u16(m.patternCountOverride.value_or(static_cast<std::uint16_t>(m.patterns.size())));
    out.u16(m.instrumentCountOverride.value_or(static_cast<std::uint16_t>(m.instruments.size())));
    out.u16(m.flagsOverride.value_or(m.linear ? 1 : 0));
    out.u16(m.speed);
    out.u16(m.bpm);
    // Orders past 256 are dropped from the table, though the song length still counts them.
    for (std::size_t k = 0; k < 256; ++k)
        out.u8(k < m.orders.size() ? m.orders[k] : 0);

    for (const Pattern& p : m.patterns) {
        if (!p.rawData && p.cells.size() != static_cast<std::size_t>(p.rows * m.channels))
            throw std::invalid_argument("pattern cells do not match rows × channels");
        where.patternStarts.push_back(bytes.size());
        const std::vector<std::uint8_t> data = packCells(p);
        // The pattern header length is 4 + 1 + 2 + 2 = 9, followed by packing type 0, the row
        // count and the packed size.
        out.u32(9);
        out.u8(0);
        out.u16(static_cast<std::uint16_t>(p.rows));
        out.u16(p.packedSizeOverride.value_or(static_cast<std::uint16_t>(data.size())));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }

    for (const Instrument& ins : m.instruments) {
        where.instrumentStarts.push_back(bytes.size());
        const std::size_t start = bytes.size();
        const bool hasSamples = !ins.samples.empty();
        // Without samples the fields end at 4 + 22 + 1 + 2 + 4 = 33. With samples the map,
        // envelopes and other fields bring them to 241, and the padding below adds 22 zero bytes
        // up to 263.
        const std::uint32_t headerSize = ins.headerSizeOverride.value_or(hasSamples ? 263 : 33);
        out.u32(headerSize);
        out.text(ins.name, 22);
        out.u8(0);
        out.u16(ins.sampleCountOverride.value_or(static_cast<std::uint16_t>(ins.samples.size())));
        // Announced size of every sample header: 4 + 4 + 4 + 6 single bytes + 22 name bytes = 40.
        out.u32(40);
        if (hasSamples) {
            bytes.insert(bytes.end(), ins.sampleMap.begin(), ins.sampleMap.end());
            writeEnvelope(out, ins.volume);
            writeEnvelope(out, ins.panning);
            out.u8(ins.volume.countOverride.value_or(
                static_cast<std::uint8_t>(ins.volume.points.size())));
            out.u8(ins.panning.countOverride.value_or(
                static_cast<std::uint8_t>(ins.panning.points.size())));
            out.u8(ins.volume.sustain);
            out.u8(ins.volume.loopStart);
            out.u8(ins.volume.loopEnd);
            out.u8(ins.panning.sustain);
            out.u8(ins.panning.loopStart);
            out.u8(ins.panning.loopEnd);
            out.u8(ins.volume.type);
            out.u8(ins.panning.type);
            out.u8(ins.vibratoType);
            out.u8(ins.vibratoSweep);
            out.u8(ins.vibratoDepth);
            out.u8(ins.vibratoRate);
            out.u16(ins.fadeout);
        }
        // Pad the header to the size it announces; an overridden size is a lie the sample
        // headers do not follow: they come right after the fields.
        if (!ins.headerSizeOverride) out.zeros(start + headerSize - bytes.size());

        std::vector<std::size_t> headers, datas;
        std::vector<std::vector<std::uint8_t>> blobs;
        for (const Sample& s : ins.samples) {
            headers.push_back(bytes.size());
            const std::uint32_t unit = s.sixteenBit ? 2 : 1;
            // Loop kind in the low bits, 0x10 for 16-bit data; lengths and loop points go in
            // bytes, so 16-bit values are doubled.
            std::uint8_t type = static_cast<std::uint8_t>(s.loop) | (s.sixteenBit ? 0x10 : 0);
            out.u32(
                s.lengthBytesOverride.value_or(static_cast<std::uint32_t>(s.frames.size()) * unit));
            out.u32(s.loopStartBytesOverride.value_or(s.loopStart * unit));
            out.u32(s.loopLengthBytesOverride.value_or(s.loopLength * unit));
            out.u8(s.volume);
            // Signed values are stored in two's complement, so relativeNote −12 becomes 244.
            out.u8(static_cast<std::uint8_t>(s.finetune));
            out.u8(s.typeOverride.value_or(type));
            out.u8(s.panning);
            out.u8(static_cast<std::uint8_t>(s.relativeNote));
            out.u8(0);
            out.text(s.name, 22);
            blobs.push_back(sampleBytes(s));
        }
        for (const auto& blob : blobs) {
            datas.push_back(bytes.size());
            bytes.insert(bytes.end(), blob.begin(), blob.end());
        }
        where.sampleHeaderStarts.push_back(headers);
        where.sampleDataStarts.push_back(datas);
    }
    where.end = bytes.size();
    // Filled only after everything is written, so a throw leaves the caller's layout as it was.
    if (layout) *layout = where;
    return bytes;
}

void put8(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint8_t value) {
    // at() throws std::out_of_range for an offset past the end instead of growing the file.
    bytes.at(offset) = value;
}
void put16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
    put8(bytes, offset, static_cast<std::uint8_t>(value));
    put8(bytes, offset + 1, static_cast<std::uint8_t>(value >> 8));
}
void put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    put16(bytes, offset, static_cast<std::uint16_t>(value));
    put16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

// sampleMap is zero-initialized, so every note maps to sample 0, the one given.
Instrument instrumentWith(Sample sample) {
    Instrument ins;
    ins.samples.push_back(std::move(sample));
    return ins;
}

} // namespace xmw
