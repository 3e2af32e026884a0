/*
 * Checks an XM image along the path the loader reads it, and fills a NameSink with the title,
 * instrument names and sample names on the way. surveyXm checks the signature and size, reads the
 * fixed header and walks every pattern's packed cells. It then hands the cursor to
 * walkInstruments, which reads each instrument header and its sample headers and skips the sample
 * data. Every read goes through one Cursor whose position is the only shared state, so each step
 * starts where the last one stopped. Reads past the end yield zeros, so a truncated file is judged
 * on the zeros it reads.
 */
#include "xm_survey.h"

#include "tarvolin/player.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tarvolin::player {

namespace {

constexpr char signature[] = "Extended Module: ";
constexpr std::size_t signatureLength = sizeof signature - 1;
constexpr std::int64_t headerFieldsOffset = 60;
constexpr std::int32_t maxChannels = 32;
constexpr std::int32_t maxRows = 256;
constexpr std::int32_t sampleSlots = 16;

// A cursor that moves as the loader's memory stream does: reads stop at the end and deliver
// zeros for what is missing, seeks are clamped to the data.
struct Cursor {
    const std::uint8_t* data;
    std::int64_t size;
    std::int64_t position;

    void seekTo(std::int64_t target) {
        // Targets are held within 0..INT32_MAX before the data size applies, so a negative offset
        // lands at 0.
        target = std::clamp<std::int64_t>(target, 0, std::numeric_limits<std::int32_t>::max());
        position = std::min(target, size);
    }
    void skip(std::int64_t count) { seekTo(position + count); }
    void bytes(std::uint8_t* target, std::int64_t count) {
        std::memset(target, 0, static_cast<std::size_t>(count));
        const std::int64_t n = std::min(count, size - position);
        if (n > 0) std::memcpy(target, data + position, static_cast<std::size_t>(n));
        position += std::max<std::int64_t>(n, 0);
    }
    std::uint8_t byte() {
        std::uint8_t value = 0;
        bytes(&value, 1);
        return value;
    }
    // Reads at an absolute offset without moving the cursor. Copying stops at a NUL byte, at the
    // end of the data or after length bytes, and trailing spaces are trimmed, so "Bass  " becomes
    // "Bass".
    void name(Name* into, std::int64_t at, std::int64_t length) const {
        if (!into) return;
        std::memset(into->text, 0, sizeof into->text);
        for (std::int64_t k = 0; k < length && at + k < size; ++k) {
            const char c = static_cast<char>(data[at + k]);
            if (c == '\0') break;
            into->text[k] = c;
        }
        for (auto k = static_cast<std::int64_t>(std::strlen(into->text)); k > 0; --k) {
            if (into->text[k - 1] != ' ') break;
            into->text[k - 1] = '\0';
        }
    }
};

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// If bit 7 of the first byte is set, bits 0..4 each mark one following byte, so 0x83 reads two
// more. Otherwise the first byte is the note and four more follow, five bytes in all. The walk
// stops at the end of the data.
void walkCells(Cursor& in, std::int64_t count) {
    for (std::int64_t k = 0; k < count && in.position < in.size; ++k) {
        const std::uint8_t first = in.byte();
        if (first & 0x80) {
            for (int bit = 0; bit < 5; ++bit)
                if (first & (1 << bit)) in.byte();
        } else {
            in.skip(4);
        }
    }
}

struct SampleHead {
    std::uint32_t length; // frames
    bool wide;            // 16-bit data
};

int walkInstruments(Cursor& in, std::int32_t instrumentCount, const NameSink& sink) {
    std::int32_t sampleIndex = 0;
    for (std::int32_t i = 0; i < instrumentCount; ++i) {
        const std::int64_t start = in.position;
        std::uint8_t head[4];
        in.bytes(head, 4);
        const std::uint32_t headerSize = u32(head);
        in.name(i < sink.instrumentLimit && sink.instrumentNames ? &sink.instrumentNames[i]
                                                                 : nullptr,
                start + 4, 22);
        // After the 4-byte size the cursor is at start+4. Skipping the 22-byte name and one more
        // byte puts it at start+27, where the sample count lies.
        in.skip(23);
        std::uint8_t countBytes[2];
        in.bytes(countBytes, 2);
        const std::int32_t sampleCount = u16(countBytes);
        // More samples than the 16 slots counts as a damaged file, and this is checked before any
        // slot is written.
        if (sampleCount > sampleSlots) return TARVOLIN_ERROR_DAMAGED;
        if (sampleCount > 0) in.skip(4 + 96 + 48 + 48 + 16);
        // The larger of the declared end and the current position wins, so a headerSize that is
        // too small never moves the cursor backwards.
        in.seekTo(std::max<std::int64_t>(start + headerSize, in.position));
        SampleHead samples[sampleSlots]{};
        for (std::int32_t j = 0; j < sampleCount; ++j) {
            const std::int64_t at = in.position;
            std::uint8_t sampleHead[40];
            // Each sample header is 40 bytes: the length in the first 4 of the 14 kept, the type
            // at byte 14, then 25 skipped bytes.
            in.bytes(sampleHead, 14);
            const std::uint8_t type = in.byte();
            in.skip(25);
            samples[j].wide = (type & 0x10) != 0;
            // For 16-bit samples the stored count is halved: 1001 becomes 500 frames, and the data
            // skip later covers 1000 bytes.
            samples[j].length = u32(sampleHead) / (samples[j].wide ? 2 : 1);
            const std::int32_t slot = sampleIndex + j;
            // Sample names are numbered across all instruments. A slot at or past sampleLimit is
            // read but not stored.
            in.name(slot < sink.sampleLimit && sink.sampleNames ? &sink.sampleNames[slot] : nullptr,
                    at + 18, 22);
        }
        for (std::int32_t j = 0; j < sampleCount; ++j) {
            const std::int64_t bytesPerFrame = samples[j].wide ? 2 : 1;
            // Data cut off by the end keeps the frames that are there.
            const std::int64_t available = std::max<std::int64_t>(0, in.size - in.position);
            std::int64_t length = samples[j].length;
            // For example, a 16-bit sample of 500 frames with only 7 bytes left keeps 3 frames and
            // skips 6 bytes.
            if (length * bytesPerFrame > available) length = available / bytesPerFrame;
            in.skip(length * bytesPerFrame);
        }
        sampleIndex += sampleCount;
    }
    return TARVOLIN_OK;
}

} // namespace

