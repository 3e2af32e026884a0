#pragma once
// The whole bank: every song, built into the files the libraries embed.
#include "song.h"

#include <string>
#include <vector>

namespace songgen {

struct BankFile {
    std::string path; // relative to the repository: songbank/data/imageNN.xm, java/data/module.xm
    int image;        // 0 for the Java image
    SongInfo info;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> effects; // as usage.h names them
};

// The song of one image, composed but not yet fitted to its size.
Song composeImage(int image);

// Builds every image; `only` limits it to one image number (−1: all).
std::vector<BankFile> buildBank(int only = -1);

} // namespace songgen
