/*
 * Parses an XM stream into a Module, strictly front to back: fixed header, patterns, then each
 * instrument followed by its sample headers and their sample data. A Reader wraps the stream so
 * that short reads leave zeroed bytes and seeks stay inside the 32-bit range, which lets a
 * truncated file load as far as its bytes go. Counts and sizes from the file are bounded before
 * they size allocations, and sample loops are forced inside the data. Sample data ends up as
 * 16-bit frames, delta-decoded unless a hook supplied them, with a guard frame written at the loop
 * end.
 */
#include "xm_loader.h"

#include "allocation.h"
#include "repeated_loop.h"
#include "tick_driver.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tarvolin {

// 16-bit frames are read straight into int16_t storage with no byte swapping.
static_assert(std::endian::native == std::endian::little,
              "16-bit sample data is kept in the file's little-endian order");

namespace {

constexpr char signature[17] = {'E', 'x', 't', 'e', 'n', 'd', 'e', 'd', ' ',
                                'M', 'o', 'd', 'u', 'l', 'e', ':', ' '};
// The header size field starts here, so the patterns begin at 60 plus that size.
constexpr std::int32_t headerFieldsOffset = 60;
constexpr std::int32_t maxChannels = 32;
constexpr std::int32_t maxRows = 256;
constexpr std::int32_t maxOrders = 256;
// Key-off value as stored in the file; decodeCells maps it to the engine's KeyOffNote.
constexpr std::uint8_t keyOffInFile = 97;
// Extra frames allocated past each sample's length, so the guard frame at the loop end always
// lands inside the buffer.
constexpr std::int32_t guardFrames = 8;

// Little-endian readers over raw bytes; s16 takes the same bits as signed, so bytes FF FF give -1.
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::int16_t s16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(u16(p));
}
std::uint32_t u32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// A read that delivers nothing leaves zeros: every target starts zeroed, as the records do.
struct Reader {
    Stream* stream;
    std::int32_t end; // stream length, found once at the start

    void bytes(void* target, std::int32_t count) {
        std::memset(target, 0, static_cast<std::size_t>(count));
        streamRead(target, count, stream);
    }
    std::uint8_t byte() {
        std::uint8_t value = 0;
        streamRead(&value, 1, stream);
        return value;
    }
    std::int32_t tell() const { return streamTell(stream); }
    bool atEnd() const { return tell() >= end; }
    void seekTo(std::int64_t target) {
        // A negative target becomes 0 and one past INT32_MAX is held there, so a huge header size
        // cannot wrap the 32-bit seek.
        target = std::clamp<std::int64_t>(target, 0, std::numeric_limits<std::int32_t>::max());
        streamSeek(stream, static_cast<std::int32_t>(target), 0);
    }
    // The sum is formed in 64 bits, before the clamp.
    void skip(std::int64_t count) { seekTo(std::int64_t{tell()} + count); }
};

// A zero cell count returns null and leaves failed false, so a pattern of zero rows is not an
// error.
PatternCell* allocateCells(std::int32_t channels, std::int32_t rows, bool& failed) {
    const auto count = static_cast<std::size_t>(channels) * static_cast<std::size_t>(rows);
    if (count == 0) return nullptr;
    PatternCell* cells = allocateRecords<PatternCell>(count);
    failed = cells == nullptr;
    return cells;
}

// XM packing: a first byte with its top bit set is a mask whose low five bits say which of note,
// instrument, volume, effect type and parameter follow; otherwise it is the note itself and four
// bytes follow.
void decodeCells(Reader& in, PatternCell* cells, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        // Past the end every read delivers nothing and every remaining cell stays empty.
        if (in.atEnd()) return;
        PatternCell& cell = cells[k];
        const std::uint8_t first = in.byte();
        if (first & 0x80) {
            if (first & 0x01) cell.note = in.byte();
            if (first & 0x02) cell.instrument = in.byte();
            if (first & 0x04) cell.volume = in.byte();
            if (first & 0x08) cell.effectType = in.byte();
            if (first & 0x10) cell.effectParam = in.byte();
        } else {
            cell.note = first;
            std::uint8_t rest[4];
            in.bytes(rest, 4);
            cell.instrument = rest[0];
            cell.volume = rest[1];
            cell.effectType = rest[2];
            cell.effectParam = rest[3];
        }
        if (cell.note == keyOffInFile) cell.note = KeyOffNote;
        // Instrument numbers above 128 become 0, no instrument.
        if (cell.instrument > 128) cell.instrument = 0;
    }
}

