// Writes a few small modules, built with the XM writer, as the fuzzers' starting corpus.
#include "xm_writer.h"

#include <cstdio>
#include <string>

namespace {

// Variants 0 to 3 give 2 to 5 channels, alternate the linear flag, and use the variant number as
// the vibrato type of both sampled instruments.
xmw::Module seed(int variant) {
    xmw::Module m;
    m.channels = 2 + variant;
    m.orders = {0, 1, 0};
    m.linear = variant % 2 == 0;
    // Pattern 0 has 8 rows and pattern 1 has 4; the order list plays 0, 1, then 0 again.
    auto& p = m.addPattern(8);
    p.at(0, 0) = {xmw::note("C-4"), 1, 0x30, 0x04, 0x37};
    p.at(2, 1) = {xmw::note("G-4"), 2, 0, 0x0E, 0x91};
    p.at(4, 0) = {xmw::KeyOff, 0, 0, 0x0A, 0x0F};
    p.at(6, 1) = {0, 0, 0, 0x0D, 0x01};
    m.addPattern(4).at(1, 0) = {xmw::note("E-5"), 2, 0x10, 0x0F, 0x03};
    for (int i = 0; i < 2; ++i) {
        xmw::Sample s;
        for (int k = 0; k < 32; ++k)
            s.frames.push_back(static_cast<std::int16_t>((k * 37 % 200) - 100));
        // The first sample is 8-bit with a forward loop, the second 16-bit with a ping-pong loop;
        // both loops cover frames 4 to 23 of 32.
        s.sixteenBit = i == 1;
        s.loop = i == 0 ? xmw::Loop::Forward : xmw::Loop::PingPong;
        s.loopStart = 4;
        s.loopLength = 20;
        xmw::Instrument ins = xmw::instrumentWith(s);
        ins.volume.points = {{0, 64}, {8, 40}, {30, 0}};
        ins.volume.type = 7;
        ins.volume.sustain = 1;
        ins.volume.loopEnd = 2;
        ins.panning.points = {{0, 32}, {10, 60}};
        ins.panning.type = 1;
        ins.vibratoType = static_cast<std::uint8_t>(variant);
        ins.vibratoDepth = 4;
        ins.vibratoRate = 8;
        ins.fadeout = 512;
        m.instruments.push_back(ins);
    }
    // An instrument with default fields, so the corpus also holds one without samples.
    m.instruments.push_back(xmw::Instrument{});
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIRECTORY\n");
        return 1;
    }
    for (int variant = 0; variant < 4; ++variant) {
        const auto bytes = xmw::write(seed(variant));
        const std::string path = std::string(argv[1]) + "/seed" + std::to_string(variant) + ".xm";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // A failed open or short write ends the run with status 1; seeds written earlier stay in
        // the directory.
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(f);
    }
    return 0;
}
