#pragma once
// The Java build's one module image.
#include <cstdint>

namespace tarvolin {

// The open callback of the Java build: a memory stream over the one image, whatever the name.
// Null when memory runs out.
void* singleImageOpen(const char* name);

const std::uint8_t* singleImageData();
std::int32_t singleImageLength();

} // namespace tarvolin