// Reading stops after rows times channels cells or at the stream end; the packed size only decides
// whether decoding happens at all, and a zero size leaves the allocated cells empty.
bool loadPatterns(Reader& in, Module& module, std::int32_t filePatternCount) {
    for (std::int32_t p = 0; p < filePatternCount; ++p) {
        std::uint8_t header[9];
        in.bytes(header, 9); // header length and packing type are not used
        const std::int32_t rows = u16(header + 5);
        const std::uint16_t packedSize = u16(header + 7);
        // More than 256 rows refuses the file; zero rows gives a pattern without cells.
        if (rows > maxRows) return false;
        Pattern& pattern = module.patterns[p];
        bool failed = false;
        pattern.cells = allocateCells(module.channelCount, rows, failed);
        if (failed) return false;
        pattern.rowCount = rows;
        if (packedSize != 0) decodeCells(in, pattern.cells, rows * module.channelCount);
    }
    // Patterns the order table names but the file lacks: 64 empty rows each.
    for (std::int32_t p = filePatternCount; p < module.referencedPatternCount; ++p) {
        bool failed = false;
        module.patterns[p].cells = allocateCells(module.channelCount, 64, failed);
        if (failed) return false;
        module.patterns[p].rowCount = 64;
    }
    return true;
}

// Reads a 40-byte sample header: 14 bytes of length, loop and volume fields, the type byte,
// panning, relative note and 23 skipped bytes.
void readSampleHeader(Reader& in, Sample& sample) {
    std::uint8_t head[14];
    in.bytes(head, 14);
    sample.length = u32(head);
    sample.loopStart = u32(head + 4);
    sample.loopLength = u32(head + 8);
    sample.volume = head[12];
    sample.finetune = static_cast<std::int8_t>(head[13]);
    const std::uint8_t type = in.byte();
    sample.loopKind = LoopNone;
    sample.bits = 8;
    if (type & 0x01) sample.loopKind = LoopForward;
    // When both loop bits are set, ping-pong wins.
    if (type & 0x02) sample.loopKind = LoopPingPong;
    if (type & 0x10) sample.bits = 16;
    if (sample.loopKind == LoopNone) {
        sample.loopStart = 0;
        sample.loopLength = sample.length;
    }
    // Byte counts become frame counts; an odd count drops its last byte, e.g. 1001 bytes give 500
    // frames.
    if (sample.bits == 16) {
        sample.length /= 2;
        sample.loopStart /= 2;
        sample.loopLength /= 2;
    }
    if (sample.loopLength == 0) {
        // A loop of no frames is no loop.
        sample.loopStart = 0;
        sample.loopLength = sample.length;
        sample.loopKind = LoopNone;
    }
    sample.panning = in.byte();
    sample.relativeNote = static_cast<std::int8_t>(in.byte());
    in.skip(23); // reserved byte and name
}

// The loop must lie inside the data, so that the guard frame and the mixer stay within the buffer.
void keepLoopInsideData(Sample& sample) {
    if (sample.loopKind == LoopNone) {
        sample.loopStart = 0;
        sample.loopLength = sample.length;
    } else if (sample.loopStart >= sample.length) {
        sample.loopKind = LoopNone;
        sample.loopStart = 0;
        sample.loopLength = sample.length;
    } else if (std::uint64_t{sample.loopStart} + sample.loopLength > sample.length) {
        sample.loopLength = sample.length - sample.loopStart;
    }
}