int surveyXm(const std::uint8_t* data, std::size_t size, const NameSink& sink) {
    if (size < signatureLength || std::memcmp(data, signature, signatureLength) != 0)
        return TARVOLIN_ERROR_NOT_XM;
    // The loader's streams count in 32 bits.
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return TARVOLIN_ERROR_UNSUPPORTED;
    Cursor in{data, static_cast<std::int64_t>(size), 0};
    // The title is the 20 bytes right after the 17-byte signature.
    in.name(sink.title, 17, 20);
    in.seekTo(headerFieldsOffset);
    std::uint8_t head[4 + 6 + 2 + 8 + 256];
    in.bytes(head, sizeof head);
    const std::uint32_t headerSize = u32(head);
    // Channels, instruments and bpm are read as signed 16-bit values. 0xFFFF channels becomes -1
    // and is reported as damaged, not unsupported.
    const auto channels = static_cast<std::int16_t>(u16(head + 8));
    const std::int32_t filePatterns = u16(head + 10);
    const auto instruments = static_cast<std::int16_t>(u16(head + 12));
    const auto bpm = static_cast<std::int16_t>(u16(head + 18));
    if (channels > maxChannels) return TARVOLIN_ERROR_UNSUPPORTED;
    if (channels < 1 || bpm < 1) return TARVOLIN_ERROR_DAMAGED;
    in.seekTo(headerFieldsOffset + headerSize);

    for (std::int32_t p = 0; p < filePatterns; ++p) {
        std::uint8_t header[9];
        in.bytes(header, 9);
        const std::int32_t rows = u16(header + 5);
        if (rows > maxRows) return TARVOLIN_ERROR_DAMAGED;
        // Cells are walked one by one, rows × channels of them, rather than skipped by the packed
        // size, and only when that size is not zero.
        if (u16(header + 7) != 0) walkCells(in, std::int64_t{rows} * channels);
    }
    // instruments is signed, so a negative count walks no instruments and returns TARVOLIN_OK.
    return walkInstruments(in, instruments, sink);
}

} // namespace tarvolin::player
