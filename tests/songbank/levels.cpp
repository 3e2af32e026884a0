// Prints each image's length, peak and loudness as the render checks measure them, for the
// song bank's README:   build/linux/tests/songbank/songbank_levels [IMAGE...]   (0 = Java)
#include "images.h"
#include "render_meter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    std::vector<int> which;
    for (int k = 1; k < argc; ++k)
        which.push_back(std::atoi(argv[k]));
    if (which.empty())
        for (int image = 1; image <= 28; ++image)
            which.push_back(image == 28 ? 0 : image);
    double low = 99, high = -99;
    std::printf(
        "| image | seconds | peak dBFS | loudness LUFS | side/mid dB | libxmp LUFS | notes |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const int n : which) {
        const auto bytes = images::read(n);
        const meter::Render r = meter::renderOpenmpt(bytes, meter::engineGainDb, 600);
        const meter::Render x = meter::renderXmp(bytes, 600);
        double quietest = 1;
        for (double c : r.channelLevel)
            quietest = std::min(quietest, c);
        std::printf(
            "| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %zu/%zu orders, quietest channel %.3f |\n",
            n ? std::to_string(n).c_str() : "Java", r.seconds, meter::toDb(r.peak), r.loudness,
            r.sideToMid, x.loudness, r.orders.size(), x.orders.size(), quietest);
        low = std::min(low, r.loudness);
        high = std::max(high, r.loudness);
    }
    std::printf("\nloudness from %.1f to %.1f LUFS: a spread of %.1f dB\n", low, high, high - low);
    return 0;
}
