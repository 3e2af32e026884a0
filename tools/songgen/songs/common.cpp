/*
 * Helpers the songs share. barsOf picks a run of space-separated chord tokens. The two elastic
 * adders wrap a cymbal or sweep generator in a lambda so buildImage can rebuild it at any length.
 * Each lambda makes a fresh Rng from the same seed, so every rebuild draws the same random
 * sequence and differs only in frame count.
 */
#include "common.h"

#include <algorithm>
#include <vector>

namespace songgen {

std::string barsOf(const std::string& chords, int first, int count) {
    std::vector<std::string> tokens;
    std::size_t p = 0;
    // Repeated spaces produce no empty tokens.
    while (p < chords.size()) {
        std::size_t e = chords.find(' ', p);
        if (e == std::string::npos) e = chords.size();
        if (e > p) tokens.push_back(chords.substr(p, e - p));
        p = e + 1;
    }
    std::string out;
    // Bars past the end are dropped: "G C Em D" with first 2 and count 5 gives "Em D".
    for (int k = first; k < first + count && k < static_cast<int>(tokens.size()); ++k)
        out += (out.empty() ? "" : " ") + tokens[static_cast<std::size_t>(k)];
    return out;
}

int addElasticCymbal(Song& s, const Target& t, const std::string& name, std::uint8_t volume,
                     int panning, double brightness, double bell, std::uint64_t seed,
                     std::uint32_t least, double weight) {
    // Captures by value, because buildImage calls the lambda after this function has returned.
    auto make = [t, name, volume, panning, brightness, bell, seed](std::uint32_t frames) {
        Rng r(seed);
        SampleSpec spec;
        spec.sixteenBit = t.drums16;
        spec.tuning = tuneForRate(t.drumRate, t.amiga);
        spec.volume = volume;
        spec.panning = static_cast<std::uint8_t>(panning);
        spec.name = name;
        return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), brightness, bell, r),
                        spec);
    };
    // The instrument is first built at the least length; buildImage rebuilds sample 0 at its final
    // size.
    return addElastic(s, instrumentOf(make(least), name), 0, make, least, weight);
}

int addElasticSweep(Song& s, const Target& t, const std::string& name, std::uint8_t volume,
                    bool rising, std::uint64_t seed, std::uint32_t least, double weight) {
    auto make = [t, name, volume, rising, seed](std::uint32_t frames) {
        Rng r(seed);
        SampleSpec spec;
        spec.sixteenBit = t.drums16;
        spec.tuning = tuneForRate(t.drumRate, t.amiga);
        spec.volume = volume;
        spec.name = name;
        return toSample(sweepWave(t.drumRate, static_cast<int>(frames), rising, r), spec);
    };
    return addElastic(s, instrumentOf(make(least), name), 0, make, least, weight);
}

void addSparePatterns(Song& s) {
    while (static_cast<int>(s.module.patterns.size()) < s.facts.patterns)
        s.module.addPattern(64).packing = xmw::Packing::NoData;
}

} // namespace songgen
