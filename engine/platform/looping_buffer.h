#pragma once
// The one buffer a device plays over and over, as the audio system's own thread reads it: it
// copies the next bytes out, wrapping at the end, and counts what it has taken. That count is the
// device position the render thread polls.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace tarvolin::platform {

struct LoopingBuffer {
    const std::uint8_t* data; // null while no buffer is prepared
    std::uint32_t bytes;
    std::uint32_t readOffset; // the audio thread's place in the buffer
    std::atomic<std::uint64_t> consumed;
};

// Copies the next `length` bytes into out (silence while no buffer is prepared) and counts them.
inline void pullLooping(LoopingBuffer& buffer, std::uint8_t* out, std::uint32_t length) {
    if (!buffer.data || buffer.bytes == 0) {
        std::memset(out, 0, length);
        return;
    }
    for (std::uint32_t left = length; left > 0;) {
        const std::uint32_t n = std::min(left, buffer.bytes - buffer.readOffset);
        std::memcpy(out, buffer.data + buffer.readOffset, n);
        out += n;
        left -= n;
        buffer.readOffset += n;
        if (buffer.readOffset == buffer.bytes) buffer.readOffset = 0;
    }
    // Read-modify-write: it also acquires the segments the render thread released to it.
    buffer.consumed.fetch_add(length, std::memory_order_acq_rel);
}

// The render thread's poll. Read-modify-write rather than a load: it releases the segments
// rendered before this call to the audio thread, which reads them on its next lap of the buffer.
inline std::uint64_t bytesPulled(LoopingBuffer& buffer) {
    return buffer.consumed.fetch_add(0, std::memory_order_acq_rel);
}

} // namespace tarvolin::platform
