// The WebAssembly build's exports: one song at a time, loaded from bytes or from the song bank,
// rendered a segment at a time on whatever thread calls (an AudioWorklet, Node), with its facts
// and play position. web/tarvolin.js wraps them.
#include "allocation.h"
#include "memory_stream.h"
#include "module.h"
#include "output.h"
#include "random.h"
#include "song_bank.h"
#include "stream.h"

#include <cstdint>
#include <cstring>

#define TARVOLIN_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace {

using namespace tarvolin;

struct Song {
    std::uint8_t* bytes; // owned: handed in by tv_load, freed by tv_unload
    std::int32_t length;
    Module* module;
    std::int64_t framesRendered;
};

Song song{};

constexpr char xmSignature[] = "Extended Module: ";

void* openSong(const char*) {
    return memoryStreamCreate(song.bytes, song.length);
}

} // namespace

// Zeroed memory for the caller to fill (a module's bytes); null when there is none.
TARVOLIN_EXPORT std::uint8_t* tv_allocate(std::int32_t bytes) {
    if (bytes <= 0) return nullptr;
    return static_cast<std::uint8_t*>(allocateZeroed(static_cast<std::size_t>(bytes), 1));
}

TARVOLIN_EXPORT void tv_release(std::uint8_t* block) {
    releaseMemory(block);
}

// Stops rendering and frees the song and its bytes; safe to repeat.
TARVOLIN_EXPORT void tv_unload() {
    if (song.module) {
        stopOutput(song.module);
        destroyModule(song.module);
    }
    releaseMemory(song.bytes);
    song = Song{};
}

// Takes `bytes` (from tv_allocate) over whatever happens, loads the module it holds and readies
// the renderer at the song's start. 1 when it can be rendered; 0 when it is not an XM module, is
// damaged or unsupported, or memory ran out.
TARVOLIN_EXPORT std::int32_t tv_load(std::uint8_t* bytes, std::int32_t length) {
    tv_unload();
    song.bytes = bytes;
    song.length = length;
    const auto signatureLength = static_cast<std::int32_t>(sizeof xmSignature - 1);
    if (!bytes || length < signatureLength ||
        std::memcmp(bytes, xmSignature, sizeof xmSignature - 1) != 0) {
        tv_unload();
        return 0;
    }
    setStreamHooks(openSong, memoryStreamClose, memoryStreamRead, memoryStreamSeek,
                   memoryStreamTell);
    song.module = createModule("!", nullptr);
    if (!song.module || !startOfflineOutput(song.module)) {
        tv_unload();
        return 0;
    }
    return 1;
}

// Renders the next segment (tv_segment_frames frames of 16-bit stereo, left first) and returns
// where it lies; null when no song is loaded. Valid until the next call.
TARVOLIN_EXPORT const std::int16_t* tv_render() {
    if (!song.module) return nullptr;
    const std::int32_t segment = output.renderIndex;
    renderSegment();
    song.framesRendered += segmentFrames;
    return output.ring + 2 * static_cast<std::size_t>(segment) * segmentFrames;
}

TARVOLIN_EXPORT std::int32_t tv_segment_frames() {
    return segmentFrames;
}

TARVOLIN_EXPORT std::int32_t tv_sample_rate() {
    return sampleRate;
}

TARVOLIN_EXPORT double tv_frames_rendered() {
    return static_cast<double>(song.framesRendered);
}

// Facts of the loaded song, by number; −1 without a song.
enum Fact : std::int32_t {
    FactChannels,
    FactPatterns,
    FactInstruments,
    FactSongLength,
    FactRestart,
    FactLinear,
    FactSpeed,
    FactBpm,
    FactOrder,
    FactPattern,
    FactRow,
    FactGlobalVolume,
};

TARVOLIN_EXPORT std::int32_t tv_fact(std::int32_t fact) {
    const Module* m = song.module;
    if (!m) return -1;
    switch (fact) {
    case FactChannels: return m->channelCount;
    case FactPatterns: return m->patternCount;
    case FactInstruments: return m->instrumentCount;
    case FactSongLength: return m->songLength;
    case FactRestart: return m->restartPosition;
    case FactLinear: return (m->flags & FlagLinearFrequencies) ? 1 : 0;
    case FactSpeed: return m->speed;
    case FactBpm: return m->bpm;
    case FactOrder: return m->orderIndex;
    case FactPattern:
        return m->orderIndex >= 0 && m->orderIndex < 256 ? m->orderTable[m->orderIndex] : -1;
    case FactRow: return m->row;
    case FactGlobalVolume: return m->globalVolume;
    default: return -1;
    }
}

// The song bank: selectors 1..28 name images 1..27.
TARVOLIN_EXPORT std::int32_t tv_selector_count() {
    return SelectorCount;
}

TARVOLIN_EXPORT std::int32_t tv_image_count() {
    return ImageCount;
}

TARVOLIN_EXPORT std::int32_t tv_image_for_selector(std::int32_t selector) {
    return imageForSelector(selector);
}

TARVOLIN_EXPORT const std::uint8_t* tv_image_data(std::int32_t image) {
    return image >= 1 && image <= ImageCount ? imageData(image) : nullptr;
}

TARVOLIN_EXPORT std::int32_t tv_image_length(std::int32_t image) {
    return image >= 1 && image <= ImageCount ? imageLength(image) : 0;
}

// The selector the library's play picks at this second of Unix time.
TARVOLIN_EXPORT std::int32_t tv_pick_selector(double second) {
    return randomInRangeAt(static_cast<std::int64_t>(second), 1, SelectorCount);
}
