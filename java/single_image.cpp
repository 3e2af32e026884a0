#include "single_image.h"

#include "embedded_image.h"
#include "memory_stream.h"

// Generated from java/data/module.xm at build time.
extern const std::uint8_t javaImage_data[];
extern const tarvolin::EmbeddedImage javaImage_images[];

namespace tarvolin {

const std::uint8_t* singleImageData() {
    return javaImage_data + javaImage_images[0].offset;
}

// The length is the initialised table entry beside the image.
std::int32_t singleImageLength() {
    return javaImage_images[0].length;
}

void* singleImageOpen(const char*) {
    return memoryStreamCreate(singleImageData(), singleImageLength());
}

} // namespace tarvolin