// Allocates length plus guard frames of 16-bit storage, fills it from the hook or the stream,
// widens 8-bit frames, delta-decodes stream data, writes the guard frame and attaches a
// repeated-loop buffer when one is asked for. False on a failed allocation or a sample too long
// for the hook's byte count.
bool loadSampleData(Reader& in, Sample& sample, SampleDataHook hook, std::int32_t instrumentIndex,
                    std::int32_t sampleIndex) {
    const std::uint64_t bytesPerFrame = sample.bits == 16 ? 2 : 1;
    if (!hook) {
        // Data cut off by the end of the stream keeps the frames that are there.
        const auto available = static_cast<std::uint64_t>(std::max(0, in.end - in.tell()));
        if (sample.length * bytesPerFrame > available)
            sample.length = static_cast<std::uint32_t>(available / bytesPerFrame);
        if (sample.length == 0) return true;
    } else if (sample.length > (std::numeric_limits<std::int32_t>::max() - 2 * guardFrames) / 2) {
        return false; // the byte count handed to the hook would not fit its 32 bits
    }
    // Run after the length may have been cut, so the loop fits the frames actually kept.
    keepLoopInsideData(sample);
    // Fits in 32 bits on both paths: the stream path is capped by the remaining stream length, the
    // hook path by the bound above.
    const auto byteCount = static_cast<std::int32_t>(sample.length * bytesPerFrame);

    auto* data = allocateRecords<std::int16_t>(std::size_t{sample.length} + guardFrames);
    if (!data) return false;
    sample.data = data;
    // 8-bit data is read into the first length bytes of this buffer and widened below.
    auto* raw = reinterpret_cast<std::uint8_t*>(data);
    if (hook) {
        hook(raw, byteCount, sample.bits, instrumentIndex, sampleIndex);
        // The hook fills the buffer; the stream position moves past the data bytes as though they
        // had been read.
        in.skip(byteCount);
    } else {
        streamRead(raw, byteCount, in.stream);
    }
    if (sample.bits == 8) {
        // Widen in place from the top down: frame k's two bytes lie at or above byte k, whose
        // value has been taken by then. The byte becomes the high byte of the 16-bit value.
        for (std::uint32_t k = sample.length; k-- > 0;)
            data[k] = static_cast<std::int16_t>(static_cast<std::int8_t>(raw[k]) * 256);
        sample.bits = 16;
    }
    // Stream data holds differences: each frame adds to a running sum that wraps at 16 bits, e.g.
    // deltas 10, -3, 5 give 10, 7, 12. Widened 8-bit frames are multiples of 256, so the 16-bit
    // wrap matches an 8-bit one. Hook data is not delta-decoded.
    if (!hook) {
        std::uint16_t sum = 0;
        for (std::uint32_t k = 0; k < sample.length; ++k) {
            sum = static_cast<std::uint16_t>(sum + static_cast<std::uint16_t>(data[k]));
            data[k] = static_cast<std::int16_t>(sum);
        }
    }
    // The guard frame repeats the frame the mixer reaches next: the loop start for a forward loop,
    // the last loop frame for ping-pong. loopEnd is at most length, so it lies inside the guard
    // frames.
    const std::uint32_t loopEnd = sample.loopStart + sample.loopLength;
    if (sample.loopKind == LoopForward)
        data[loopEnd] = data[sample.loopStart];
    else if (sample.loopKind == LoopPingPong)
        data[loopEnd] = data[loopEnd - 1];
    if (const std::uint32_t frames = repeatedLoopBufferFrames(sample)) {
        auto* repeated = allocateRecords<std::int16_t>(frames);
        if (!repeated) return false;
        attachRepeatedLoop(sample, repeated);
    }
    return true;
}

void readInstrumentBody(Reader& in, Instrument& instrument) {
    std::uint8_t body[4 + NoteCount + 48 + 48 + 16];
    in.bytes(body, sizeof body); // the sample header size comes first and is not used
    const std::uint8_t* p = body + 4;
    std::memcpy(instrument.sampleMap, p, NoteCount);
    p += NoteCount;
    for (EnvelopePoint* envelope : {instrument.volumeEnvelope, instrument.panningEnvelope}) {
        for (int k = 0; k < EnvelopePointLimit; ++k, p += 4)
            envelope[k] = EnvelopePoint{u16(p), u16(p + 2)};
    }
    instrument.volumePointCount = p[0];
    instrument.panningPointCount = p[1];
    instrument.volumeSustainPoint = p[2];
    instrument.volumeLoopStart = p[3];
    instrument.volumeLoopEnd = p[4];
    instrument.panningSustainPoint = p[5];
    instrument.panningLoopStart = p[6];
    instrument.panningLoopEnd = p[7];
    instrument.volumeType = p[8];
    instrument.panningType = p[9];
    instrument.autoVibratoType = p[10];
    instrument.autoVibratoSweep = p[11];
    instrument.autoVibratoDepth = p[12];
    instrument.autoVibratoRate = p[13];
    // The fadeout is doubled in 16 bits, so a file value of 0x8000 or more loses its top bit.
    instrument.fadeout = static_cast<std::uint16_t>(u16(p + 14) << 1);
    // An envelope of fewer than two points is switched off.
    if (instrument.volumePointCount < 2) instrument.volumeType = 0;
    if (instrument.panningPointCount < 2) instrument.panningType = 0;
    // Only 12 points are stored; a larger count would send the envelope step past them.
    instrument.volumePointCount = std::min<std::uint8_t>(instrument.volumePointCount, 12);
    instrument.panningPointCount = std::min<std::uint8_t>(instrument.panningPointCount, 12);
}

