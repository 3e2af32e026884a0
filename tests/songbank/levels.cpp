// Prints each image's length, peak and loudness as the render checks measure them, for the
// song bank's README:   build/linux/tests/songbank/songbank_levels [IMAGE...]   (0 = Java)
#include "images.h"
#include "render_meter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Returns the lowest channel level, starting from 1, so it gives 1 when the list is empty or no
// level is lower.
double quietest(const meter::Render& r) {
    double q = 1;
    for (double c : r.channelLevel)
        q = std::min(q, c);
    return q;
}

} // namespace

// Arguments are image numbers read with atoi, so text that is not a number reads as 0, the Java
// image; with no arguments, images 1 to 27 run, followed by Java as the 28th slot.
int main(int argc, char** argv) {
    std::vector<int> which;
    for (int k = 1; k < argc; ++k)
        which.push_back(std::atoi(argv[k]));
    if (which.empty())
        for (int image = 1; image <= 28; ++image)
            which.push_back(image == 28 ? 0 : image);
    // Sentinels far outside any level, so the first image replaces each of them.
    double low = 99, high = -99, engineLow = 99, engineHigh = -99, loudestPeak = -99;
    std::printf("| image | seconds | peak dBFS | LUFS | side/mid dB | engine seconds | engine peak "
                "dBFS | engine LUFS | libxmp LUFS | quietest channel |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const int n : which) {
        const auto bytes = images::read(n);
        const meter::Render r = meter::renderOpenmpt(bytes, meter::engineGainDb, 600);
        const meter::Render e = meter::renderEngine(bytes, 600);
        const meter::Render x = meter::renderXmp(bytes, 600);
        // The last column takes the quieter of the two renders' quietest channels.
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f |\n",
                    n ? std::to_string(n).c_str() : "Java", r.seconds, meter::toDb(r.peak),
                    r.loudness, r.sideToMid, e.seconds, meter::toDb(e.peak), e.loudness, x.loudness,
                    std::min(quietest(r), quietest(e)));
        low = std::min(low, r.loudness);
        high = std::max(high, r.loudness);
        engineLow = std::min(engineLow, e.loudness);
        engineHigh = std::max(engineHigh, e.loudness);
        // The bank's highest peak looks at both the libopenmpt render and the engine render.
        loudestPeak = std::max({loudestPeak, meter::toDb(r.peak), meter::toDb(e.peak)});
    }
    std::printf("\nlibopenmpt: %.1f to %.1f LUFS, a spread of %.1f dB\n", low, high, high - low);
    std::printf("engine: %.1f to %.1f LUFS, a spread of %.1f dB\n", engineLow, engineHigh,
                engineHigh - engineLow);
    std::printf("highest peak: %.1f dBFS\n", loudestPeak);
    return 0;
}
