#pragma once
// A read-only cursor over a module image compiled into the library.
#include <cstdint>

namespace tarvolin {

struct MemoryStream {
    std::int32_t size;     // bytes in the image
    std::int32_t position; // 0..size
    const std::uint8_t* data;
};

// A zero-filled stream over the image, or null when memory runs out. Open callbacks use it.
MemoryStream* memoryStreamCreate(const std::uint8_t* data, std::int32_t size);

// The close, read, seek and tell callbacks of both library builds; `ms` is a MemoryStream.
void memoryStreamClose(void* ms);
std::int32_t memoryStreamRead(void* buffer, std::int32_t count, void* ms);
void memoryStreamSeek(void* ms, std::int32_t offset, std::int32_t whence);
std::int32_t memoryStreamTell(void* ms);

} // namespace tarvolin
