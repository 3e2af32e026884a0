#include "memory_stream.h"

#include "allocation.h"

#include <cstring>

namespace tarvolin {

MemoryStream* memoryStreamCreate(const std::uint8_t* data, std::int32_t size) {
    MemoryStream* ms = allocateRecords<MemoryStream>();
    if (!ms) return nullptr;
    ms->data = data;
    ms->size = size < 0 ? 0 : size;
    return ms;
}

void memoryStreamClose(void* ms) {
    releaseMemory(ms);
}

std::int32_t memoryStreamRead(void* buffer, std::int32_t count, void* handle) {
    auto* ms = static_cast<MemoryStream*>(handle);
    // A negative count reads nothing; the sum is taken in 64 bits so no count can wrap it.
    if (count < 0) count = 0;
    if (static_cast<std::int64_t>(ms->position) + count >= ms->size)
        count = ms->size - ms->position;
    if (count > 0) std::memcpy(buffer, ms->data + ms->position, static_cast<std::size_t>(count));
    ms->position += count;
    return count;
}

void memoryStreamSeek(void* handle, std::int32_t offset, std::int32_t whence) {
    auto* ms = static_cast<MemoryStream*>(handle);
    std::int64_t target = ms->position;
    switch (whence & 0xFF) {
    case 0: target = offset; break;
    case 1: target = std::int64_t{ms->position} + offset; break;
    case 2: target = std::int64_t{ms->size} + offset; break;
    default: break;
    }
    // Past the end stops at the end; before the start stops at the start, so no later read can
    // reach outside the image.
    if (target > ms->size) target = ms->size;
    if (target < 0) target = 0;
    ms->position = static_cast<std::int32_t>(target);
}

std::int32_t memoryStreamTell(void* ms) {
    return static_cast<MemoryStream*>(ms)->position;
}

} // namespace tarvolin