// Follows XM's layout for each instrument: its header, then all its sample headers, then all their
// data in the same order. The body is read only when the instrument has samples; the seek to start
// plus headerSize then finds the first sample header. Slots past sampleCount point at emptySample.
bool loadInstruments(Reader& in, Module& module) {
    for (std::int32_t i = 0; i < module.instrumentCount; ++i) {
        Instrument& instrument = module.instruments[i];
        const std::int32_t start = in.tell();
        std::uint8_t head[4];
        in.bytes(head, 4);
        const std::uint32_t headerSize = u32(head);
        in.skip(23); // name and type
        std::uint8_t countBytes[2];
        in.bytes(countBytes, 2);
        const std::int32_t sampleCount = u16(countBytes);
        // More samples than the instrument's slots refuse the file.
        if (sampleCount > SampleSlots) return false;
        instrument.sampleCount = sampleCount;
        // The sample headers follow the instrument header. A size that points back into what was
        // just read is taken as "right here": the loader only moves forward, so no byte of the
        // stream is turned into sample data twice.
        const auto afterHeader = [&] {
            in.seekTo(std::max<std::int64_t>(std::int64_t{start} + headerSize, in.tell()));
        };
        if (sampleCount > 0) {
            readInstrumentBody(in, instrument);
        }
        afterHeader();
        for (std::int32_t j = 0; j < sampleCount; ++j) {
            // Each sample is stored in its slot as soon as it is allocated, so a later failure
            // leaves it reachable.
            Sample* sample = allocateRecords<Sample>();
            if (!sample) return false;
            instrument.samples[j] = sample;
            readSampleHeader(in, *sample);
        }
        for (std::int32_t j = sampleCount; j < SampleSlots; ++j)
            instrument.samples[j] = &emptySample;
        for (std::int32_t j = 0; j < sampleCount; ++j) {
            Sample& sample = *instrument.samples[j];
            // A sample of zero length reads no data and never reaches the hook.
            if (sample.length != 0 && !loadSampleData(in, sample, module.sampleDataHook, i, j))
                return false;
        }
    }
    return true;
}

} // namespace

// Measures the stream length by seeking to its end and back, checks the 17-byte signature, reads
// the fixed header at offset 60, checks channel count and BPM, clamps the song length and restart
// position, then allocates and fills patterns and instruments.
bool loadXm(Module* module, Stream* stream) {
    Reader in{stream, 0};
    streamSeek(stream, 0, 2);
    in.end = streamTell(stream);
    streamSeek(stream, 0, 0);

    char found[sizeof signature];
    in.bytes(found, sizeof signature);
    if (std::memcmp(found, signature, sizeof signature) != 0) return false;
    module->tickHandler = handleTick;
    module->initialGlobalVolume = 64;

    in.seekTo(headerFieldsOffset);
    // Header size (4), song length, restart and channel count (6), pattern count (2), instrument
    // count, flags, speed and BPM (8), then the 256-entry order table.
    std::uint8_t head[4 + 6 + 2 + 8 + 256];
    in.bytes(head, sizeof head);
    const std::uint32_t headerSize = u32(head);
    module->songLength = s16(head + 4);
    module->restartPosition = s16(head + 6);
    module->channelCount = s16(head + 8);
    const std::int32_t filePatternCount = u16(head + 10);
    module->instrumentCount = s16(head + 12);
    module->flags = u16(head + 14);
    module->defaultSpeed = s16(head + 16);
    module->defaultBpm = s16(head + 18);
    std::memcpy(module->orderTable, head + 20, 256);
    in.seekTo(std::int64_t{headerFieldsOffset} + headerSize);

    // The engine keeps state for 32 channels and needs a positive tick length: refuse the rest.
    if (module->channelCount < 1 || module->channelCount > maxChannels || module->defaultBpm < 1)
        return false;
    // The order table has 256 entries, and the song wraps to an entry it holds.
    module->songLength = std::clamp<std::int16_t>(module->songLength, 0, maxOrders);
    if (module->restartPosition < 0 || module->restartPosition >= module->songLength)
        module->restartPosition = 0;

    // One past the highest pattern number among the played orders; entries past songLength do not
    // count. E.g. orders 0, 3, 1 give 4.
    std::int32_t referenced = 0;
    for (std::int32_t order = 0; order < module->songLength; ++order) {
        if (module->orderTable[order] >= referenced) referenced = module->orderTable[order] + 1;
    }
    module->referencedPatternCount = referenced;
    // Enough patterns for both those stored in the file and those the orders name.
    module->patternCount = std::max(filePatternCount, referenced);
    if (module->patternCount > 0) {
        module->patterns = allocateRecords<Pattern>(static_cast<std::size_t>(module->patternCount));
        if (!module->patterns) {
            module->patternCount = 0;
            return false;
        }
    }
    if (!loadPatterns(in, *module, filePatternCount)) return false;

    // With no instruments the load succeeds and instruments stays unallocated.
    if (module->instrumentCount <= 0) return true;
    module->instruments =
        allocateRecords<Instrument>(static_cast<std::size_t>(module->instrumentCount));
    if (!module->instruments) return false;
    return loadInstruments(in, *module);
}

} // namespace tarvolin
