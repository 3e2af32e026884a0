// Prints the music measures of every image (or the ones named) and of the bank, as the table in
// tools/songgen/README.md:   build/linux/tests/songbank/songbank_measure [IMAGE...]   (0 = Java)
#include "images.h"
#include "music_measure.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100 * share);
    return text;
}

std::string number(double value, const char* format) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void row(const std::string& name, const music::Measures& m, double distance) {
    std::printf(
        "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
        name.c_str(), percent(m.semitoneShare).c_str(), percent(m.repeatShare).c_str(),
        percent(m.thirdToFifthShare).c_str(), number(m.distinctPitches, "%.1f").c_str(),
        number(m.newBarsPerMinute, "%.1f").c_str(),
        m.patternUse < 0 ? "—" : number(m.patternUse, "%.2f").c_str(),
        number(m.volumeVariation, "%.2f").c_str(), percent(m.shapedLongNotes).c_str(),
        number(m.commandsPerNote, "%.2f").c_str(), m.hasBass ? percent(m.lowShare).c_str() : "—",
        percent(m.presenceShare).c_str(), number(m.medianLoop, "%.0f").c_str(),
        number(m.levelRange, "%.1f").c_str(),
        m.commonDrumBar < 0 ? "—" : percent(m.commonDrumBar).c_str(),
        distance < 0 ? "" : number(distance, "%.2f").c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> which;
    for (int k = 1; k < argc; ++k)
        which.push_back(std::atoi(argv[k]));
    if (which.empty())
        for (int image = 1; image <= 28; ++image)
            which.push_back(image == 28 ? 0 : image);
    std::printf(
        "| image | semitone steps | repeats | 3rds–5ths | distinct pitches | new bars/min | "
        "patterns used | volume std/mean | shaped long notes | commands/note | "
        "< 150 Hz | 0.8–3 kHz | median loop | level range dB | common drum bar | "
        "profile distance |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<music::Measures> all;
    for (const int n : which) {
        const music::Measures m = music::measure(n, images::read(n));
        std::string name = n ? std::to_string(n) : "Java";
        name += " (lead ch " + std::to_string(m.leadChannel + 1) + ")";
        row(name, m, -1);
        if (n != 24) all.push_back(m); // image 24 is image 22 again: one song, counted once
    }
    std::fflush(stdout);
    const music::Measures bank = music::bankMedian(all);
    row("bank median", bank, music::profileDistance(all));
    return 0;
}
