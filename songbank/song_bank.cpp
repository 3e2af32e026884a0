#include "song_bank.h"

#include "memory_stream.h"
#include "random.h"

// The images, one after another on 4-byte boundaries, generated from songbank/data at build time.
extern const std::uint8_t songBank_data[];
extern const tarvolin::EmbeddedImage songBank_images[];

namespace tarvolin {

namespace {
// Selectors 1 and 3 share image 2, 5 and 26 the default image 25; image 4 is never named.
constexpr std::int32_t selectorImages[SelectorCount] = {2,  1,  2,  3,  25, 5,  6,  7,  8,  9,
                                                        10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                        20, 21, 22, 23, 24, 25, 26, 27};
} // namespace

std::int32_t imageForSelector(std::int32_t selector) {
    if (selector < 1 || selector > SelectorCount) return DefaultImage;
    return selectorImages[selector - 1];
}

const std::uint8_t* imageData(std::int32_t image) {
    return songBank_data + songBank_images[image - 1].offset;
}

std::int32_t imageLength(std::int32_t image) {
    return songBank_images[image - 1].length;
}

void* songBankOpenSelector(std::int32_t selector) {
    const std::int32_t image = imageForSelector(selector);
    return memoryStreamCreate(imageData(image), imageLength(image));
}

void* songBankOpen(const char*) {
    return songBankOpenSelector(randomInRange(1, SelectorCount));
}

} // namespace tarvolin
