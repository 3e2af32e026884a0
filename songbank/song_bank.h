#pragma once
// The song bank: 27 module images compiled into the library, and the 28 selectors that name them.
#include "embedded_image.h"

#include <cstdint>

namespace tarvolin {

inline constexpr std::int32_t SelectorCount = 28;
inline constexpr std::int32_t ImageCount = 27;
inline constexpr std::int32_t DefaultImage = 25;

// Image number (1..27) for a selector; any selector outside 1..28 names the default image.
std::int32_t imageForSelector(std::int32_t selector);

// The bytes and length of image 1..27.
const std::uint8_t* imageData(std::int32_t image);
std::int32_t imageLength(std::int32_t image);

// The open callback of the song-bank build: a memory stream over the image of a random selector.
// The name is ignored. Null when memory runs out.
void* songBankOpen(const char* name);

// A memory stream over the image a given selector names, for tools and tests.
void* songBankOpenSelector(std::int32_t selector);

} // namespace tarvolin
