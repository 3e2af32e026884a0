// Writes the busy fixture module with the given number of channels: write_busy_module N OUT.xm
#include "busy_module.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    const int channels = argc == 3 ? std::atoi(argv[1]) : 0;
    if (channels < 1 || channels > 32) {
        std::fprintf(stderr, "usage: write_busy_module CHANNELS(1-32) OUT.xm\n");
        return 1;
    }
    const auto bytes = xmw::write(fixture::busyModule(channels));
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
