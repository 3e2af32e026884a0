#pragma once
// The committed module images, read from the source tree.
#include <cstdint>
#include <string>
#include <vector>

namespace images {

// "songbank/data/image01.xm" for 1..27, "java/data/module.xm" for 0.
std::string pathOf(int image);
std::vector<std::uint8_t> read(int image);

} // namespace images
