/*
 * Maps an image number to a file path under the source tree and reads that file whole as raw
 * bytes.
 */
#include "images.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace images {

std::string pathOf(int image) {
    if (image == 0) return "java/data/module.xm";
    char name[40];
    std::snprintf(name, sizeof name, "songbank/data/image%02d.xm", image);
    return name;
}

std::vector<std::uint8_t> read(int image) {
    std::ifstream file(std::string(TARVOLIN_SOURCE_DIR) + "/" + pathOf(image), std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace images
