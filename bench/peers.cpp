/*
 * Puts three renderers behind the Player table of function pointers: the library's own offline
 * output path, libopenmpt and libxmp. Each keeps its open module in a file-scope global, so only
 * one playback per player exists at a time. Calls must go open, then any number of renders, then
 * close. Every render writes interleaved 16-bit stereo at 44100 Hz into the caller's buffer.
 */
#include "peers.h"

#include "memory_stream.h"
#include "module.h"
#include "output.h"
#include "stream.h"

#include <libopenmpt/libopenmpt.h>
#include <xmp.h>

#include <algorithm>
#include <cstring>

namespace bench {

namespace {

// Tarvolin: the offline render, the same reset and segments as the device path.
const std::vector<std::uint8_t>* served = nullptr;
tarvolin::Module* tarvolinModule = nullptr;
// Frames of the most recently rendered segment not yet copied out; 0 means the next request must
// render a fresh segment. Reset on open so a previous song's remainder is never reused.
std::int32_t segmentFramesLeft = 0;

void* openServed(const char*) {
    return tarvolin::memoryStreamCreate(served->data(), static_cast<std::int32_t>(served->size()));
}

bool tarvolinOpen(const std::vector<std::uint8_t>& bytes) {
    served = &bytes;
    tarvolin::setStreamHooks(openServed, tarvolin::memoryStreamClose, tarvolin::memoryStreamRead,
                             tarvolin::memoryStreamSeek, tarvolin::memoryStreamTell);
    tarvolinModule = tarvolin::createModule("bench", nullptr);
    segmentFramesLeft = 0;
    return tarvolinModule && tarvolin::startOfflineOutput(tarvolinModule);
}

// Copies out of the ring segment by segment, carrying leftovers across calls. Suppose segments
// held 1024 frames: a request of 1500 copies one whole segment and 476 frames of the next, leaving
// 548 for the following call.
void tarvolinRender(std::int16_t* buffer, std::int32_t frames) {
    while (frames > 0) {
        if (segmentFramesLeft == 0) {
            tarvolin::renderSegment();
            segmentFramesLeft = tarvolin::segmentFrames;
        }
        // The segment just rendered is the one before renderIndex.
        const std::int32_t segment =
            (tarvolin::output.renderIndex + tarvolin::segmentCount - 1) % tarvolin::segmentCount;
        // Skips the `segmentFrames − segmentFramesLeft` frames already copied, doubled for two
        // samples per frame.
        const std::int16_t* from =
            tarvolin::output.ring +
            2 * (segment * tarvolin::segmentFrames + (tarvolin::segmentFrames - segmentFramesLeft));
        const std::int32_t n = std::min(frames, segmentFramesLeft);
        std::memcpy(buffer, from, 4 * static_cast<std::size_t>(n));
        buffer += 2 * n;
        frames -= n;
        segmentFramesLeft -= n;
    }
}

void tarvolinClose() {
    tarvolin::stopOutput(tarvolinModule);
    tarvolin::destroyModule(tarvolinModule);
    tarvolinModule = nullptr;
}

// libopenmpt: linear interpolation (a filter length of 2), no dither, looping forever.
openmpt_module* openmptModule = nullptr;

bool openmptOpen(const std::vector<std::uint8_t>& bytes) {
    openmptModule = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr,
                                                       nullptr, nullptr, nullptr, nullptr, nullptr);
    if (!openmptModule) return false;
    // A filter length of 2 selects linear interpolation in libopenmpt.
    openmpt_module_set_render_param(openmptModule, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH,
                                    2);
    openmpt_module_ctl_set_integer(openmptModule, "dither", 0);
    // -1 repeats forever, so reads don't run out before the requested length.
    openmpt_module_set_repeat_count(openmptModule, -1);
    return true;
}

void openmptRender(std::int16_t* buffer, std::int32_t frames) {
    while (frames > 0) {
        const auto n = static_cast<std::int32_t>(openmpt_module_read_interleaved_stereo(
            openmptModule, 44100, static_cast<std::size_t>(frames), buffer));
        // A read of 0 frames ends the loop, leaving the rest of the buffer as it was.
        if (n <= 0) break;
        buffer += 2 * n;
        frames -= n;
    }
}

void openmptClose() {
    openmpt_module_destroy(openmptModule);
    openmptModule = nullptr;
}

// libxmp: linear interpolation, looping forever.
xmp_context xmpContext = nullptr;

bool xmpOpen(const std::vector<std::uint8_t>& bytes) {
    xmpContext = xmp_create_context();
    if (xmp_load_module_from_memory(xmpContext, bytes.data(), static_cast<long>(bytes.size())) !=
        0) {
        xmp_free_context(xmpContext);
        xmpContext = nullptr;
        return false;
    }
    // Starts at 44100 Hz with flags 0; interpolation is switched to linear only after the player
    // has started.
    xmp_start_player(xmpContext, 44100, 0);
    xmp_set_player(xmpContext, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
    return true;
}

void xmpRender(std::int16_t* buffer, std::int32_t frames) {
    // The length is in bytes: frames × 4 for two 16-bit samples. The final 0 lets libxmp loop
    // without limit.
    xmp_play_buffer(xmpContext, buffer, frames * 4, 0);
}

void xmpClose() {
    // Teardown runs in reverse of `xmpOpen`: player, then module, then context.
    xmp_end_player(xmpContext);
    xmp_release_module(xmpContext);
    xmp_free_context(xmpContext);
    xmpContext = nullptr;
}

} // namespace

const Player tarvolinPlayer{"tarvolin", tarvolinOpen, tarvolinRender, tarvolinClose};
const Player openmptPlayer{"libopenmpt", openmptOpen, openmptRender, openmptClose};
const Player xmpPlayer{"libxmp", xmpOpen, xmpRender, xmpClose};

} // namespace bench
