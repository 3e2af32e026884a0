#pragma once
// A module image compiled into a library: constant data, never written or freed.
#include <cstdint>

namespace tarvolin {

struct EmbeddedImage {
    std::int32_t offset; // into the build's image data, a multiple of 4
    std::int32_t length; // bytes the stream over the image may read
};

} // namespace tarvolin
